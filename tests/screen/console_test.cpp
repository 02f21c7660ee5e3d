// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the text console: window, wrap, scroll, backspace, accents, numbers, print_at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/machine/machine.h"
#include "screen/console.h"
#include "screen/framebuffer.h"
#include "state/game_state.h"
#include "support/screen_cells.h"
#include "support/screen_fixture.h"

namespace {

using screen_test::cell_bits;
using screen_test::glyph_shapes;

// Each check looks at two things: the cursor kept in text_window and the glyphs actually present
// in screen memory, read back through shapes(). Tests call game_window() themselves, because one
// of them needs the console as it is before a window has been set.
class screen_console : public screen_test::graphics_screen {
protected:
    // The game's window: columns 6 to 39, rows 20 to 24, colour 1.
    void game_window() { console_set_window(6, 20, 39, 24, 1); }
    // Both numbers are absolute screen cells, not offsets in the window: home in the game window
    // is 6, 20.
    void expect_cursor(int column, int row) {
        EXPECT_EQ(text_window.column, column);
        EXPECT_EQ(text_window.row, row);
    }
    // The row is a screen row too. 34 is the full window width, 39 - 6 + 1, so a comparison with a
    // 34-character string covers every cell of the line.
    std::string line(int row) { return shapes().text_at(6, row, 34); }
    // The table is static, so it is built at the first call and then shared by the tests that
    // follow; nothing in it may depend on one test's screen.
    const glyph_shapes& shapes() {
        static glyph_shapes g;
        return g;
    }
};

TEST_F(screen_console, a_thirty_four_character_text_fills_one_line_and_the_next_follows_on) {
    game_window();
    console_print("0123456789012345678901234567890123");
    // The wrap happens as the 34th character is written, not when the next one arrives, so the
    // cursor is already at the start of row 21.
    expect_cursor(6, 21);
    console_print("suite");
    EXPECT_EQ(line(20), "0123456789012345678901234567890123");
    // The sixth cell is included to show that nothing follows the five letters; the cursor stops
    // at 6 + 5 = 11.
    EXPECT_EQ(line(21).substr(0, 6), "suite ");
    expect_cursor(11, 21);
}

TEST_F(screen_console, writing_the_bottom_right_cell_scrolls_at_once) {
    game_window();
    // Four full lines, A to D, fill rows 20 to 23 by wrapping alone and leave the cursor at the
    // start of row 24.
    for (int row = 0; row < 4; ++row) {
        std::string text(34, char('A' + row));
        console_print(text.c_str());
    }
    // One character short of a line: 6 + 33 = 39, so the cursor waits on the last cell and row 20
    // must still hold the A line.
    std::string last(33, 'E');
    console_print(last.c_str());
    expect_cursor(39, 24);
    EXPECT_EQ(line(20), std::string(34, 'A'));
    console_put('F');  // the bottom-right cell
    // The scroll comes with the character itself: the A line is lost, B moves up to row 20, the
    // completed E line to row 23, and the cursor returns to a blank row 24.
    expect_cursor(6, 24);
    EXPECT_EQ(line(20), std::string(34, 'B'));
    EXPECT_EQ(line(23), std::string(33, 'E') + "F");
    EXPECT_EQ(line(24), std::string(34, ' '));
}

TEST_F(screen_console, a_newline_on_the_bottom_line_scrolls_and_leaves_the_outside_alone) {
    // These two cells touch the window's left and top edges, so a scroll that moved one column or
    // one row too many would disturb them.
    print_at("x", 5, 22, 2);  // just left of the window
    print_at("y", 6, 19, 2);  // just above it
    game_window();
    // Row 4 of the window is screen row 24, where a newline has no line below to go to.
    console_move_to(0, 4);
    console_print("bas");
    console_put(10);
    expect_cursor(6, 24);
    EXPECT_EQ(line(23).substr(0, 4), "bas ");
    EXPECT_EQ(line(24), std::string(34, ' '));
    // print_at draws letters with bit 0x80 set, so the expected shape is that of the shifted code.
    EXPECT_TRUE(shapes().shows(5, 22, 'x' | 0x80));
    EXPECT_TRUE(shapes().shows(6, 19, 'y' | 0x80));
}

TEST_F(screen_console, backspace_moves_back_across_lines_but_not_past_the_top_left) {
    game_window();
    console_put(8);
    expect_cursor(6, 20);
    // Two characters take the cursor to column 8; two backspaces bring it home and the third has
    // no effect.
    console_print("ab\b\b\b");
    expect_cursor(6, 20);
    EXPECT_EQ(line(20).substr(0, 3), "ab ");  // nothing erased
    console_move_to(0, 2);
    // From the start of row 22 the cursor goes back to the last column of the row above, and the z
    // drawn next proves that output really lands there.
    console_put(8);
    expect_cursor(39, 21);
    console_put('z');
    EXPECT_EQ(shapes().code_at(39, 21), 'z');
}

TEST_F(screen_console, stored_accent_characters_show_as_accented_letters) {
    game_window();
    console_print("Vous ~tes @ {t{ | c}de");
    // One stored character gives one cell, so the 22 codes line up with the 22 characters of the
    // string: '~' becomes 136, '@' 133, '{' 130, '|' 151 and '}' 138. The other characters keep
    // their own code.
    const uint8_t expected[] = {'V', 'o', 'u', 's', ' ', 136, 't', 'e', 's', ' ', 133,
                                ' ', 130, 't', 130, ' ', 151, ' ', 'c', 138, 'd', 'e'};
    for (int i = 0; i < int(sizeof expected); ++i)
        EXPECT_EQ(shapes().code_at(6 + i, 20), expected[i]) << "cell " << i;
    console_put_raw('@');  // the raw path draws the character itself
    EXPECT_EQ(shapes().code_at(6 + int(sizeof expected), 20), '@');
}

TEST_F(screen_console, a_carriage_return_is_drawn_not_obeyed) {
    game_window();
    console_print("a\rb");
    EXPECT_EQ(shapes().code_at(6, 20), 'a');
    // Code 13 takes up a cell like a letter, hence the cursor at 6 + 3 = 9 on the same row.
    EXPECT_EQ(shapes().code_at(7, 20), 13);
    EXPECT_EQ(shapes().code_at(8, 20), 'b');
    expect_cursor(9, 20);
}

TEST_F(screen_console, numbers_are_printed_in_decimal_through_the_answer_buffer) {
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {319, "319"}, {32767, "32767"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        game_window();
        // The 13 bytes are twelve letters and the terminating zero. With old text in the buffer,
        // "7" compares equal only if the number is written there with its own terminator.
        std::memcpy(answer_buffer, "ANSWERANSWER", 13);
        console_print_number(c.n);
        // One cell more than the digits is compared, so a stray character after the number would
        // fail.
        std::string shown = line(20).substr(0, std::strlen(c.text) + 1);
        EXPECT_EQ(shown, std::string(c.text) + " ");
        EXPECT_STREQ(reinterpret_cast<const char*>(answer_buffer), c.text);
    }
}

// The mark is bit 0x80 on the last character. It is removed before drawing, and what follows it is
// ignored: X and Y never appear.
TEST_F(screen_console, marked_strings_end_at_the_marked_character_or_at_the_end) {
    const uint8_t marked[] = {'A', 'l', 'b', 'e', 'r', 't' | 0x80, 'X', 'Y'};
    const uint8_t first_marked[] = {'Q' | 0x80, 'R', 'S'};
    const uint8_t unterminated[] = {'s', 'a', 'n', 's'};
    // The expected text ends in a blank to show where output stops. The same four letters with
    // length 2 give "sa ", and length 0 gives a blank line.
    const struct {
        const uint8_t* text;
        int length;
        const char* shown;
    } cases[] = {
        {marked, 8, "Albert "},   {first_marked, 3, "Q "}, {unterminated, 4, "sans "},
        {unterminated, 2, "sa "}, {unterminated, 0, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Setting the window again must also give blank cells: "Q " follows "Albert", whose second
        // letter would otherwise still be there.
        game_window();
        // The second pointer is one past the last character, which is what stops a string without
        // a mark.
        console_print_marked(c.text, c.text + c.length);
        EXPECT_EQ(line(20).substr(0, std::strlen(c.shown)), c.shown);
        // A newline follows the text in every case, even when the range is empty.
        expect_cursor(6, 21);
        EXPECT_EQ(line(21), std::string(34, ' '));
    }
}

// game_window() is deliberately not called here. Neither the ordinary nor the raw path may leave a
// non-zero byte or move the cursor from 0, 0.
TEST_F(screen_console, before_the_first_window_nothing_printed_stays) {
    console_print("Rien ne reste\nici");
    console_put_raw('#');
    const uint8_t* memory = machine::screen_state().memory;
    for (int i = 0; i < 16384; ++i) ASSERT_EQ(memory[i], 0) << "offset " << i;
    expect_cursor(0, 0);
}

TEST_F(screen_console, print_at_shifts_letters_and_ignores_the_window) {
    game_window();
    console_print("abc");
    print_at("AB1z!", 2, 3, 2);
    // Guards for the checks below: if the shifted and plain letters had the same shape, finding
    // code 193 (65 + 128) would prove nothing.
    ASSERT_NE(shapes().shape[193], shapes().shape[uint8_t('A')]);  // the shift is visible
    ASSERT_NE(shapes().shape[250], shapes().shape[uint8_t('z')]);
    EXPECT_TRUE(shapes().shows(2, 3, 193));
    EXPECT_TRUE(shapes().shows(3, 3, 194));
    EXPECT_EQ(shapes().code_at(4, 3), '1');
    EXPECT_TRUE(shapes().shows(5, 3, 250));
    EXPECT_EQ(shapes().code_at(6, 3), '!');
    int colour = 0;
    cell_bits(2, 3, &colour);
    EXPECT_EQ(colour, 2);
    // Starting from -1 shows that the call fills in both values. This display cursor is separate
    // from the one in text_window: five characters from column 2 leave it at 6.
    int column = -1, row = -1;
    get_display_cursor(column, row);
    EXPECT_EQ(column, 6);  // the last cell written
    EXPECT_EQ(row, 3);
    expect_cursor(9, 20);  // the window's own cursor did not move
}

TEST_F(screen_console, print_at_cursor_after_a_newline_writes_on_the_line_it_ended) {
    game_window();
    console_clear();
    // The newline moves the window cursor to row 21 but leaves the display cursor on row 20, and
    // print_at_cursor writes at the latter.
    console_put(10);
    print_at_cursor("Ici");
    EXPECT_TRUE(shapes().shows(6, 20, 'I' | 0x80));
    ASSERT_NE(shapes().shape['c' | 0x80], shapes().shape[uint8_t('c')]);
    EXPECT_TRUE(shapes().shows(7, 20, 'c' | 0x80));
    int colour = 0;
    cell_bits(6, 20, &colour);
    // print_at_cursor is given no colour; the window's colour 1 is the one used.
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(line(21), std::string(34, ' '));
}

TEST_F(screen_console, clear_blanks_only_the_window_and_homes_both_cursors) {
    print_at("hors", 0, 0, 3);
    game_window();
    console_print("du texte\nsur deux lignes");
    // Changed before the clear, so that the v printed afterwards shows that clearing keeps the
    // current colour.
    console_set_colour(2);
    console_clear();
    for (int row = 20; row <= 24; ++row) EXPECT_EQ(line(row), std::string(34, ' '));
    EXPECT_TRUE(shapes().shows(0, 0, 'h' | 0x80));
    EXPECT_TRUE(shapes().shows(3, 0, 's' | 0x80));
    expect_cursor(6, 20);
    int column = -1, row = -1;
    get_display_cursor(column, row);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 20);
    console_print("v");
    int colour = 0;
    cell_bits(6, 20, &colour);
    EXPECT_EQ(colour, 2);
}

TEST_F(screen_console, move_to_is_relative_to_the_window) {
    game_window();
    // Column first, then row, both counted from the window's corner: 6 + 3 = 9 and 20 + 2 = 22.
    // The display cursor moves along with the window's.
    console_move_to(3, 2);
    expect_cursor(9, 22);
    int column = -1, row = -1;
    get_display_cursor(column, row);
    EXPECT_EQ(column, 9);
    EXPECT_EQ(row, 22);
}

TEST_F(screen_console, graphics_mode_shows_black_with_palette_zero_and_background_changes_no_byte) {
    // A background other than 0 is set first, so the 0 found after entering graphics mode is the
    // result of that call.
    set_background(5);
    print_at("A", 0, 0, 1);
    enter_graphics_mode();
    // A reference to the live state, not a copy: the later checks of background and mode see the
    // new values through it.
    const machine::display& d = machine::screen_state();
    EXPECT_EQ(d.mode, 4);
    EXPECT_EQ(d.background, 0);
    EXPECT_EQ(d.palette, 0);
    // Something must be on the screen for the byte comparison to mean more than zeros against
    // zeros.
    print_at("A", 0, 0, 1);
    uint8_t before[16384];
    std::memcpy(before, d.memory, sizeof before);
    set_background(9);
    EXPECT_EQ(d.background, 9);
    EXPECT_EQ(std::memcmp(before, d.memory, sizeof before), 0);
    enter_text_mode();
    EXPECT_EQ(d.mode, 2);
}

}  // namespace
