// SPDX-License-Identifier: GPL-2.0-or-later
// Movement over the terrain, the road rule, the travel-mode menu and the landing stages.
#include <gtest/gtest.h>

#include "platform/services/keys.h"
#include "screen/keyboard.h"
#include "support/screen_cells.h"
#include "support/screen_keys.h"
#include "support/test_names.h"
#include "support/world_island.h"

using world_test::day_start;
using world_movement = world_test::day_start;

namespace {

TEST_F(world_movement, landing_stages_convert_to_their_screen_points) {
    const landing_stage_t expected[5] = {
        {136, 62, 136, 61}, {68, 53, 67, 52}, {81, 150, 82, 151}, {33, 66, 34, 66}, {54, 81, 54, 82}};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(landing_stage[s].land_x, expected[s].land_x) << s;
        EXPECT_EQ(landing_stage[s].land_y, expected[s].land_y) << s;
        EXPECT_EQ(landing_stage[s].water_x, expected[s].water_x) << s;
        EXPECT_EQ(landing_stage[s].water_y, expected[s].water_y) << s;
    }
}

TEST_F(world_movement, converting_the_landing_stages_again_leaves_them_in_screen_points) {
    convert_landing_stages();  // the fixture converted them once already
    EXPECT_EQ(landing_stage[0].land_x, 136);
    EXPECT_EQ(landing_stage[0].land_y, 62);
    EXPECT_EQ(landing_stage[4].water_x, 54);
    EXPECT_EQ(landing_stage[4].water_y, 82);
}

// ---- the road rule -------------------------------------------------------------

struct road_case {
    const char* what;
    int direction;
    std::vector<int> road_at;  // directions around the player that are road
    int expected;              // direction taken, -1 for none
};

class world_road_rule : public day_start, public ::testing::WithParamInterface<road_case> {};

