// SPDX-License-Identifier: GPL-2.0-or-later
// The text console on the graphics screen, through the video BIOS.
#pragma once
#include <cstdint>

struct text_window_t {
    int16_t left, top, right, bottom, colour;
    int16_t column, row;  // the logical cursor
};
extern text_window_t text_window;

void console_set_window(int left, int top, int right, int bottom, int colour);
void console_set_colour(int colour);
void console_clear();
void console_move_to(int dx, int dy);
void console_put(uint8_t code);
void console_put_raw(uint8_t code);
void console_print(const char* text);
// A marked_string, then a newline. Printing also stops at `end` (the end of
// the loaded bytes) when no marked last character comes before it.
void console_print_marked(const uint8_t* text, const uint8_t* end);
void console_print_number(int n);
void print_at(const char* text, int column, int row, int colour);
void print_at_cursor(const char* text);

void set_display_cursor(int column, int row);
void get_display_cursor(int& column, int& row);
void write_glyph(uint8_t code, int colour);

void set_background(int colour);
void enter_graphics_mode();
void enter_text_mode();
void clear_screen_memory();

// Back to program start (all window fields 0).
void reset_console();
