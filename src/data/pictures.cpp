// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures, portraits, figure sprites, the play screen's layout and the gallery.
#include "data/pictures.h"

#include "data/files.h"
#include "data/loaded_data.h"
#include "screen/console.h"
#include "screen/framebuffer.h"
#include "screen/keyboard.h"
#include "state/game_state.h"
#include "texts/texts.h"

// Turns loaded bytes into CGA screen bytes, four two-bit pixels to a byte. Pictures and portraits
// arrive in a caller's buffer with their loaded length, and figures are read straight from the
// game data, so load_game_data must have located the figure section first. The bitmaps all end in
// put_screen_byte, which clips them, and short data draws only in part or not at all. Only
// gallery_count is kept here between calls.
int16_t gallery_count = 0;

void reset_pictures_state() { gallery_count = 0; }

namespace {

constexpr int picture_header = 23;
constexpr int portrait_header = 40;
constexpr int caption_offset = 7;
constexpr int caption_length = 17;
// 40 rows of 4 bytes, one bit per pixel, so a figure is 32 pixels wide.
constexpr int figure_bytes = 160;

// A byte of the screen addressed by byte column and row; anything off the
// screen is dropped rather than wrapped into the next row or bank.
void put_screen_byte(int column, int row, uint8_t value) {
    if (column < 0 || column >= 80 || row < 0 || row >= 200) return;
    screen_write_byte(pixel_offset(column * 4, row), value);
}

// The 160 sprite bytes at `offset` into the figure section, if all loaded.
const uint8_t* figure_source(long offset) {
    return section_data(game_state.figure_section, offset, figure_bytes);
}

}  // namespace

void remap_picture(uint8_t* buffer, int length, int m0, int m1, int m2, int m3) {
    // Byte 15, the height, must be loaded before the sizes can be trusted.
    if (buffer == nullptr || length <= 15) return;
    const int map[4] = {m0 & 3, m1 & 3, m2 & 3, m3 & 3};
    long end = picture_header + long(buffer[13]) * buffer[15];
    if (end > length) end = length;
    for (long i = picture_header; i < end; ++i) {
        uint8_t b = buffer[i];
        // Each two-bit pixel is looked up by itself. With the map 0, 2, 1, 3, byte 0x1B (pixels 0,
        // 1, 2, 3) becomes 0x27 (0, 2, 1, 3).
        buffer[i] =
            uint8_t(map[b & 3] + 4 * map[(b >> 2) & 3] + 16 * map[(b >> 4) & 3] + 64 * map[(b >> 6) & 3]);
    }
}

void draw_picture(const uint8_t* buffer, int length, int xb, int y) {
    if (buffer == nullptr || length <= 15) return;
    const int w = buffer[13];
    const int h = buffer[15];
    for (int r = 0; r < h; ++r) {
        for (int j = 0; j < w; ++j) {
            long source = picture_header + long(r) * w + j;
            // Offsets only grow, so the first one past the data ends the whole picture.
            if (source >= length) return;
            put_screen_byte(xb + j, y + r, buffer[source]);
        }
    }
}

void draw_portrait(const uint8_t* buffer, int length) {
    if (buffer == nullptr || length <= 0) return;
    if (length > 31) {
        const int w = buffer[29];
        const int h = buffer[31];
        // Each stored row carries two screen rows, so h = 5 gives 2 pairs.
        const int pairs = h > 0 ? (h - 1) / 2 : 0;  // H = 0 holds no rows
        for (int k = 0; k < pairs; ++k) {
            // Pairs are stacked upward: the first fills rows 128 and 129, the next 126 and 127.
            const int upper = 128 - 2 * k;
            if (upper < 0) break;
            for (int j = 0; j < w; ++j) {
                long source = portrait_header + long(k) * w + j;
                if (source >= length) break;
                uint8_t b = buffer[source];
                // The low nibble goes to the upper row and the high nibble to the one below, both
                // inverted.
                put_screen_byte(42 + j, upper, uint8_t(~nibble_expand[b & 15]));
                put_screen_byte(42 + j, upper + 1, uint8_t(~nibble_expand[b >> 4]));
            }
        }
    }
    // The caption goes through the display cursor, which is put back after.
    int column = 0, row = 0;
    get_display_cursor(column, row);
    for (int i = 0; i < caption_length && caption_offset + i < length; ++i) {
        set_display_cursor(21 + i, 17);
        uint8_t code = buffer[caption_offset + i];
        // Letters alone get the high bit, so 'A' (0x41) is written as 0xC1.
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) code |= 0x80;
        write_glyph(code, 3);
    }
    set_display_cursor(column, row);
}

