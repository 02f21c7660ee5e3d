// SPDX-License-Identifier: GPL-2.0-or-later
// The CGA framebuffer: interleaved layout, pixel, byte and line primitives.
#include "screen/framebuffer.h"

#include "platform/services/video_memory.h"
#include "screen/line.h"

// Pixels are packed four to a byte, two bits each, with the leftmost in the top bits. pixel_offset
// finds the byte and serves as the bounds check for get_pixel and set_pixel; draw_line passes its
// points to set_pixel after turning y-up rows into screen rows.
const uint8_t colour_fill[4] = {0x00, 0x55, 0xAA, 0xFF};
const uint8_t pixel_mask[4] = {0xC0, 0x30, 0x0C, 0x03};
const uint8_t keep_mask[4] = {0x3F, 0xCF, 0xF3, 0xFC};
// Each bit of the index is doubled into a full pixel: 5 (0101) gives 0x33 (00110011).
const uint8_t nibble_expand[16] = {
    0x00, 0x03, 0x0C, 0x0F, 0x30, 0x33, 0x3C, 0x3F, 0xC0, 0xC3, 0xCC, 0xCF, 0xF0, 0xF3, 0xFC, 0xFF,
};

namespace {

bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

}  // namespace

// Off the screen there is no byte: -1.
int pixel_offset(int x, int y) {
    if (!on_screen(x, y)) return -1;
    // Even rows lie in the first 8192 bytes and odd rows in the second, 80 bytes a row: pixel (5,
    // 3) is at 80 + 8192 + 1 = 8273.
    return (y / 2) * 80 + (y % 2) * 8192 + x / 4;
}

uint8_t screen_read_byte(int offset) {
    if (offset < 0 || offset >= video_memory::size) return 0;
    return video_memory::read(offset);
}

void screen_write_byte(int offset, uint8_t value) {
    if (offset < 0 || offset >= video_memory::size) return;
    video_memory::write(offset, value);
}

int get_pixel(int x, int y) {
    int offset = pixel_offset(x, y);
    if (offset < 0) return 0;
    return (video_memory::read(offset) >> (6 - 2 * (x % 4))) & 3;
}

void set_pixel(int x, int y, int colour) {
    int offset = pixel_offset(x, y);
    if (offset < 0) return;
    int p = x % 4;
    uint8_t old = video_memory::read(offset);
    // The neighbours' bits are kept and only this pixel's pair is replaced: colour 2 at x mod 4 =
    // 1 adds 0xAA & 0x30 = 0x20.
    video_memory::write(offset, uint8_t((old & keep_mask[p]) | (pixel_mask[p] & colour_fill[colour & 3])));
}

namespace {

// One point of a line, in y-up coordinates.
void line_point(int x, int yu, int colour) {
    if (yu < 0 || yu >= screen_height) return;
    set_pixel(x, screen_height - 1 - yu, colour);
}

}  // namespace

void draw_line(int x1, int yu1, int x2, int yu2, int colour) {
    line_points(x1, yu1, x2, yu2, [colour](int x, int yu) { line_point(x, yu, colour); });
}
