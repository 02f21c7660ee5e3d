// SPDX-License-Identifier: GPL-2.0-or-later
// The demonstration: portraits, figures, the clock running fast and the
// scripted walks, looping until a key ends it. Each step returns true when
// a key ended the demonstration, so that nothing more is drawn on the way
// back to game_main, which ends the program.
#include "presentation/presentation.h"

#include <cstring>

#include "data/files.h"
#include "data/pictures.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/fixed_points.h"
#include "world/movement.h"

int16_t demo_walk_selector = 0;

void reset_demo_state() { demo_walk_selector = 0; }

namespace {

// Each caption lands on the line where the newline before it began.
void two_captions(const char* first, const char* second) {
    console_clear();
    console_move_to(0, 1);
    console_print("\n");
    print_at_cursor(first);
    console_print("\n\n");
    print_at_cursor(second);
}

bool player_at(int x, int y) { return game_state.player_x == x && game_state.player_y == y; }

// A walk ends only at its end point (the picture decides whether it gets
// there) or at a key.
bool walk_until(int direction, int x, int y) {
    while (!player_at(x, y)) {
        move_player(direction);
        if (demo_pause(2)) return true;
    }
    return false;
}

bool walk_until_row(int direction, int y) {
    while (game_state.player_y != y) {
        move_player(direction);
        if (demo_pause(2)) return true;
    }
    return false;
}

void start_walk(int mode, const char* caption) {
    game_state.travel_mode = int16_t(mode);
    print_at_cursor(caption);
    draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
}

void start_at(int x, int y) {
    game_state.player_x = int16_t(x);
    game_state.player_y = int16_t(y);
}

}  // namespace

bool demo_pause(int n) {
    delay_tenths(n);
    uint16_t key;
    return read_input_code(key) != code_nothing;
}

bool demo_portraits(int first, int count) {
    two_captions(texts->demo_landscapes[0], texts->demo_landscapes[1]);
    for (int n = first; n < first + count; ++n) {
        const int length = load_portrait_file(n, work_buffer);
        if (length >= 0) draw_portrait(work_buffer, length);
        if (demo_pause(14)) return true;
    }
    return false;
}

bool demo_figures(int first, int count) {
    console_clear();
    console_move_to(1, 1);
    console_print("\n\n");
    print_at_cursor(texts->demo_characters);
    for (int n = first; n < first + count; ++n) {
        draw_figure(n, 3, 0);
        if (demo_pause(10)) return true;
    }
    draw_figure(nobody_figure, 3, 0);
    return false;
}

bool demo_clock(int n) {
    two_captions(texts->demo_time[0], texts->demo_time[1]);
    for (int i = 0; i < n / 2; ++i) {
        tick_minute();
        if (demo_pause(2)) return true;
        tick_minute();
        delay_tenths(1);
    }
    return false;
}

bool demo_walk() {
    two_captions(texts->demo_travel[0], texts->demo_travel[1]);
    // The travel mode's caption follows the second line.
    console_move_to(int(std::strlen(texts->demo_travel[1])), 3);
    switch (demo_walk_selector) {
    case 0:
        start_at(fixed_points::walk_road_from.x, fixed_points::walk_road_from.y);
        start_walk(on_foot_road, texts->demo_modes[0]);
        if (walk_until(fixed_points::south, fixed_points::walk_road_to.x, fixed_points::walk_road_to.y))
            return true;
        break;
    case 1:
        // Starts where walk 0 ended.
        start_walk(by_bike, texts->demo_modes[1]);
        if (walk_until(fixed_points::south, fixed_points::walk_bike_to.x, fixed_points::walk_bike_to.y))
            return true;
        break;
    default:
        start_at(fixed_points::walk_boat_from.x, fixed_points::walk_boat_from.y);
        start_walk(by_boat, texts->demo_modes[2]);
        if (walk_until_row(fixed_points::north_west, fixed_points::walk_boat_row) ||
            walk_until(fixed_points::west, fixed_points::walk_boat_to.x, fixed_points::walk_boat_to.y))
            return true;
        break;
    }
    restore_cursor(game_state.player_x, game_state.player_y);
    demo_walk_selector = int16_t((demo_walk_selector + 1) % 3);
    return false;
}

void run_demo() {
    enter_graphics_mode();
    show_prologue();
    delay_tenths(40);
    enter_graphics_mode();
    draw_screen_layout();
    draw_figure(nobody_figure, 3, 0);
    set_day_start_clock();
    for (;;) {
        music_start();
        if (demo_portraits(0, 8) || demo_figures(0, 9) || demo_clock(120) || demo_portraits(8, 8) ||
            demo_figures(9, 9) || demo_walk() || demo_portraits(16, 8) || demo_figures(18, 9) ||
            demo_clock(120) || demo_portraits(24, 8) || demo_figures(27, 9) || demo_walk())
            return;
        music_stop();
    }
}
