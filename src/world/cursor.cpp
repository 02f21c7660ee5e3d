// SPDX-License-Identifier: GPL-2.0-or-later
// The map cursor (pre-shifted sprites over saved bytes), the zoom panel and the idle blink.
#include "world/cursor.h"

#include <cstring>

#include "platform/services/idle_polls.h"
#include "screen/framebuffer.h"
#include "state/game_state.h"
#include "world/fixed_points.h"

uint8_t cursor_sprites[4][4][50];
uint8_t cursor_save_area[50];
int16_t blink_counter = 0;
int16_t blink_state = 0;

void reset_cursor_state() {
    std::memset(cursor_save_area, 0, sizeof cursor_save_area);
    blink_counter = 0;
    blink_state = 0;
}

namespace {

const uint16_t cursor_bitmaps[4][10] = {
    {0xC000, 0x7000, 0x7C00, 0x3800, 0x3C00, 0x2600, 0x0300, 0x0180, 0x00C0, 0x0060},
    {0x0618, 0x0800, 0x2FF0, 0x0810, 0x3C2C, 0x4A52, 0x95A1, 0x85A1, 0x4812, 0x300C},
    {0x007E, 0x007E, 0x00B2, 0x0172, 0x02FE, 0x3FFD, 0x4FF9, 0x87F1, 0x8001, 0xAA95},
    {0x0040, 0x0040, 0x00F0, 0x00A0, 0x07E0, 0xFFE0, 0x83FF, 0x4002, 0x4002, 0x3FFD},
};

const uint8_t zoom_left[4] = {0x00, 0x50, 0xA0, 0xF0};
const uint8_t zoom_right[4] = {0x00, 0x05, 0x0A, 0x0F};

// The sprite's bytes that lie on the screen; near the right or bottom edge
// the rest is clipped instead of spilling into the next row or bank.
bool cursor_byte_on_screen(int column, int row) {
    return column >= 0 && column < 80 && row >= 0 && row < 200;
}

// Calls fn(i, offset) for each on-screen byte of the sprite's 10 rows of 5
// bytes below and right of (x, y): i its index in the sprite, offset its
// place in video memory.
template <class F>
void for_each_cursor_byte(int x, int y, F fn) {
    const int first_column = (x + 1) >> 2;
    int i = 0;
    for (int r = 0; r < 10; ++r) {
        for (int b = 0; b < 5; ++b, ++i) {
            const int column = first_column + b, row = y + 1 + r;
            if (cursor_byte_on_screen(column, row)) fn(i, pixel_offset(column * 4, row));
        }
    }
}

}  // namespace

void build_cursors() {
    for (int m = 0; m < 4; ++m) {
        uint8_t* image = cursor_sprites[m][0];
        for (int r = 0; r < 10; ++r) {
            const uint16_t bits = cursor_bitmaps[m][r];
            image[5 * r + 0] = nibble_expand[(bits >> 12) & 15];
            image[5 * r + 1] = nibble_expand[(bits >> 8) & 15];
            image[5 * r + 2] = nibble_expand[(bits >> 4) & 15];
            image[5 * r + 3] = nibble_expand[bits & 15];
            image[5 * r + 4] = 0;
        }
        for (int k = 1; k < 4; ++k) {
            const uint8_t* from = cursor_sprites[m][k - 1];
            uint8_t* to = cursor_sprites[m][k];
            uint8_t carry = 0;
            for (int i = 0; i < 50; ++i) {
                to[i] = uint8_t((from[i] >> 2) | carry);
                carry = uint8_t((from[i] & 3) << 6);
            }
        }
    }
}

void draw_cursor(int x, int y, int mode, int colour) {
    game_state.terrain_under_cursor = int16_t(get_pixel(x, y));
    const uint8_t* sprite = cursor_sprites[mode & 3][(x + 1) & 3];
    const uint8_t fill = colour_fill[colour & 3];
    for_each_cursor_byte(x, y, [&](int i, int offset) {
        const uint8_t old = screen_read_byte(offset);
        cursor_save_area[i] = old;
        screen_write_byte(offset, uint8_t((old & ~sprite[i]) | (sprite[i] & fill)));
    });
}

void restore_cursor(int x, int y) {
    set_pixel(x, y, game_state.terrain_under_cursor);
    for_each_cursor_byte(x, y, [](int i, int offset) { screen_write_byte(offset, cursor_save_area[i]); });
}

void update_zoom(int x, int y) {
    for (int k = 0; k < 7; ++k) {
        const int source = y - 3 + k;
        uint8_t bytes[4];
        for (int b = 0; b < 4; ++b) {
            const int left = get_pixel(x - 3 + 2 * b, source);
            const int right = b < 3 ? get_pixel(x - 2 + 2 * b, source) : 0;
            bytes[b] = uint8_t(zoom_left[left & 3] | zoom_right[right & 3]);
        }
        for (int half = 0; half < 2; ++half) {
            const int row = fixed_points::zoom_panel.y0 + 2 * k + half;
            for (int b = 0; b < 4; ++b)
                screen_write_byte(pixel_offset((fixed_points::zoom_first_byte + b) * 4, row), bytes[b]);
        }
    }
}

void idle_blink() {
    const int16_t taken = blink_counter++;
    if (taken < 40) return;
    blink_counter = 0;
    blink_state = int16_t(blink_state ^ 1);
    set_pixel(game_state.player_x, game_state.player_y, blink_state);
}

void idle_until_blink() {
    // The polls before the next blink change nothing but the count: the
    // platform may sleep through them until a key comes.
    if (blink_counter < 40) blink_counter = int16_t(blink_counter + idle_polls::spend(40 - blink_counter));
}
