// SPDX-License-Identifier: GPL-2.0-or-later
// The background music, played on the timer tick from the score.
#pragma once
#include <cstdint>

constexpr int score_capacity = 4608;

extern int16_t music_enabled;
extern uint8_t* score_buffer;

// The player's own state, shared with the tick routine.
extern uint16_t score_position;  // next event byte
extern uint16_t score_length;    // event bytes loaded; playing stops there
extern uint16_t note_countdown;  // what is left of the event, in 1/40 tick
extern uint8_t note_length;
extern uint8_t tempo;
extern uint16_t octave_base;  // index into divisor_table

extern const uint16_t octave_table[9];
extern const uint16_t divisor_table[60];

// The player as it stands before the program runs: stopped, no score, no
// tick vector saved.
void reset_music_state();
void music_install();
void load_score(const char* name);
void music_start();
void music_stop();
void music_remove();
void music_tick();
