// SPDX-License-Identifier: GPL-2.0-or-later
// The CGA's colours and the conversion of mode 4 memory to RGB.
#include "platform/machine/display_rgb.h"

#include "platform/machine/cga.h"

namespace display_rgb {

// Index bits 0, 1 and 2 are blue, green and red, and bit 3 is intensity; 6 is brown, with its
// green halved, instead of dark yellow.
const uint32_t cga_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Masking keeps every lookup inside its table. With palette 1, value 2 gives index 5, magenta;
// value 0 ignores the palette and takes the background register.
int colour_index(const machine::display& d, int value) {
    static const int palettes[2][3] = {{2, 4, 6}, {3, 5, 7}};
    const int v = value & 3;
    return v == 0 ? d.background & 15 : palettes[d.palette & 1][v - 1];
}

uint32_t shown_colour(const machine::display& d, int value) { return cga_colours[colour_index(d, value)]; }

void row_pixels_in(const machine::display& d, int y, const uint32_t shown[4], uint32_t* pixels) {
    const uint8_t* line = d.memory + cga::row_offset(y);
    for (int x = 0; x < width; x += 4) {
        // For example, 0x1B holds the values 0, 1, 2, 3 from left to right.
        const uint8_t b = line[x / 4];  // four pixels, the leftmost in the top bits
        pixels[x] = shown[b >> 6];
        pixels[x + 1] = shown[b >> 4 & 3];
        pixels[x + 2] = shown[b >> 2 & 3];
        pixels[x + 3] = shown[b & 3];
    }
}

void row_pixels(const machine::display& d, int y, uint32_t* pixels) {
    // The four colours are worked out once per row, so each pixel costs only a table lookup.
    uint32_t shown[4];
    for (int v = 0; v < 4; ++v) shown[v] = shown_colour(d, v);
    row_pixels_in(d, y, shown, pixels);
}

void to_rgb(const machine::display& d, uint8_t* rgb) {
    uint32_t row[width];
    for (int y = 0; y < height; ++y) {
        row_pixels(d, y, row);
        for (int x = 0; x < width; ++x) {
            // rgb must hold 192000 bytes; x = 5 in row 2 starts at byte 1935.
            uint8_t* p = rgb + (y * width + x) * 3;
            p[0] = static_cast<uint8_t>(row[x] >> 16);
            p[1] = static_cast<uint8_t>(row[x] >> 8);
            p[2] = static_cast<uint8_t>(row[x]);
        }
    }
}

}  // namespace display_rgb