TEST_P(world_road_rule, takes_the_first_road_of_five_directions) {
    const road_case& c = GetParam();
    paint(40, 40, 60, 60, 1);
    at(50, 50, by_bike);
    for (int d : c.road_at) {
        point p = neighbour_of(d);
        set_pixel(p.x, p.y, 0);
    }
    point found{};
    const bool stepped = road_step(c.direction, found);
    ASSERT_EQ(stepped, c.expected >= 0) << c.what;
    if (stepped) {
        point want = neighbour_of(c.expected);
        EXPECT_EQ(found.x, want.x) << c.what;
        EXPECT_EQ(found.y, want.y) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(cases, world_road_rule,
                         ::testing::Values(road_case{"straight on first", 2, {2, 1, 3}, 2},
                                           road_case{"45 clockwise before anticlockwise", 2, {1, 3}, 3},
                                           road_case{"45 anticlockwise", 2, {1, 4, 0}, 1},
                                           road_case{"90 clockwise before anticlockwise", 2, {4, 0}, 4},
                                           road_case{"90 anticlockwise", 2, {0}, 0},
                                           road_case{"the backward three never", 2, {5, 6, 7}, -1},
                                           road_case{"wraps past north-west", 7, {0}, 0},
                                           road_case{"no road at all", 4, {}, -1}),
                         [](const ::testing::TestParamInfo<road_case>& i) {
                             return test_names::identifier(i.param.what);
                         });

TEST_F(world_movement, a_rider_holding_east_follows_a_bend_and_stops_at_the_dead_end) {
    paint(1, 1, 143, 155, 1);
    // East for three pixels, then north-east for three, then nothing.
    const point road[] = {{50, 50}, {51, 50}, {52, 50}, {53, 50}, {54, 49}, {55, 48}, {56, 47}};
    for (point p : road) set_pixel(p.x, p.y, 0);
    at(50, 50, by_bike);
    clock(1, 0);
    draw_cursor(50, 50, by_bike, 0);
    for (int i = 1; i < 7; ++i) {
        move_player(code_east);
        EXPECT_EQ(game_state.player_x, road[i].x);
        EXPECT_EQ(game_state.player_y, road[i].y);
    }
    const int16_t steps = game_state.step_counter;
    move_player(code_east);
    EXPECT_EQ(game_state.player_x, 56);
    EXPECT_EQ(game_state.player_y, 47);
    EXPECT_EQ(game_state.step_counter, steps) << "a refused step costs nothing";
}

// The zoom panel shows the seven by seven pixels around the player as they
// are after the step, drawn before the cursor comes back.
TEST_F(world_movement, the_zoom_panel_follows_the_player_after_a_step) {
    auto terrain_at = [](int x, int y) { return (x + 2 * y) % 3; };  // land and road only
    for (int y = 40; y <= 60; ++y)
        for (int x = 90; x <= 110; ++x) set_pixel(x, y, terrain_at(x, y));
    paint(24, 103, 39, 116, 3);
    at(100, 50);
    clock(1, 10);
    draw_cursor(100, 50, on_foot, 0);
    const struct {
        int direction, x, y;
    } steps[] = {{code_east, 101, 50}, {code_south, 101, 51}, {code_north_west, 100, 50}};
    for (const auto& step : steps) {
        EXPECT_EQ(move_player(step.direction), 0);
        ASSERT_EQ(game_state.player_x, step.x);
        ASSERT_EQ(game_state.player_y, step.y);
        for (int row = 103; row <= 116; ++row)
            for (int x = 24; x <= 37; ++x)
                ASSERT_EQ(get_pixel(x, row),
                          terrain_at(step.x - 3 + (x - 24) / 2, step.y - 3 + (row - 103) / 2))
                    << "panel pixel " << x << "," << row << " after the step to " << step.x << "," << step.y;
    }
}

// ---- terrain by travel mode -------------------------------------------------------

struct terrain_case {
    int mode;
    int colour;
    bool moves;
};

class world_terrain_rule : public day_start, public ::testing::WithParamInterface<terrain_case> {};

TEST_P(world_terrain_rule, decides_whether_the_step_is_taken) {
    const terrain_case& c = GetParam();
    // Around the player only terrain the mode refuses, so that the road
    // rule finds no other way.
    paint(40, 40, 60, 60, c.mode == on_foot ? 3 : 1);
    paint(50, 49, 50, 49, c.colour);
    at(50, 50, c.mode);
    clock(1, 10);
    draw_cursor(50, 50, c.mode, 0);
    EXPECT_EQ(move_player(code_north), 0);
    EXPECT_EQ(game_state.player_y, c.moves ? 49 : 50);
    EXPECT_EQ(game_state.player_x, 50);
    EXPECT_EQ(game_state.step_counter, c.moves ? 1 : 0) << "a refused step is not counted";
}

INSTANTIATE_TEST_SUITE_P(modes, world_terrain_rule,
                         ::testing::Values(terrain_case{on_foot, 0, true}, terrain_case{on_foot, 1, true},
                                           terrain_case{on_foot, 2, true}, terrain_case{on_foot, 3, false},
                                           terrain_case{by_bike, 0, true}, terrain_case{by_bike, 1, false},
                                           terrain_case{by_bike, 2, false}, terrain_case{by_bike, 3, false},
                                           terrain_case{on_foot_road, 0, true},
                                           terrain_case{on_foot_road, 2, false},
                                           terrain_case{on_foot_road, 3, false},
                                           terrain_case{by_boat, 0, false}, terrain_case{by_boat, 1, false},
                                           terrain_case{by_boat, 2, false}, terrain_case{by_boat, 3, true}),
                         [](const ::testing::TestParamInfo<terrain_case>& i) {
                             return std::string(test_names::travel_mode(i.param.mode)) + "_onto_colour_" +
                                    std::to_string(i.param.colour);
                         });

TEST_F(world_movement, a_neighbour_off_the_screen_is_never_entered) {
    // Off the screen the framebuffer reads 0, which is road; it must not
    // let a walker or rider leave the screen.
    struct {
        int x, y, mode, direction;
    } edges[] = {{0, 50, on_foot, code_west},
                 {319, 50, on_foot, code_east},
                 {50, 0, on_foot, code_north},
                 {50, 199, on_foot, code_south},
                 {0, 0, by_bike, code_north_west}};
    for (auto e : edges) {
        at(e.x, e.y, e.mode);
        draw_cursor(e.x, e.y, e.mode, 0);
        move_player(e.direction);
        EXPECT_EQ(game_state.player_x, e.x);
        EXPECT_EQ(game_state.player_y, e.y);
        restore_cursor(e.x, e.y);
    }
}

TEST_F(world_movement, the_step_to_19_00_ends_the_day_in_that_step) {
    paint(40, 40, 60, 60, 1);
    at(50, 50);
    clock(6, 58);
    draw_cursor(50, 50, on_foot, 0);
    EXPECT_EQ(move_player(code_east), 0);
    EXPECT_EQ(move_player(code_east), 1);
    EXPECT_EQ(game_state.clock_hour, 7);
    EXPECT_EQ(game_state.clock_minute, 0);
}

// ---- the travel-mode menu -----------------------------------------------------------

using menu_key = dos_key;

// Opens the menu and presses the keys one a second (after its own pause).
void run_menu(const std::vector<menu_key>& keys) {
    screen_test::key_typist typist;
    double t = machine::now_ns() / 1e9 + 1.0;
    for (const menu_key& k : keys) {
        if (k.extended)
            typist.extended(t, k.code);
        else
            typist.key(t, k.code);
        t += 1.0;
    }
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { choose_travel_mode(); }));
}

