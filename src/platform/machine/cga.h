// SPDX-License-Identifier: GPL-2.0-or-later
// The layout of CGA video memory: 16 KB, the even pixel rows (and text cell
// lines) in the first 8 KB bank, the odd ones in the second, 80 bytes each.
#pragma once

namespace cga {

constexpr int memory_size = 16384;
constexpr int bank_size = 8192;
constexpr int bytes_per_row = 80;

// Where row y (0 to 199) starts in video memory.
constexpr int row_offset(int y) { return (y / 2) * bytes_per_row + (y % 2) * bank_size; }

}  // namespace cga
