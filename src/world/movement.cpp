// SPDX-License-Identifier: GPL-2.0-or-later
// Movement over the terrain, the travel-mode menu, the bicycles, the boat and the landing stages.
#include "world/movement.h"

#include "screen/console.h"
#include "screen/framebuffer.h"
#include "screen/keyboard.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/fixed_points.h"

// Land x, land y, water x, water y on the 640x400 y-up grid until converted.
landing_stage_t landing_stage[5] = {
    fixed_points::stored_stages[0], fixed_points::stored_stages[1], fixed_points::stored_stages[2],
    fixed_points::stored_stages[3], fixed_points::stored_stages[4],
};

// The index of the landing stage the player stands at, or -1 for none. spot_options sets it and
// choose_travel_mode relies on it.
int16_t spot_stage = -1;

// The stages go back to the stored 640 x 400 grid, so convert_landing_stages has to run again
// before they are compared with screen positions.
void reset_movement_state() {
    for (int s = 0; s < fixed_points::stage_count; ++s) landing_stage[s] = fixed_points::stored_stages[s];
    spot_stage = -1;
}

namespace {

// Directions run clockwise from north, with y growing downward: 0 is (0, -1), 2 is east (1, 0), 4
// is south. Adding 1 therefore turns 45 degrees to the right.
const int8_t direction_dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int8_t direction_dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

constexpr int colour_road = 0;
constexpr int colour_water = 3;

// A pixel off the screen is no terrain at all: nothing may enter it.
bool on_screen(point p) { return p.x >= 0 && p.x < 320 && p.y >= 0 && p.y < 200; }

// The -1 equals neither road nor water, so tests for one of those colours also reject pixels off
// the screen.
int terrain(point p) { return on_screen(p) ? get_pixel(p.x, p.y) : -1; }

bool at(int x, int y) { return game_state.player_x == x && game_state.player_y == y; }

// The row is the place in the offered list, not the travel mode; options translates one into the
// other.
void print_option(int selection, const int* options) {
    console_move_to(1, selection);
    console_print(texts->travel_mode_names[options[selection]]);
}

}  // namespace

// Works from the constant table and not from landing_stage itself, so a second call does not halve
// the values again. Stage 0's land point (272, 274) becomes (136, 199 - 137) = (136, 62).
void convert_landing_stages() {
    for (int k = 0; k < fixed_points::stage_count; ++k) {
        const fixed_points::spot land = fixed_points::stage_land(k), water = fixed_points::stage_water(k);
        landing_stage[k] = {int16_t(land.x), int16_t(land.y), int16_t(water.x), int16_t(water.y)};
    }
}

// The result may lie off the screen; callers check it through terrain or on_screen.
point neighbour_of(int direction) {
    const int d = direction & 7;
    return {game_state.player_x + direction_dx[d], game_state.player_y + direction_dy[d]};
}

// Follows a bend by taking the first road pixel in the order of turns, the right side before the
// left. Heading north it tries north, north-east, north-west, east and west, but no backward
// direction. found is written only on success.
bool road_step(int direction, point& found) {
    static const int turns[5] = {0, 1, 7, 2, 6};  // straight on, then 45 and 90 degrees each side
    for (int turn : turns) {
        point p = neighbour_of((direction + turn) & 7);
        if (terrain(p) == colour_road) {
            found = p;
            return true;
        }
    }
    return false;
}

int move_player(int direction) {
    flush_keys();
    // The terrain is read from the screen itself, so the cursor has to come off before the
    // neighbouring pixels are tested.
    restore_cursor(game_state.player_x, game_state.player_y);

    point next{};
    bool moves = false;
    switch (game_state.travel_mode) {
    case on_foot:
        next = neighbour_of(direction);
        // The separate on_screen test is needed here, since terrain's -1 would pass as "not
        // water".
        moves = on_screen(next) && terrain(next) != colour_water;
        break;
    case by_boat:
        next = neighbour_of(direction);
        moves = terrain(next) == colour_water;
        break;
    default:  // by_bike, on_foot_road
        moves = road_step(direction, next);
        break;
    }
    if (moves) {
        // The position must be updated before clock_step, which checks whether the player is at
        // the telephone. A blocked step costs no time.
        game_state.player_x = int16_t(next.x);
        game_state.player_y = int16_t(next.y);
        clock_step();
    }
    // The zoom copies map pixels, so it is refreshed before the cursor is drawn over them.
    update_zoom(game_state.player_x, game_state.player_y);
    draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
    return game_state.clock_hour == 7 ? input_day_over : input_go_on;
}

