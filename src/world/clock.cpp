// SPDX-License-Identifier: GPL-2.0-or-later
// The game clock: its hands, the pace of time per travel mode, the day's timed events and the moving boat.
#include "world/clock.h"

#include <cstring>

#include "data/game_data.h"
#include "data/pictures.h"
#include "data/puzzle.h"
#include "platform/services/keys.h"
#include "platform/services/window_text.h"
#include "screen/console.h"
#include "screen/framebuffer.h"
#include "screen/keyboard.h"
#include "sound/effects.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/cursor.h"
#include "world/fixed_points.h"

namespace {

// These are dial positions from 0 to 59, not an hour and a minute: 55 puts the hour hand at eleven
// (11 * 5) and 0 puts the minute hand at twelve.
constexpr int16_t start_hand_positions[2] = {55, 0};

// The day's timetable. The clock counts the dial's twelve hours: 11 is the
// morning's eleven o'clock, 0 noon, 1 to 7 the afternoon's hours.
constexpr int day_start_hour = 11;
constexpr int boat_departure_hour = 3;                    // 15:00: the other boat leaves its mooring
constexpr int telephone_hour = 2, telephone_minutes = 8;  // 14:00 to 14:07 it rings by its box
constexpr int warning_hour = 6, warning_minute = 45;      // 18:45: a tone, a quarter of an hour left
// Square tones, in half-periods of the counted loop and how many of them.
constexpr uint16_t warning_tone = 500, ring_tone = 180, tone_half_periods = 2000;

}  // namespace

// Holds where the hands were last drawn. draw_clock_hands needs it to erase them, so a change here
// without a matching change on the screen leaves old lines on the dial.
int16_t hand_positions[2] = {start_hand_positions[0], start_hand_positions[1]};

// Changes only the remembered positions; nothing is drawn, and the game time in game_state stays
// as it is.
void reset_clock_state() {
    hand_positions[0] = start_hand_positions[0];
    hand_positions[1] = start_hand_positions[1];
}

namespace {

constexpr int centre_x = fixed_points::clock_centre.x;
constexpr int centre_yu = 199 - fixed_points::clock_centre.y;  // y counted upward, as draw_line takes it

// The y here counts upward from the bottom row, unlike fixed_points::spot, so the two must not be
// mixed.
struct hand_end {
    int16_t x, yu;
};

// One endpoint per dial position for each hand, both indexed 0 to 59 clockwise from twelve.
struct hand_tables {
    hand_end hour[60];
    hand_end minute[60];
};

// Flips a screen row into draw_line's upward y: row 27 becomes 199 - 27 = 172.
hand_end upward(fixed_points::spot p) { return {int16_t(p.x), int16_t(199 - p.y)}; }

hand_tables make_hand_tables() {
    hand_tables t{};
    for (int i = 0; i < 60; ++i) {
        t.minute[i] = upward(fixed_points::hand_end(fixed_points::minute_hand_radius, i));
        t.hour[i] = upward(fixed_points::hand_end(fixed_points::hour_hand_radius, i));
    }
    return t;
}

// The tables are computed at the first call and kept for the rest of the run, so later redraws do
// no trigonometry.
const hand_tables& hands() {
    static const hand_tables tables = make_hand_tables();
    return tables;
}

// The same line serves to draw a hand (colour 0) and to wipe it (colour 1, the dial's face).
void draw_hand(const hand_end& e, int colour) { draw_line(centre_x, centre_yu, e.x, e.yu, colour); }

// Hours run 0 to 11, so 11:59 is followed by 0:00, which is noon. Only the state changes; the
// caller redraws the hands.
void advance_minute() {
    if (game_state.clock_minute == 59) {
        game_state.clock_minute = 0;
        game_state.clock_hour = int16_t(game_state.clock_hour == 11 ? 0 : game_state.clock_hour + 1);
    } else {
        ++game_state.clock_minute;
    }
}

// The exact inverse of advance_minute: from 0:00 it goes back to 11:59.
void go_back_minute() {
    if (game_state.clock_minute > 0) {
        --game_state.clock_minute;
    } else {
        game_state.clock_minute = 59;
        game_state.clock_hour = int16_t(game_state.clock_hour == 0 ? 11 : game_state.clock_hour - 1);
    }
}

// The time the dial shows, in minutes since midnight.
int shown_minutes() { return hour_of_day(game_state.clock_hour) * 60 + game_state.clock_minute; }

bool clock_shows(int hour, int minute) {
    return game_state.clock_hour == hour && game_state.clock_minute == minute;
}

// An x of 0 means that no boat is under way; clock_step and reset_day test it before touching the
// boat's pixel. The references write straight into game_state.
int16_t& boat_x() { return game_state.moving_boat_position[0]; }
int16_t& boat_y() { return game_state.moving_boat_position[1]; }

void explosion() {
    console_clear();
    console_print(texts->explosion);
    for (int i = 0; i < 4; ++i) {
        set_background(4);
        delay_tenths(2);
        set_background(game_state.background_colour);
        delay_tenths(2);
    }
    // Puts water back where the boat was. The zero position then stops clock_step from moving the
    // boat or finding it at the explosion point again.
    set_pixel(boat_x(), boat_y(), 3);
    boat_x() = 0;
    boat_y() = 0;
}

void caller_message() {
    console_print(puzzle->phone_greeting);
    for (const char* text : texts->caller_message) console_print(text);
    console_print(puzzle->phone_assumed_name);
    console_print("...");
}

bool at_telephone() {
    return fixed_points::inside(fixed_points::telephone_box, game_state.player_x, game_state.player_y);
}

// Up to ten rings; returns once answered (right or wrong) or unanswered.
void telephone() {
    for (int ring = 0; ring < 10; ++ring) {
        square_tone(ring_tone, tone_half_periods);
        // Each ring is followed by eight polls with a pause before each, the time the player has
        // to press A. Other keys do not end the wait.
        for (int i = 0; i < 8; ++i) {
            delay_tenths(3);
            uint16_t key = 0;
            if (poll_key(key) != ordinary_key || (key != 'a' && key != 'A')) continue;
            console_clear();
            console_print("A");
            read_line(answer_buffer);
            upper_case(answer_buffer);
            // The typed answer has been through upper_case, so phone_answer must be stored in
            // capitals to match.
            if (std::strcmp(reinterpret_cast<const char*>(answer_buffer), puzzle->phone_answer) == 0) {
                console_clear();
                draw_figure(nobody_figure, 3, 0);
                caller_message();
            }
            // Set for a wrong answer too, so the caller gets one try. Ten unanswered rings leave
            // it at 0, and the next step taken inside the box before 14:08 rings again.
            game_state.phone_done = 1;
            return;
        }
    }
}

}  // namespace

