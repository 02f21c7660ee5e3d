// The CGA's colours and the conversion of mode 4 memory to RGB.
#include "platform/machine/display_rgb.h"

namespace display_rgb {

const uint32_t cga_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

uint32_t shown_colour(const machine::display& d, int value) {
    static const int palettes[2][3] = {{2, 4, 6}, {3, 5, 7}};
    int v = value & 3;
    if (v == 0) return cga_colours[d.background & 15];
    return cga_colours[palettes[d.palette & 1][v - 1]];
}

void to_rgb(const machine::display& d, uint8_t* rgb) {
    uint32_t shown[4];
    for (int v = 0; v < 4; ++v) shown[v] = shown_colour(d, v);
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = d.memory + (y / 2) * 80 + (y % 2) * 8192;
        for (int x = 0; x < width; ++x) {
            uint32_t c = shown[line[x / 4] >> (6 - 2 * (x % 4)) & 3];
            uint8_t* p = rgb + (y * width + x) * 3;
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
        }
    }
}

}  // namespace display_rgb
