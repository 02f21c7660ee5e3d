// SPDX-License-Identifier: GPL-2.0-or-later
// The character set the video BIOS draws: CP437 shapes and our title letters.
#pragma once
#include <cstdint>

namespace font {

// The standard 8x8 shapes of code page 437 (row 0 first, bit 7 leftmost),
// with the Unicode character each stands for (0 where the shape is missing).
extern const uint8_t cp437_glyphs[256][8];
extern const uint16_t cp437_unicode[256];

// The 8 rows the BIOS draws for a code: CP437, except that letter + 128
// (193-218, 225-250) holds the decorative title letters.
const uint8_t* glyph(uint8_t code);

// What a code reads as: its Unicode character, a title letter as its plain
// letter; 0 for the blank codes (0, 32, 255) and missing shapes.
uint32_t reads_as(uint8_t code);

// The code that a Unicode character is typed as (é gives 130), -1 if none.
int from_unicode(uint32_t character);

}  // namespace font
