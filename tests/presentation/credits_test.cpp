// SPDX-License-Identifier: GPL-2.0-or-later
// The title-and-credits screen and the prologue: what stands on which row.
#include <gtest/gtest.h>

#include "data/puzzle.h"
#include "support/frame_island.h"

namespace {

// Both screens are drawn by calling their functions directly, then read back twice: as text by
// screen_line and as colours by get_pixel.
struct presentation_credits : frame_test::small_island {
    void SetUp() override {
        small_island::SetUp();
        // The tests call show_credits and show_prologue without game_main, so the fixture enters
        // graphics mode itself before a test draws or reads pixels.
        enter_graphics_mode();
    }
    // A row read back: from column 2, in its colour.
    static void expect_row(int row, const std::string& text, int colour) {
        SCOPED_TRACE("row " + std::to_string(row));
        const std::string line = test_backend::screen_line(row);
        // Only the start of the line is compared; what follows the text on the same row is not
        // checked.
        EXPECT_EQ(line.substr(0, 2 + text.size()), "  " + text);
        // The first non-blank character picks the cell whose colour is read: eight leading blanks
        // before ZAMBRELO give column 2 + 8 = 10. The text must therefore hold at least one such
        // character.
        const size_t first = text.find_first_not_of(' ');
        EXPECT_EQ(cell_colour(2 + int(first), row), colour);
    }
    static int cell_colour(int column, int row) {
        int colour = 0;
        // The last non-zero pixel of the 8 by 8 cell decides, which suits a character drawn in one
        // colour; an empty cell gives 0.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (int c = get_pixel(column * 8 + x, row * 8 + y)) colour = c;
        return colour;
    }
};

TEST_F(presentation_credits, the_credits_stand_in_their_rows_and_colours) {
    show_credits();
    expect_row(2, "        ZAMBRELO", 2);
    expect_row(3, "         _______________", 2);
    // Together with rows 2, 3 and 20 to 23 these make twelve written rows; the thirteen blank ones
    // below complete the 25.
    const int rows[6] = {7, 9, 11, 12, 14, 16};
    for (int i = 0; i < 6; ++i) expect_row(rows[i], puzzle->credit_lines[i], 3);
    for (int i = 0; i < 4; ++i) expect_row(20 + i, puzzle->notice_lines[i], 1);
    // Nothing else is written.
    for (int row : {0, 1, 4, 5, 6, 8, 10, 13, 15, 17, 18, 19, 24})
        EXPECT_EQ(test_backend::screen_line(row), std::string(40, ' ')) << "row " << row;
}

TEST_F(presentation_credits, the_credit_lines_keep_the_layout_of_role_colon_name) {
    for (const char* line : puzzle->credit_lines) {
        const std::string l = line;
        SCOPED_TRACE(l);
        EXPECT_LE(l.size(), 38u);  // from column 2, within the screen
        // A colon at 15 and a blank at 16 put the name at 17, where a line without a role has to
        // start.
        if (l.find(':') != std::string::npos)
            EXPECT_EQ(l.find(':'), 15u);
        else
            EXPECT_EQ(l.find_first_not_of(' '), 17u);  // the second name, under the first
    }
    for (const char* line : puzzle->notice_lines) EXPECT_LE(std::string(line).size(), 33u);
}

// Rows 8, 11, 12, 15, 16 and 17 are neither compared nor required to be blank.
TEST_F(presentation_credits, the_prologue_stands_in_its_rows) {
    show_prologue();
    expect_row(3, "            PROLOGUE", 2);
    expect_row(7, "UN MEURTRE A ETE COMMIS A ROZIZ !", 3);
    expect_row(9, "FIN LIMIER, ON A FAIT APPEL A VOUS.", 3);
    expect_row(13, "L'AFFAIRE NE FAIT QUE COMMENCER !", 3);
    expect_row(18, "HEURES. TOUT DEVRA ETRE ELUCIDE.", 3);
    expect_row(21, "               BONNE CHANCE !", 3);
    for (int row : {0, 1, 2, 4, 5, 6, 10, 14, 19, 20, 22, 23, 24})
        EXPECT_EQ(test_backend::screen_line(row), std::string(40, ' ')) << "row " << row;
}

}  // namespace
