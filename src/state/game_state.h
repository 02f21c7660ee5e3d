// SPDX-License-Identifier: GPL-2.0-or-later
// The play state: the record of the player, the day and the story, and the
// long-lived buffers; the bottom of the game, which every subsystem may read.
// Subsystems keep their own state beside it (the console's window, the music
// player, the cursor...), each with its reset; reset_program resets them all.
#pragma once
#include <cstdint>

#include "state/travel_mode.h"

struct game_state_t {
    // Position and travel
    int16_t player_x;
    int16_t player_y;
    int16_t travel_mode;
    int16_t spot_flags[4];
    int16_t ridden_bike;
    int16_t bike_positions[4];  // x of bike 0, x of bike 1, y of bike 0, y of bike 1
    int16_t boat_position[2];
    int16_t moving_boat_position[2];  // x == 0: no moving boat
    int16_t terrain_under_cursor;
    // Time
    int16_t clock_hour;  // 12-hour dial: 11 is 11:00, 0 is 12:00, 7 is 19:00
    int16_t clock_minute;
    int16_t step_counter;
    // What the work buffer holds
    int16_t current_portrait;
    int16_t current_testimony;
    // Story flags
    int16_t phone_done;
    int16_t treasure_stage;
    int16_t doctor_remark_due;
    // Display preference
    int16_t background_colour;
    // Where the sections of the game data lie, as byte offsets into
    // data_buffer (set by load_game_data); -1 when absent (nothing loaded
    // yet, or outside the loaded bytes). Readers check them against
    // data_buffer_fill before reading.
    int32_t sighting_table;
    int32_t sighting_texts;
    int32_t figure_section;
    int32_t figure_text_index;
    int32_t figure_texts;
    int32_t place_grid;
};

extern game_state_t game_state;

constexpr int work_buffer_size = 6000;
constexpr int data_buffer_size = 19999;
constexpr int answer_buffer_size = 21;

extern uint8_t* work_buffer;  // static storage of work_buffer_size bytes, there for the whole run
extern uint8_t* data_buffer;  // static storage of data_buffer_size bytes, there for the whole run
extern uint8_t answer_buffer[answer_buffer_size];

// How many bytes the last load of game data put into data_buffer: reads past
// it are treated as reading nothing. (Loads into work_buffer give their
// length to the caller, which keeps it with what it loaded.)
extern int data_buffer_fill;

// Back to program start: every field 0, the buffers pointed at their storage
// and zeroed, fills 0. Start-up calls it; tests call it between cases.
void reset_game_state();
