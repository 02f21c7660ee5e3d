// SPDX-License-Identifier: GPL-2.0-or-later
// Video BIOS services (INT 10h): mode, colours, cursor and glyphs.
#pragma once
#include <cstdint>

namespace video_bios {

void set_mode(int mode);                 // AH=00h: 4 (320x200, cleared) or 2 (text)
void set_background(int colour);         // AH=0Bh BH=00h: colour 0..15 for pixel value 0
void set_palette(int palette);           // AH=0Bh BH=01h: palette 0 (green, red, brown)
void set_cursor(int column, int row);    // AH=02h
void get_cursor(int& column, int& row);  // AH=03h
// AH=0Ah: the glyph of code in colour 1..3 fills the 8x8 cell at the cursor
// (set bits in the colour, the rest 0); the cursor does not move.
void write_glyph(uint8_t code, int colour);
// AH=06h AL=1: the cells from (left, top) to (right, bottom) move up one cell
// row; the bottom cell row becomes colour 0.
void scroll_up(int top, int left, int bottom, int right);

}  // namespace video_bios
