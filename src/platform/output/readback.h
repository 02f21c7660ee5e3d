// SPDX-License-Identifier: GPL-2.0-or-later
// Reading text back from the screen's character cells.
#pragma once
#include <cstdint>
#include <string>

namespace readback {

// The code whose glyph the cell (column 0-39, row 0-24) shows, in any one of
// colours 1 to 3: 32 for a blank cell, -1 when no glyph matches.
int cell_code(const uint8_t* memory, int column, int row);

// The cell as UTF-8: accented letters as themselves, title letters as their
// plain letters, a blank cell as a space, an unrecognised one as "?".
std::string cell_text(const uint8_t* memory, int column, int row);

// 25 lines of 40 cells, each line ending in a newline.
std::string screen_text(const uint8_t* memory);

}  // namespace readback
