// SPDX-License-Identifier: GPL-2.0-or-later
// Video BIOS services: mode, colours, cursor, glyphs and scrolling in mode 4.
#include "platform/services/video_bios.h"
#include "platform/machine/cga.h"
#include "platform/machine/font.h"
#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"

#include <string>

namespace video_bios {
namespace {

constexpr int columns = 40;
constexpr int rows = 25;

bool on_screen(int column, int row) { return column >= 0 && column < columns && row >= 0 && row < rows; }

// Offset of the byte holding the left half of the cell's pixel row y (0-7).
int cell_offset(int column, int row, int y) {
    int line = row * 8 + y;
    return cga::row_offset(line) + column * 2;
}

// Counts a change only when the byte differs, so redrawing the same picture leaves the counter
// alone. The offset is not checked here; callers pass cells on the screen.
void put(machine::display& d, int offset, uint8_t value) {
    if (d.memory[offset] != value) {
        d.memory[offset] = value;
        ++d.changes;
    }
}

}  // namespace

void set_mode(int mode) {
    machine::display& d = machine::screen_state();
    // Other modes leave the memory, palette and background as they were.
    if (mode == 4) {  // the BIOS clears the screen and picks palette 1
        for (uint8_t& b : d.memory) b = 0;
        d.palette = 1;
        d.background = 0;
    }
    d.mode = mode;
    text_lines::screen_mode_set();
    d.cursor_column = 0;
    d.cursor_row = 0;
    ++d.changes;
    machine::trace("video-mode " + std::to_string(mode));
    // Told last, so a backend that looks at the display finds the new mode and the cursor at the
    // origin.
    if (machine::backend* b = machine::get_backend()) b->video_mode_set(mode);
    machine::spend(machine::cost::mode_set);
}

void set_background(int colour) {
    machine::display& d = machine::screen_state();
    // Keeps the low four bits: 17 gives colour 1.
    d.background = colour & 15;
    ++d.changes;
    machine::trace("background " + std::to_string(d.background));
    machine::spend(machine::cost::mode_set);
}

void set_palette(int palette) {
    machine::display& d = machine::screen_state();
    d.palette = palette & 1;
    ++d.changes;
    machine::trace("palette " + std::to_string(d.palette));
    machine::spend(machine::cost::mode_set);
}

void set_cursor(int column, int row) {
    machine::display& d = machine::screen_state();
    // Stored as given, even off the screen; write_glyph then draws nothing but still spends its
    // time.
    d.cursor_column = column;
    d.cursor_row = row;
    machine::spend(machine::cost::cursor_call);
}

void get_cursor(int& column, int& row) {
    const machine::display& d = machine::screen_state();
    column = d.cursor_column;
    row = d.cursor_row;
    machine::spend(machine::cost::cursor_call);
}

void write_glyph(uint8_t code, int colour) {
    machine::display& d = machine::screen_state();
    if (on_screen(d.cursor_column, d.cursor_row)) {
        const uint8_t* g = font::glyph(code);
        // Only the low two bits count, so colour 4 draws as 0 and blanks the cell.
        unsigned c = static_cast<unsigned>(colour) & 3u;
        for (int y = 0; y < 8; ++y) {
            // Each glyph bit becomes a 2-bit pixel: bit 7 is the leftmost.
            uint16_t pixels = 0;
            // Pixel x lands in bits 15-2x and 14-2x: a glyph row of 0xC0 in colour 2 gives 0x8000
            // | 0x2000 = 0xA000, stored as 0xA0, then 0x00.
            for (int x = 0; x < 8; ++x)
                if (g[y] & (0x80 >> x)) pixels |= static_cast<uint16_t>(c << (14 - 2 * x));
            int o = cell_offset(d.cursor_column, d.cursor_row, y);
            put(d, o, static_cast<uint8_t>(pixels >> 8));
            put(d, o + 1, static_cast<uint8_t>(pixels & 0xFF));
        }
        text_lines::glyph_written(d.cursor_column, d.cursor_row, code, colour);
    }
    machine::spend(machine::cost::glyph_write);
}

void scroll_up(int top, int left, int bottom, int right) {
    machine::display& d = machine::screen_state();
    // The window is clipped to the screen; an empty one moves nothing.
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (bottom > rows - 1) bottom = rows - 1;
    if (right > columns - 1) right = columns - 1;
    int cells = 0;
    if (top <= bottom && left <= right) {
        int width = (right - left + 1) * 2;
        // Goes from the top down, so each row is copied before it is itself overwritten.
        for (int row = top; row <= bottom; ++row) {
            for (int y = 0; y < 8; ++y) {
                int to = cell_offset(left, row, y);
                // The bottom row has no source inside the window; -1 makes the loop below fill it
                // with zeros.
                int from = row < bottom ? cell_offset(left, row + 1, y) : -1;
                for (int i = 0; i < width; ++i) put(d, to + i, from >= 0 ? d.memory[from + i] : 0);
            }
        }
        cells = (right - left + 1) * (bottom - top + 1);
        text_lines::scrolled(top, left, bottom, right);
    }
    // Time follows the clipped area: the whole screen costs 1000 cells, an empty window nothing.
    machine::spend(machine::cost_ns(machine::cost::scroll_cell) * cells);
}

}  // namespace video_bios