std::string window_line(int row) {
    static screen_test::glyph_shapes shapes;
    return shapes.text_at(6, 20 + row, 34);
}

std::string spaced(const std::string& s) { return s + std::string(34 - s.size(), ' '); }

// The start of a day: land at stage 0, the boat at its water point.
struct world_start_spot : day_start {
    void SetUp() override {
        day_start::SetUp();
        paint(1, 1, 143, 155, 1);
        paint(100, 30, 143, 61, 3);
        reset_day_positions();
    }
    void reset_day_positions() {
        at(136, 62);
        game_state.boat_position[0] = 136;
        game_state.boat_position[1] = 61;
        game_state.bike_positions[0] = 110;
        game_state.bike_positions[1] = 137;
        game_state.bike_positions[2] = 62;
        game_state.bike_positions[3] = 69;
        draw_cursor(136, 62, on_foot, 0);
    }
};

TEST_F(world_start_spot, boarding_at_stage_0_puts_the_player_on_the_water_point) {
    run_menu({{true, keys::down}, {false, keys::enter}});
    EXPECT_EQ(game_state.travel_mode, by_boat);
    EXPECT_EQ(game_state.player_x, 136);
    EXPECT_EQ(game_state.player_y, 61);
    EXPECT_EQ(window_line(0), spaced("Vous \x88tes en bateau"));
}

TEST_F(world_start_spot, the_menu_lists_only_what_the_spot_offers_and_wraps) {
    // Up from the first option wraps to the last; the list is walk, boat.
    run_menu({{true, keys::up}, {true, keys::up}, {false, keys::enter}});
    EXPECT_EQ(game_state.travel_mode, on_foot);
    EXPECT_EQ(window_line(0), spaced("Vous \x88tes \x85 pied"));
}

// The selection wraps both ways: up from the first option is the last, down
// from the last is the first (walk, boat at the start point).
TEST_F(world_start_spot, the_selection_wraps_up_and_down) {
    const struct {
        const char* keys;
        std::vector<menu_key> pressed;
        int mode;
    } cases[] = {
        {"up", {{true, keys::up}}, by_boat},
        {"down_down", {{true, keys::down}, {true, keys::down}}, on_foot},
        {"down_up", {{true, keys::down}, {true, keys::up}}, on_foot},
        {"up_down", {{true, keys::up}, {true, keys::down}}, on_foot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        restore_cursor(game_state.player_x, game_state.player_y);
        game_state.travel_mode = on_foot;
        reset_day_positions();
        std::vector<menu_key> pressed = c.pressed;
        pressed.push_back({false, keys::enter});
        run_menu(pressed);
        EXPECT_EQ(game_state.travel_mode, c.mode);
    }
}

// Once drawn, the menu lets four tenths pass, then throws away the keys
// typed so far. Opened just after power-on and the day's start, that is
// 0.52 s in (0.42 s with three tenths, 0.62 s with five): a Down at 0.50 s
// is lost and the first option (walk) is taken; one at 0.58 s moves to the
// boat.
TEST_F(world_start_spot, keys_typed_in_the_menus_pause_are_thrown_away) {
    const struct {
        double down_at;
        int mode;
    } cases[] = {{0.50, on_foot}, {0.58, by_boat}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.down_at);
        SetUp();  // the clock from power-on again
        screen_test::key_typist typist;
        const double t = machine::now_ns() / 1e9;
        typist.extended(t + c.down_at, keys::down);
        typist.key(t + 1.5, keys::enter);
        ASSERT_TRUE(screen_test::run_with(typist, 10.0, [] { choose_travel_mode(); }));
        EXPECT_EQ(game_state.travel_mode, c.mode);
    }
}

