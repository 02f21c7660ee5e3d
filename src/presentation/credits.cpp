// SPDX-License-Identifier: GPL-2.0-or-later
// The title-and-credits screen and the prologue.
#include "presentation/presentation.h"

#include "data/puzzle.h"
#include "screen/console.h"
#include "texts/texts.h"

namespace {

// Draws two fixed pages by handing each string to print_at with its own row, so nothing here
// wraps, scrolls or moves the console's logical cursor.
constexpr int text_column = 2;

}  // namespace

void show_credits() {
    print_at("        ZAMBRELO", text_column, 2, 2);
    print_at("         _______________ ", text_column, 3, 2);
    static const int credit_rows[6] = {7, 9, 11, 12, 14, 16};
    for (int i = 0; i < 6; ++i) print_at(puzzle->credit_lines[i], text_column, credit_rows[i], 3);
    for (int i = 0; i < 4; ++i) print_at(puzzle->notice_lines[i], text_column, 20 + i, 1);
}

void show_prologue() {
    static const int rows[12] = {3, 7, 8, 9, 11, 12, 13, 15, 16, 17, 18, 21};
    // The gaps in rows leave blank lines, such as 4 to 6 below the heading.
    for (int i = 0; i < 12; ++i) print_at(texts->prologue[i], text_column, rows[i], i == 0 ? 2 : 3);
}