// Sets one flag per travel mode possible at the player's spot, from the colour underfoot, the
// bicycles and the landing stages. A boat flag at a land point does not mean the boat is there;
// choose_travel_mode checks that.
void spot_options() {
    for (int16_t& flag : game_state.spot_flags) flag = 0;
    spot_stage = -1;
    restore_cursor(game_state.player_x, game_state.player_y);

    switch (get_pixel(game_state.player_x, game_state.player_y)) {
    case colour_road:
        game_state.spot_flags[on_foot] = 1;
        game_state.spot_flags[on_foot_road] = 1;
        for (int bike = 0; bike < 2; ++bike) {
            if (at(game_state.bike_positions[bike], game_state.bike_positions[2 + bike])) {
                // If both bicycles stand here, the second one is taken.
                game_state.spot_flags[by_bike] = 1;
                game_state.ridden_bike = int16_t(bike);
            }
        }
        break;
    case colour_water:
        game_state.spot_flags[by_boat] = 1;
        break;
    default:
        game_state.spot_flags[on_foot] = 1;
        break;
    }
    draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 2);

    // A stage links two points: its land point adds the boat to the choices, its water point adds
    // walking.
    for (int s = 0; s < 5; ++s) {
        if (at(landing_stage[s].land_x, landing_stage[s].land_y)) {
            game_state.spot_flags[by_boat] = 1;
            spot_stage = int16_t(s);
        }
        if (at(landing_stage[s].water_x, landing_stage[s].water_y)) {
            game_state.spot_flags[on_foot] = 1;
            spot_stage = int16_t(s);
        }
    }
}

void choose_travel_mode() {
    console_clear();
    // The bicycle's stored position is not updated during the ride. It is set to the player's spot
    // now, so that spot_options finds it there and it stays behind if another mode is chosen.
    if (game_state.travel_mode == by_bike) {
        const int bike = game_state.ridden_bike & 1;
        game_state.bike_positions[bike] = game_state.player_x;
        game_state.bike_positions[2 + bike] = game_state.player_y;
    }
    spot_options();

    int options[4];
    int count = 0;
    for (int m = 0; m < 4; ++m)
        if (game_state.spot_flags[m]) options[count++] = m;
    if (count == 0) options[count++] = game_state.travel_mode;  // every colour sets a flag
    for (int i = 0; i < count; ++i) print_option(i, options);

    int selection = 0, previous = 0;
    for (;;) {
        // The previous line is printed in the normal colour before the selected one in colour 2,
        // so the highlight survives when both are the same, as on the first pass.
        print_option(previous, options);
        previous = selection;
        console_set_colour(2);
        print_option(selection, options);
        console_set_colour(1);

        delay_tenths(4);
        // Keys that arrived during the pause are dropped, so a held key moves the selection at a
        // limited pace.
        flush_keys();
        uint16_t key = 0;
        int code;
        while ((code = read_input_code(key)) == code_nothing) {}
        if (code == code_north)
            selection = (selection + count - 1) % count;
        else if (code == code_south)
            selection = (selection + 1) % count;
        else if (code == code_act)
            break;
    }

    console_clear();
    // spot_options left the cursor drawn; it must be lifted here, before the player's position can
    // change.
    restore_cursor(game_state.player_x, game_state.player_y);
    const int chosen = options[selection];
    const bool in_boat = game_state.travel_mode == by_boat;

    if (!in_boat && chosen == by_boat) {
        // The test for -1 comes first because spot_stage is then used as an index. The boat must
        // lie exactly at this stage's water point.
        const bool boat_here = spot_stage >= 0 &&
                               game_state.boat_position[0] == landing_stage[spot_stage].water_x &&
                               game_state.boat_position[1] == landing_stage[spot_stage].water_y;
        if (!boat_here) {
            console_clear();
            console_print(texts->boat_not_here);
            draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 1);
            return;
        }
        game_state.player_x = landing_stage[spot_stage].water_x;
        game_state.player_y = landing_stage[spot_stage].water_y;
    }
    if (in_boat && chosen != by_boat) {
        // Going ashore needs a landing stage; away from one the boat stays
        // boarded. Only walking is offered there when the moving boat has
        // painted land colour under the player's boat.
        if (spot_stage < 0) {
            console_print(texts->cannot_go_ashore);
            draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
            return;
        }
        // The boat is left where the player is now, so this must be stored before the player moves
        // to the land point. Boarding later compares against it.
        game_state.boat_position[0] = game_state.player_x;
        game_state.boat_position[1] = game_state.player_y;
        game_state.player_x = landing_stage[spot_stage].land_x;
        game_state.player_y = landing_stage[spot_stage].land_y;
    }
    game_state.travel_mode = int16_t(chosen);
    console_print(texts->you_are);
    console_print(texts->travel_mode_names[chosen]);
    draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
}