TEST_F(world_start_spot, going_ashore_at_stage_2_leaves_the_boat_there) {
    paint(70, 140, 90, 155, 3);
    paint(81, 150, 81, 150, 1);
    restore_cursor(136, 62);
    at(82, 151, by_boat);
    draw_cursor(82, 151, by_boat, 0);
    run_menu({{false, keys::enter}});  // walk is offered first at a water point
    EXPECT_EQ(game_state.travel_mode, on_foot);
    EXPECT_EQ(game_state.player_x, 81);
    EXPECT_EQ(game_state.player_y, 150);
    EXPECT_EQ(game_state.boat_position[0], 82);
    EXPECT_EQ(game_state.boat_position[1], 151);

    // Back at stage 0 the boat is not there: refused, cursor in colour 1.
    restore_cursor(81, 150);
    paint(130, 63, 140, 75, 2);
    at(136, 62);
    draw_cursor(136, 62, on_foot, 0);
    run_menu({{true, keys::down}, {false, keys::enter}});
    EXPECT_EQ(game_state.travel_mode, on_foot);
    EXPECT_EQ(game_state.player_x, 136);
    EXPECT_EQ(game_state.player_y, 62);
    EXPECT_EQ(window_line(0), spaced("Votre bateau n'est pas l\x85."));
    EXPECT_EQ(get_pixel(137, 63), 1) << "the cursor marks the refusal";
}

// The moving boat's sprite leaves land colour under the player's boat: the
// menu then offers only walking, and away from a landing stage the player
// stays in the boat, told why.
TEST_F(world_start_spot, going_ashore_away_from_a_landing_stage_is_refused_with_a_message) {
    restore_cursor(136, 62);
    paint(120, 40, 120, 40, 1);
    at(120, 40, by_boat);
    draw_cursor(120, 40, by_boat, 0);
    run_menu({{false, keys::enter}});
    EXPECT_EQ(game_state.travel_mode, by_boat);
    EXPECT_EQ(game_state.player_x, 120);
    EXPECT_EQ(game_state.player_y, 40);
    EXPECT_EQ(window_line(0), spaced("Vous ne pouvez pas accoster ici."));
}

TEST_F(world_start_spot, a_bicycle_is_offered_only_on_its_own_pixel) {
    restore_cursor(136, 62);
    paint(100, 62, 120, 62, 0);
    at(110, 62);
    draw_cursor(110, 62, on_foot, 0);
    run_menu({{true, keys::down}, {false, keys::enter}});  // walk, bike, road
    ASSERT_EQ(game_state.travel_mode, by_bike);
    ASSERT_EQ(game_state.ridden_bike, 0);

    move_player(code_east);
    move_player(code_east);
    run_menu({{false, keys::enter}});  // leave the bike at (112, 62), walk
    EXPECT_EQ(game_state.bike_positions[0], 112);
    EXPECT_EQ(game_state.bike_positions[2], 62);
    move_player(code_east);
    run_menu({{true, keys::down}, {false, keys::enter}});  // one pixel off: walk, road
    EXPECT_EQ(game_state.travel_mode, on_foot_road);
    move_player(code_west);
    run_menu({{true, keys::down}, {false, keys::enter}});  // back on it: walk, bike, road
    EXPECT_EQ(game_state.travel_mode, by_bike);
}

TEST_F(world_start_spot, with_both_bicycles_on_one_pixel_bicycle_1_is_ridden) {
    restore_cursor(136, 62);
    paint(100, 62, 120, 62, 0);
    game_state.bike_positions[1] = 110;
    game_state.bike_positions[3] = 62;
    at(110, 62);
    draw_cursor(110, 62, on_foot, 0);
    run_menu({{true, keys::down}, {false, keys::enter}});
    EXPECT_EQ(game_state.travel_mode, by_bike);
    EXPECT_EQ(game_state.ridden_bike, 1);
}

}  // namespace
