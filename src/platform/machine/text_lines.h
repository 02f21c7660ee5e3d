// SPDX-License-Identifier: GPL-2.0-or-later
// The texts the game writes into its text window, as lines: assembled from
// the glyphs the video BIOS draws in the window's cells, for the transcript
// and the read-aloud. Nothing here costs reference time or changes what the
// game sees.
#pragma once
#include <cstdint>
#include <string>

namespace text_lines {

// One row of the window as the screen shows it, given once the game is done
// with it: the writing moved to another row, the window scrolled or was
// cleared or changed, the screen mode was set, the run ended, or the game
// waits for a key with the row freshly written. A row the game writes on
// after that (a typed answer after its prompt) is given again, whole, once
// it is done with.
struct line {
    std::string text;       // UTF-8, accented letters as shown, outer blanks left out
    int clock = -1;         // the game clock (minutes since midnight) when its text began; -1 before the day
    bool new_text = false;  // the first line since the window was cleared (or set up)
    size_t repeated = 0;    // bytes at its start given before as this row (a prompt before its answer)
    int64_t began_ns = -1;  // the reference time its first glyph was written
};

struct listener {
    virtual ~listener() = default;
    virtual void line_written(const line& l) = 0;
};
void add_listener(listener* l);
void remove_listener(listener* l);

// What the game tells (through the window_text service).
void set_window(int left, int top, int right, int bottom);
void set_clock_reader(int (*minutes)());
// The game clock now (minutes since midnight), -1 before the day.
int game_clock();

// What the services see.
void glyph_written(int column, int row, unsigned code, int colour);
void scrolled(int top, int left, int bottom, int right);
void screen_mode_set();
void key_polled(bool nothing_pending);
void clock_read();

// The end of the run: the row still being written is given.
void finish();

// Power-on: no window, no clock, a blank screen; listeners stay.
void reset();

}  // namespace text_lines
