// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and writing the island's PNG images.
#pragma once
#include <string>

#include "content/formats.h"

// Read a PNG of any colour type (a regular file, its size checked before decoding); every pixel must be
// opaque and one of the four screen colours (black, green, red, brown of palette 0) or, for bit images, black
// or white. Errors name the file and the first wrong pixel.
colour_image read_colour_png(const std::string& path);
bit_image read_bit_png(const std::string& path);

// The PNG file of an image, in memory.
bytes colour_png(const colour_image& image);
bytes bit_png(const bit_image& image);
void write_colour_png(const std::string& path, const colour_image& image);
void write_bit_png(const std::string& path, const bit_image& image);

// The RGB value shown for screen colour 0-3.
extern const unsigned char screen_rgb[4][3];
