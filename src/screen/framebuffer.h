// SPDX-License-Identifier: GPL-2.0-or-later
// The CGA framebuffer: pixel, byte and line primitives and their tables.
#pragma once
#include <cstdint>

// The 320 by 200 pixels of mode 4, x from the left and rows from the top.
constexpr int screen_width = 320;
constexpr int screen_height = 200;

extern const uint8_t colour_fill[4];  // 0x00 0x55 0xAA 0xFF
extern const uint8_t pixel_mask[4];   // by x mod 4
extern const uint8_t keep_mask[4];
extern const uint8_t nibble_expand[16];

// Offset of the byte holding pixel (x, screen row y); -1 off the screen.
int pixel_offset(int x, int y);

// Offsets outside 0..16383 read 0 and are not written.
uint8_t screen_read_byte(int offset);
void screen_write_byte(int offset, uint8_t value);
int get_pixel(int x, int y);               // off the screen: 0
void set_pixel(int x, int y, int colour);  // off the screen: nothing
// y-up coordinates (row = 199 - yu); off-screen pixels are skipped alone.
void draw_line(int x1, int yu1, int x2, int yu2, int colour);