// Both old hands are wiped before either new one is drawn, because the lines share the centre and
// wiping later would cut into a fresh hand. The hour hand moves one position every twelve minutes:
// 2:30 gives 2 * 5 + 30 / 12 = 12, with the minute hand at 30.
void draw_clock_hands(int hour, int minute) {
    const hand_tables& t = hands();
    draw_hand(t.hour[hand_positions[0] % 60], 1);
    draw_hand(t.minute[hand_positions[1] % 60], 1);
    hand_positions[0] = int16_t((hour * 5 + minute / 12) % 60);
    hand_positions[1] = int16_t(minute % 60);
    draw_hand(t.hour[hand_positions[0]], 0);
    draw_hand(t.minute[hand_positions[1]], 0);
}

void set_clock(int hour, int minute) {
    game_state.clock_hour = int16_t(hour);
    game_state.clock_minute = int16_t(minute);
    draw_clock_hands(hour, minute);
    // From the first setting on, the texts of the window are the day's.
    window_text::set_clock_reader(shown_minutes);
}

void set_day_start_clock() {
    // By way of 11:55, as the game has always set it: both settings are
    // drawn, so the hands sweep there and back, and a recording of the
    // screen (the golden run's among them) shows both.
    set_clock(day_start_hour, 55);
    set_clock(day_start_hour, 0);
}

void tick_minute() {
    advance_minute();
    draw_clock_hands(game_state.clock_hour, game_state.clock_minute);
}

void launch_moving_boat() {
    boat_x() = int16_t(fixed_points::boat_mooring.x);
    boat_y() = int16_t(fixed_points::boat_mooring.y);
    set_pixel(boat_x(), boat_y(), 1);
}

// One minute of the boat's course. The tests run in sequence on the updated position, so a corner
// is cut diagonally: step 52 goes from (140, 3) to (139, 2), and step 141 from (51, 2) to (50, 3).
// From the mooring it takes 164 steps to reach the explosion point (50, 26).
void moving_boat_step() {
    int16_t& x = boat_x();
    int16_t& y = boat_y();
    constexpr int east = fixed_points::boat_mooring.x, row = fixed_points::boat_course_row,
                  west = fixed_points::boat_course_x_west;
    if (x == east && y > row) --y;
    if (x <= east && y == row) --x;
    if (x == west && y >= row) ++y;
}

