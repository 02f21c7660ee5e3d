// SPDX-License-Identifier: GPL-2.0-or-later
// Texts laid out for the game's 34-column text window, and how many of its
// lines they take.
#pragma once
#include <string>

enum { window_columns = 34, window_lines = 5 };

// Greedy word wrap of a stored text printed from column 0 of the window.
// A word that would cross the right edge, or leave no room for the break
// after it, starts the next line: in a data text (`hash_breaks` false) the
// line is padded with spaces to the edge, so the window's own wrap breaks
// it; in a testimony the space before the word becomes "#", of the same
// length. A word longer than the window, and a line break already in the
// text ("\n", or "#" in a testimony), are left as they are.
std::string laid_out_text(const std::string& stored, bool hash_breaks);

// The window's lines that `shown` takes when printed from the top-left
// corner: the console's wrap, "\n" (and "#" when `hash_breaks`) as a new
// line, the line the cursor is left on counted when it ends there.
int window_lines_taken(const std::string& shown, bool hash_breaks);
