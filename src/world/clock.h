// SPDX-License-Identifier: GPL-2.0-or-later
// The game clock, its timed events and the moving boat.
#pragma once
#include <cstdint>

extern int16_t hand_positions[2];  // hour hand, minute hand (dial positions 0..59)

void draw_clock_hands(int hour, int minute);
// Sets the game time and moves the hands to it.
void set_clock(int hour, int minute);
// The clock at the start of a day, 11:00.
void set_day_start_clock();
void tick_minute();
void clock_step();
void reset_day();
// The hands back where they stand before the program runs (11:55).
void reset_clock_state();
void set_time_command();
void launch_moving_boat();
void moving_boat_step();
