// SPDX-License-Identifier: GPL-2.0-or-later
// What the CGA shows: video memory turned into RGB pixels.
#pragma once
#include <cstdint>

#include "platform/machine/machine.h"

namespace display_rgb {

constexpr int width = 320;
constexpr int height = 200;

// The 16 standard CGA colours, as 0xRRGGBB.
extern const uint32_t cga_colours[16];

// The colour shown for pixel value 0-3: the background register for 0, the
// palette at normal intensity for 1-3 (palette 0: green, red, brown).
uint32_t shown_colour(const machine::display& d, int value);
// The index (0-15) of that colour among the 16.
int colour_index(const machine::display& d, int value);

// Row y (0 to 199) with pixel values 0-3 shown as shown[0] to shown[3].
void row_pixels_in(const machine::display& d, int y, const uint32_t shown[4], uint32_t* pixels);

// Row y (0 to 199) as shown: 320 pixels as 0xRRGGBB.
void row_pixels(const machine::display& d, int y, uint32_t* pixels);

// 320x200 pixels, 3 bytes each (R, G, B), row 0 first.
void to_rgb(const machine::display& d, uint8_t* rgb);

}  // namespace display_rgb
