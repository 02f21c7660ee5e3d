// SPDX-License-Identifier: GPL-2.0-or-later
// Lines of the text window, assembled from the glyph writes in its cells.
#include "platform/machine/text_lines.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine/font.h"
#include "platform/machine/machine.h"
#include "platform/text/utf8.h"

namespace text_lines {
namespace {

constexpr int columns = 40;
constexpr int rows = 25;
// A testimony's pause mark: an underscore written at the text cursor and
// rubbed out (or blinked) in the same cell before the text goes on.
constexpr uint8_t pause_mark = '_';

struct window_state {
    uint8_t cells[rows][columns];  // the code each cell shows; a space when blank
    std::string given[rows];       // what was last given of each row; empty since it was blank
    bool has_window = false;
    int left = 0, top = 0, right = -1, bottom = -1;
    int (*clock_reader)() = nullptr;
    int open_row = -1;    // the row being written
    int open_clock = -1;  // the game clock when its text began
    bool open_clock_read = false;
    int64_t open_ns = -1;                 // the reference time of its first glyph
    int last_column = -1, last_row = -1;  // the window's last glyph write
    uint8_t last_code = 0;
    bool last_echoed = false;  // the last glyph write followed a key: a typed key's echo
    bool key_read = false;     // a key was read since the last glyph write
    int empty_polls = 0;       // key polls that found nothing since the last write
    bool cleared = true;       // nothing given since the window was cleared
};

window_state state;
std::vector<listener*> listeners;

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

void blank_screen() {
    std::memset(state.cells, ' ', sizeof state.cells);
    for (std::string& g : state.given) g.clear();
    state.open_row = -1;
    state.last_row = state.last_column = -1;
    state.last_code = 0;
    state.last_echoed = false;
}

// The row between the window's edges, the pause mark left out when it is
// the last thing written there.
std::string row_text(int row, bool without_mark) {
    std::string out;
    for (int column = state.left; column <= state.right; ++column) {
        uint8_t code = state.cells[row][column];
        if (without_mark && code == pause_mark && row == state.last_row && column == state.last_column &&
            state.last_code == pause_mark)
            code = ' ';
        const uint32_t u = font::reads_as(code);
        append_utf8(out, u == 0 ? ' ' : u);
    }
    const std::string::size_type first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

void give(int row, bool without_mark) {
    if (row < 0 || !state.has_window) return;
    std::string text = row_text(row, without_mark);
    std::string& given = state.given[row];
    if (text.empty()) {
        given.clear();
        return;
    }
    if (text == given) return;
    const size_t repeated = !given.empty() && text.compare(0, given.size(), given) == 0 ? given.size() : 0;
    given = text;
    const line l{text, state.open_clock, state.cleared, repeated, state.open_ns};
    state.cleared = false;
    for (listener* each : listeners) each->line_written(l);
}

void close_open_row(bool without_mark) {
    give(state.open_row, without_mark);
    state.open_row = -1;
}

bool in_window(int column, int row) {
    return state.has_window && column >= state.left && column <= state.right && row >= state.top &&
           row <= state.bottom;
}

}  // namespace

void add_listener(listener* l) {
    if (l && std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
}

void remove_listener(listener* l) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), l), listeners.end());
}

void set_window(int left, int top, int right, int bottom) {
    close_open_row(true);
    state.left = clamp(left, 0, columns - 1);
    state.right = clamp(right, 0, columns - 1);
    state.top = clamp(top, 0, rows - 1);
    state.bottom = clamp(bottom, 0, rows - 1);
    state.has_window =
        left <= right && top <= bottom && right >= 0 && left < columns && bottom >= 0 && top < rows;
    // What was given of a row was read between the old window's edges.
    for (std::string& g : state.given) g.clear();
    state.cleared = true;
}

void set_clock_reader(int (*minutes)()) { state.clock_reader = minutes; }

int game_clock() { return state.clock_reader ? state.clock_reader() : -1; }

void glyph_written(int column, int row, unsigned code, int colour) {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return;
    state.empty_polls = 0;
    // A glyph in colour 0 shows nothing.
    const uint8_t shown = (colour & 3) == 0 ? uint8_t(' ') : uint8_t(code);
    if (in_window(column, row)) {
        const uint8_t before = state.cells[row][column];
        const bool rubs_out_mark =
            before == pause_mark && row == state.last_row && column == state.last_column;
        if (row != state.open_row) {
            close_open_row(false);
            state.open_row = row;
            state.open_clock_read = false;
        } else if (shown == ' ' && before != ' ' && column == state.left && !rubs_out_mark) {
            // A clear of the window begins on the row being written (over a
            // typed answer): what the row showed is given first.
            give(row, false);
        }
        // A clear begins at the window's top-left cell: a new text follows.
        if (shown == ' ' && column == state.left && row == state.top && !rubs_out_mark) state.cleared = true;
        state.last_column = column;
        state.last_row = row;
        state.last_code = shown;
        state.last_echoed = state.key_read;
        if (shown != ' ' && !state.open_clock_read) {
            state.open_clock = state.clock_reader ? state.clock_reader() : -1;
            state.open_clock_read = true;
            state.open_ns = machine::now_ns();
        }
    }
    state.key_read = false;
    state.cells[row][column] = shown;
}

void scrolled(int top, int left, int bottom, int right) {
    state.empty_polls = 0;
    top = clamp(top, 0, rows - 1);
    bottom = clamp(bottom, 0, rows - 1);
    left = clamp(left, 0, columns - 1);
    right = clamp(right, 0, columns - 1);
    if (top > bottom || left > right) return;
    // A pause mark in the window's last cell wraps and scrolls before the
    // text goes on in that same cell: the row is not done with yet.
    const bool mark_wrapped = state.last_code == pause_mark && state.last_row == state.open_row &&
                              state.open_row > top && state.open_row <= bottom;
    if (mark_wrapped) {
        --state.open_row;
        --state.last_row;
    } else {
        close_open_row(false);
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            state.cells[row][column] = row < bottom ? state.cells[row + 1][column] : uint8_t(' ');
        if (row < bottom)
            state.given[row] = state.given[row + 1];
        else
            state.given[row].clear();
    }
}

void screen_mode_set() {
    close_open_row(true);
    blank_screen();
    state.cleared = true;
}

void key_polled(bool nothing_pending) {
    if (!nothing_pending) {
        state.empty_polls = 0;
        state.key_read = true;
        return;
    }
    // The game waits for a key: a row it has just written is there to read,
    // unless the player is typing on it (it is given once the answer is done).
    // Counted no further than that: a game left for weeks polls past any count.
    if (state.empty_polls > 2) return;
    if (++state.empty_polls == 2 && state.open_row >= 0 && state.given[state.open_row].empty() &&
        !state.last_echoed)
        give(state.open_row, false);
}

void clock_read() { state.empty_polls = 0; }

void finish() { close_open_row(true); }

void reset() {
    state.has_window = false;
    state.left = state.top = 0;
    state.right = state.bottom = -1;
    state.clock_reader = nullptr;
    state.empty_polls = 0;
    state.key_read = false;
    state.cleared = true;
    blank_screen();
}

}  // namespace text_lines
