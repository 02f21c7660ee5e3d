// SPDX-License-Identifier: GPL-2.0-or-later
// The map cursor, the zoom panel and the idle blink.
#pragma once
#include <cstdint>

// Per travel mode, the sprite pre-shifted 0 to 3 pixels: 10 rows of 5 bytes.
extern uint8_t cursor_sprites[4][4][50];
extern uint8_t cursor_save_area[50];  // the bytes under the last drawn cursor
extern int16_t blink_counter;
extern int16_t blink_state;

void build_cursors();
// No cursor drawn and the blink at its start; the sprites stay as
// build_cursors made them (from constant shapes, the same every time).
void reset_cursor_state();
void draw_cursor(int x, int y, int mode, int colour);
void restore_cursor(int x, int y);
void update_zoom(int x, int y);
void idle_blink();
// The empty polls of the day loop up to the next blink, in one service call
// that stops before a poll that would find a key; each counts as idle_blink
// counts it.
void idle_until_blink();