void draw_figure_bits(const uint8_t* source, int paper, int ink) {
    if (source == nullptr) return;
    const uint8_t paper_fill = colour_fill[paper & 3];
    const uint8_t ink_fill = colour_fill[ink & 3];
    for (int r = 0; r < 40; ++r) {
        for (int b = 0; b < 4; ++b) {
            const uint8_t bits = source[4 * r + b];
            const uint8_t high = nibble_expand[bits >> 4];
            const uint8_t low = nibble_expand[bits & 15];
            // Each source byte fills two screen bytes, high nibble on the left, with paper where
            // its bits are clear and ink where they are set.
            put_screen_byte(1 + 2 * b, 158 + r, uint8_t((~high & paper_fill) | (high & ink_fill)));
            put_screen_byte(2 + 2 * b, 158 + r, uint8_t((~low & paper_fill) | (low & ink_fill)));
        }
    }
}

void draw_figure(int n, int paper, int ink) {
    // Number 36 shares the sprite of figure 1.
    if (n == 36) n = 1;
    if (n < 0) return;
    draw_figure_bits(figure_source(long(figure_bytes) * n), paper, ink);
}

void show_gallery(int paper, int ink) {
    console_clear();
    if (gallery_count == 1) {
        console_print(texts->gallery_bug);
        // A step of 4 bytes is one sprite row, so the figures scroll through the box. The extra 2
        // bytes start each row at its middle, which puts the halves of neighbouring rows side by
        // side.
        for (int i = 0; i <= 376; i += 4) draw_figure_bits(figure_source(i + 2), paper, ink);
        console_clear();
    }
    console_print(texts->gallery_title);
    // 5600 is 35 * 160, so an uninterrupted scroll stops exactly on figure 35.
    for (int i = 0; i <= 5600; i += 4) {
        draw_figure_bits(figure_source(i), paper, ink);
        uint16_t key = 0;
        if (poll_key(key) != no_key) break;
    }
    // The count runs 0 to 3 and wraps, so the branch above is taken on the second showing and
    // every fourth one after it.
    gallery_count = int16_t((gallery_count + 1) % 4);
    console_clear();
    draw_figure(nobody_figure, 3, 0);
}

void draw_screen_layout() {
    // Set before the loads, because a failed load prints its message through the console.
    console_set_window(6, 20, 39, 24, 1);

    // A picture that could not be read leaves its area as it was.
    int length = load_file("roziz", "carte.pix", work_buffer, work_buffer_size);
    if (length > 0) {
        remap_picture(work_buffer, length, 0, 2, 1, 3);
        draw_picture(work_buffer, length, 0, 1);
    }
    // This reuses the work buffer, so the first picture must already be drawn.
    length = load_file("roziz", "titre.pix", work_buffer, work_buffer_size);
    if (length > 0) {
        remap_picture(work_buffer, length, 0, 1, 0, 0);
        draw_picture(work_buffer, length, 37, 0);
    }
    // The work buffer now holds the title: no portrait or testimony is there.
    game_state.current_portrait = -1;
    game_state.current_testimony = -1;

    static const int16_t frame_lines[12][4] = {
        {160, 45, 308, 45}, {160, 181, 308, 181}, {160, 45, 160, 181}, {308, 45, 308, 181},
        {3, 42, 36, 42},    {3, 1, 36, 1},        {3, 1, 3, 42},       {36, 1, 36, 42},
        {1, 44, 143, 44},   {1, 198, 143, 198},   {1, 44, 1, 198},     {143, 44, 143, 198},
    };
    // Drawn last, so neither picture can cover the frames.
    for (const auto& l : frame_lines) draw_line(l[0], l[1], l[2], l[3], 2);
}