// Called once for each step the player really takes. The minute and the boat advance first, then
// the timed events are tested against the new time and position.
void clock_step() {
    game_state.step_counter = int16_t((game_state.step_counter + 1) % 8);
    bool minute_passes = false;
    // On foot each step costs a minute, by bicycle every eighth step, and on the road or in the
    // boat every second one.
    switch (game_state.travel_mode) {
    case on_foot:
        minute_passes = true;
        break;
    case by_bike:
        minute_passes = game_state.step_counter == 0;
        break;
    default:
        minute_passes = game_state.step_counter % 2 == 0;
        break;
    }
    if (minute_passes) {
        tick_minute();
        // The boat moves only when a minute passes, so its place follows the clock and not the
        // player's speed. Its old pixel is turned back into water first.
        if (boat_x() != 0) {
            set_pixel(boat_x(), boat_y(), 3);
            moving_boat_step();
            set_pixel(boat_x(), boat_y(), 1);
        }
    }
    // This comes after the boat's move, so the first move falls on 3:01. While one minute spans
    // several steps the test holds at each of them, but the boat has not yet moved and is merely
    // put back at its mooring.
    if (clock_shows(boat_departure_hour, 0)) launch_moving_boat();
    if (boat_x() == fixed_points::boat_explosion.x && boat_y() == fixed_points::boat_explosion.y) explosion();
    if (clock_shows(warning_hour, warning_minute)) square_tone(warning_tone, tone_half_periods);
    if (game_state.clock_hour == telephone_hour && game_state.clock_minute < telephone_minutes &&
        game_state.phone_done == 0 && at_telephone())
        telephone();
}

// Rebuilds the day's state to suit the time already on the clock, which it leaves alone. The
// cursor and the boat must come off the map first, while their old positions are still known.
void reset_day() {
    restore_cursor(game_state.player_x, game_state.player_y);
    if (boat_x() != 0) set_pixel(boat_x(), boat_y(), 3);

    const int hour = game_state.clock_hour, minute = game_state.clock_minute;
    if (hour == 3 || hour == 4 || (hour == 5 && minute < 43)) {
        launch_moving_boat();
        const int since_departure = (hour - 3) * 60 + minute;
        // Replays one step per minute since 3:00. At 4:10 that is 70 steps, which puts the boat at
        // (121, 2).
        for (int k = 0; k < since_departure; ++k) moving_boat_step();
        set_pixel(boat_x(), boat_y(), 1);
    } else {
        boat_x() = 0;
        boat_y() = 0;
    }
    // The hours before departure at three: 11, 0, 1 and 2. After it, the mooring is repainted as
    // water, which also removes the pixel that launch_moving_boat drew there.
    const bool moored = hour == 11 || hour == 0 || hour == 1 || hour == 2;
    set_pixel(fixed_points::boat_mooring.x, fixed_points::boat_mooring.y, moored ? 1 : 3);

    const fixed_points::spot start = fixed_points::start;
    game_state.player_x = int16_t(start.x);
    game_state.player_y = int16_t(start.y);
    game_state.travel_mode = on_foot;
    game_state.terrain_under_cursor = int16_t(get_pixel(start.x, start.y));
    draw_cursor(start.x, start.y, on_foot, 0);

    // Both x values come first, then both y values: bicycle b stands at [b], [2 + b].
    game_state.bike_positions[0] = int16_t(fixed_points::bicycles[0].x);
    game_state.bike_positions[1] = int16_t(fixed_points::bicycles[1].x);
    game_state.bike_positions[2] = int16_t(fixed_points::bicycles[0].y);
    game_state.bike_positions[3] = int16_t(fixed_points::bicycles[1].y);
    game_state.boat_position[0] = int16_t(fixed_points::player_boat.x);
    game_state.boat_position[1] = int16_t(fixed_points::player_boat.y);
    game_state.phone_done = 0;
    game_state.treasure_stage = 0;
}

// Lets the arrow keys move the time, then rebuilds the day if it changed. The keys bypass
// clock_step, so no timed event fires while the hands are being turned.
void set_time_command() {
    const int noted_hour = game_state.clock_hour, noted_minute = game_state.clock_minute;
    restore_cursor(game_state.player_x, game_state.player_y);
    console_clear();
    console_print(texts->set_the_clock);

    for (;;) {
        uint16_t key = 0;
        const int kind = poll_key(key);
        if (kind == ordinary_key && (key == keys::enter || key == keys::space)) break;
        if (kind != extended_key) continue;
        if (key == keys::up || key == keys::left) {
            // The time stays between 11:00 and 6:59. Going past either end is ignored, which keeps
            // the hour short of 7, where move_player ends the day.
            if (clock_shows(11, 0)) continue;
            go_back_minute();
        } else if (key == keys::right || key == keys::down) {
            if (clock_shows(6, 59)) continue;
            advance_minute();
        } else {
            continue;
        }
        draw_clock_hands(game_state.clock_hour, game_state.clock_minute);
    }

    console_clear();
    game_state.phone_done = 0;
    // The cursor must be back on the map before reset_day, which begins by restoring the bytes
    // that this call saves.
    draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
    // If the time ends where it began, the player, the bicycles and the boats stay where they are.
    if (game_state.clock_hour != noted_hour || game_state.clock_minute != noted_minute) reset_day();
}
