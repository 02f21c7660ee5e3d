// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard, input codes, typed lines and delays.
#pragma once
#include <cstdint>

enum key_kind { no_key = 0, ordinary_key = 1, extended_key = 2 };

enum {
    code_north = 0,
    code_north_east,
    code_east,
    code_south_east,
    code_south,
    code_south_west,
    code_west,
    code_north_west,
    code_act = 8,
    code_nothing = 9,
    code_other = 10
};

// What handling one input gives the day loop (handle_input, move_player,
// command_key): go on, the day is over (19:00), or quit.
enum { input_go_on = 0, input_day_over = 1, input_quit = 27 };

int poll_key(uint16_t& key);
void flush_keys();
void drain_keys();
int read_input_code(uint16_t& key);
void delay_tenths(int n);
void upper_case(uint8_t* text);
void read_line(uint8_t* buffer);  // buffer of at least 21 bytes
