// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: reading back which glyph, in which colour, stands in a text cell.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/machine/machine.h"
#include "platform/services/video_bios.h"
#include "screen/framebuffer.h"

namespace screen_test {

// The colour of a pixel read straight from video memory: looking at the
// screen must not spend the machine's time, or a test that watches the
// screen while the game runs would change the game's timing.
inline int peek_pixel(int x, int y) {
    int offset = pixel_offset(x, y);
    if (offset < 0) return 0;
    return (machine::screen_state().memory[offset] >> (6 - 2 * (x & 3))) & 3;
}

// The 64 pixels of a cell as set/unset bits, row by row.
inline uint64_t cell_bits(int column, int row, int* colour = nullptr) {
    uint64_t bits = 0;
    int seen = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int c = peek_pixel(column * 8 + x, row * 8 + y);
            bits = (bits << 1) | (c != 0);
            if (c != 0) seen = c;
        }
    if (colour) *colour = seen;
    return bits;
}

// The shapes of all 256 codes, learnt from the video BIOS itself on a
// scratch copy of the screen, which is then put back untouched.
struct glyph_shapes {
    uint64_t shape[256];

    glyph_shapes() {
        machine::display& d = machine::screen_state();
        uint8_t saved[16384];
        std::memcpy(saved, d.memory, sizeof saved);
        int column = 0, row = 0;
        video_bios::get_cursor(column, row);
        for (int code = 0; code < 256; ++code) {
            video_bios::set_cursor(0, 0);
            video_bios::write_glyph(uint8_t(code), 3);
            shape[code] = cell_bits(0, 0);
        }
        std::memcpy(d.memory, saved, sizeof saved);
        video_bios::set_cursor(column, row);
    }

    // Whether a cell shows exactly the glyph of this code (codes may share
    // a shape, so this is the check for one expected code).
    bool shows(int column, int row, int code) const { return cell_bits(column, row) == shape[code & 0xFF]; }

    // The first code with the shape drawn in a cell (a blank cell reads as a
    // space), -1 if none.
    int code_at(int column, int row) const {
        uint64_t bits = cell_bits(column, row);
        if (bits == shape[uint8_t(' ')]) return ' ';
        for (int code = 0; code < 256; ++code)
            if (shape[code] == bits) return code;
        return -1;
    }

    // The codes of `length` cells from (column, row), as a byte string.
    std::string text_at(int column, int row, int length) const {
        std::string s;
        for (int i = 0; i < length; ++i) s += char(code_at(column + i, row));
        return s;
    }
};

}  // namespace screen_test
