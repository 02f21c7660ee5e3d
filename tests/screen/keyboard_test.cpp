// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the keyboard: key kinds, input codes, typed lines, upper-casing, delays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/machine/machine.h"
#include "platform/services/keys.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "state/game_state.h"
#include "support/screen_cells.h"
#include "support/screen_fixture.h"
#include "support/screen_keys.h"

namespace {

using screen_test::key_typist;
using screen_test::run_with;

// Keys reach these tests in two ways: pushed straight into the machine's queue for the polling
// functions, or delivered at set times by a key_typist while read_line is running. Results are
// read from answer_buffer, from the echoed glyphs and from the window cursor.
class screen_keyboard : public screen_test::graphics_screen {
protected:
    void SetUp() override {
        // The base class prepares the screen and must run before the window is set on it.
        graphics_screen::SetUp();
        console_set_window(6, 20, 39, 24, 1);
    }
    // Removes the machine's backend after the test, so that none is carried over into the next
    // one.
    void TearDown() override { machine::set_backend(nullptr); }
    const screen_test::glyph_shapes& shapes() {
        static screen_test::glyph_shapes g;
        return g;
    }
    // Types the keys, runs read_line into answer_buffer; false on time-out.
    bool typed_line(key_typist& typist) {
        // read_line blocks until its line is complete, so it runs under a limit of 30; without
        // one, a line that never ended would hang the whole run.
        return run_with(typist, 30, [] { read_line(answer_buffer); });
    }
    // Reads up to the first zero byte, so a correct answer also shows that read_line terminated
    // its text.
    std::string answer() { return reinterpret_cast<const char*>(answer_buffer); }
};

TEST_F(screen_keyboard, poll_key_tells_the_kind_of_key) {
    // A value poll_key would not give here, so that the 0 checked below must have been written by
    // the call.
    uint16_t key = 99;
    EXPECT_EQ(poll_key(key), no_key);
    EXPECT_EQ(key, 0);
    machine::push_char('m');
    machine::push_extended(keys::up);
    machine::push_char(130);
    EXPECT_EQ(poll_key(key), ordinary_key);
    EXPECT_EQ(key, 'm');
    // The kind is reported apart from the value. Character 130 is ordinary although it is above
    // 127, and extended 72 would otherwise look like the letter H.
    EXPECT_EQ(poll_key(key), extended_key);
    EXPECT_EQ(key, 72);
    EXPECT_EQ(poll_key(key), ordinary_key);
    EXPECT_EQ(key, 130);
    EXPECT_EQ(poll_key(key), no_key);
}

// The typed value is a scan code when extended is set and a character otherwise.
struct code_case {
    bool extended;
    uint8_t typed;
    int code;
    uint16_t key;  // the key value given back
};

// The key value alone does not identify the key: a typed 'm' comes back as 'M', which is 77, and
// so does the extended key for east. Only the input code separates them, code_other against
// code_east.
TEST_F(screen_keyboard, every_key_gives_its_input_code) {
    const code_case cases[] = {
        {false, '8', code_north, '8'}, {false, '9', code_north_east, '9'},
        {false, '6', code_east, '6'},  {false, '3', code_south_east, '3'},
        {false, '2', code_south, '2'}, {false, '1', code_south_west, '1'},
        {false, '4', code_west, '4'},  {false, '7', code_north_west, '7'},
        {true, 72, code_north, 72},    {true, 73, code_north_east, 73},
        {true, 77, code_east, 77},     {true, 81, code_south_east, 81},
        {true, 80, code_south, 80},    {true, 79, code_south_west, 79},
        {true, 75, code_west, 75},     {true, 71, code_north_west, 71},
        {false, 13, code_act, 13},     {false, 32, code_act, 32},
        {false, 'm', code_other, 'M'}, {false, 'a', code_other, 'A'},
        {false, 'z', code_other, 'Z'}, {false, 'Q', code_other, 'Q'},
        {false, '!', code_other, '!'}, {false, 27, code_other, 27},
        {false, '5', code_other, '5'}, {false, '0', code_other, '0'},
        {false, '{', code_other, '{'}, {false, 130, code_other, 130},
        {false, 225, code_other, 225}, {false, 8, code_other, 8},
        {true, 76, code_nothing, 76},  // the keypad centre
        {true, 59, code_nothing, 59},  // F1
        {true, 68, code_nothing, 68},  // F10
        {true, 82, code_nothing, 82},  // Insert
    };
    for (const code_case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.extended ? "scan " : "char ") << int(c.typed));
        ASSERT_TRUE(machine::push_key(c.extended, c.typed));
        uint16_t key = 0;
        EXPECT_EQ(read_input_code(key), c.code);
        EXPECT_EQ(key, c.key);
        // One call takes exactly one key from the queue, also when the key has no meaning.
        EXPECT_EQ(machine::pending_keys(), 0);
    }
    uint16_t key = 5;
    // An empty queue gives the same code as an unused extended key; the difference is in the key
    // value, 0 here against 59 for F1.
    EXPECT_EQ(read_input_code(key), code_nothing);
    EXPECT_EQ(key, 0);
}

TEST_F(screen_keyboard, flush_and_drain_discard_every_pending_key) {
    // Both functions must pass the same checks, with ordinary and extended keys mixed in the
    // queue.
    for (auto discard : {flush_keys, drain_keys}) {
        machine::push_char('a');
        machine::push_extended(keys::up);
        machine::push_char('b');
        discard();
        EXPECT_EQ(machine::pending_keys(), 0);
        uint16_t key;
        EXPECT_EQ(poll_key(key), no_key);
    }
}

TEST_F(screen_keyboard, read_line_ends_on_enter_with_a_newline) {
    key_typist typist;
    typist.text(0.1, "Albert");
    typist.key(0.2, keys::enter);
    ASSERT_TRUE(typed_line(typist));
    EXPECT_EQ(answer(), "Albert");
    EXPECT_EQ(shapes().text_at(6, 20, 7), "Albert ");
    // Enter is not stored in the answer but is echoed as a newline, which brings the cursor to the
    // start of row 21.
    EXPECT_EQ(text_window.column, 6);
    EXPECT_EQ(text_window.row, 21);
}

TEST_F(screen_keyboard, read_line_of_nothing_gives_the_empty_string) {
    // Old text in the buffer, so that an empty answer can only come from read_line writing the
    // terminator.
    std::strcpy(reinterpret_cast<char*>(answer_buffer), "OLD");
    key_typist typist;
    typist.key(0.1, keys::backspace);  // backspace on the empty line: nothing
    typist.key(0.2, keys::enter);
    ASSERT_TRUE(typed_line(typist));
    EXPECT_EQ(answer(), "");
    EXPECT_EQ(shapes().text_at(6, 20, 3), "   ");
    EXPECT_EQ(text_window.row, 21);
}

TEST_F(screen_keyboard, read_line_is_complete_at_the_twentieth_character) {
    key_typist typist;
    typist.text(0.1, "ABCDEFGHIJKLMNOPQRSTU");  // 21 characters
    typist.key(0.5, keys::enter);
    ASSERT_TRUE(typed_line(typist));
    EXPECT_EQ(answer(), "ABCDEFGHIJKLMNOPQRST");
    // The line ends by itself at twenty characters, without Enter: the cursor stands at 6 + 20 =
    // 26 on the same row.
    EXPECT_EQ(text_window.column, 26);  // no newline echoed
    EXPECT_EQ(text_window.row, 20);
    // The keys after the 20th are left for the next reader.
    ASSERT_TRUE(run_with(typist, 2, [] { machine::spend(int64_t(1e9)); }));
    // The run just above only lets time pass so that the typist can deliver its remaining keys.
    // The U is then the first one waiting, and the Enter has not been taken in its place.
    uint16_t key = 0;
    EXPECT_EQ(poll_key(key), ordinary_key);
    EXPECT_EQ(key, 'U');
}

TEST_F(screen_keyboard, read_line_leaves_a_key_after_the_twentieth_pending) {
    key_typist typist;
    typist.text(0.1, "12345678901234567890");
    // An Enter typed from habit after a full line is not swallowed. It stays queued as 13, and a
    // caller that reads keys next will receive it.
    typist.key(0.1, keys::enter);
    ASSERT_TRUE(typed_line(typist));
    EXPECT_EQ(answer(), "12345678901234567890");
    ASSERT_TRUE(run_with(typist, 2, [] { machine::spend(int64_t(1e9)); }));
    uint16_t key = 0;
    EXPECT_EQ(poll_key(key), ordinary_key);
    EXPECT_EQ(key, 13);
}

TEST_F(screen_keyboard, read_line_backspace_rubs_out_the_last_character) {
    key_typist typist;
    typist.text(0.1, "ABX");
    typist.key(0.2, keys::backspace);
    typist.text(0.3, "C");
    typist.key(0.4, keys::enter);
    ASSERT_TRUE(typed_line(typist));
    EXPECT_EQ(answer(), "ABC");
    // The C takes the cell of the erased X, so both the stored text and the echo lose the
    // character.
    EXPECT_EQ(shapes().text_at(6, 20, 4), "ABC ");
}

TEST_F(screen_keyboard, read_line_backspace_rubs_out_across_the_start_of_a_line) {
    // ABCD fills row 0 and wraps the cursor to row 1, so rubbing out the D means going back over
    // the line start to column 3 and blanking that cell.
    console_set_window(0, 0, 3, 2, 1);  // four cells wide
    key_typist typist;
    typist.text(0.1, "ABCD");
    typist.key(0.2, keys::backspace);
    typist.key(0.3, keys::enter);
    ASSERT_TRUE(typed_line(typist));
    EXPECT_EQ(answer(), "ABC");
    EXPECT_EQ(shapes().text_at(0, 0, 4), "ABC ");
    EXPECT_EQ(text_window.row, 1);  // the newline ended the first line again
    EXPECT_EQ(text_window.column, 0);
}

TEST_F(screen_keyboard, read_line_ignores_controls_extended_and_high_codes) {
    key_typist typist;
    typist.key(0.1, keys::tab);
    typist.key(0.1, keys::escape);
    typist.extended(0.1, keys::up);
    typist.extended(0.1, keys::left);
    typist.key(0.1, 130);  // a national é
    typist.key(0.1, 127);
    // Code 10 is a control like the others here and does not end the line; only Enter, 13, does.
    typist.key(0.1, 10);
    // console_print would turn several of these into accented letters. The echo must show the
    // characters themselves, and the buffer must keep them unchanged.
    typist.text(0.2, "@{|}~");
    typist.key(0.3, keys::enter);
    ASSERT_TRUE(typed_line(typist));
    EXPECT_EQ(answer(), "@{|}~");
    EXPECT_EQ(shapes().text_at(6, 20, 6), "@{|}~ ");  // echoed as typed
}

TEST_F(screen_keyboard, read_line_waits_while_no_key_comes) {
    key_typist typist;
    // Nothing is ever typed, so the time-out is the expected result: read_line must not return
    // with an empty line by itself.
    EXPECT_FALSE(run_with(typist, 2, [] { read_line(answer_buffer); }));
}

TEST_F(screen_keyboard, upper_case_changes_only_the_letters_a_to_z) {
    // The backquote and '{' are the codes just outside a to z. The byte 0xFA is 'z' with bit 0x80
    // set, which a conversion ignoring the high bit would wrongly change.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"albert", "ALBERT"},
        {"Ab cD", "AB CD"},
        {"09!@{|}~`[", "09!@{|}~`["},
        {"\x82\xe1\xfa z", "\x82\xe1\xfa Z"},
        {"", ""},
    };
    for (const auto& c : cases) {
        uint8_t text[32];
        // upper_case works in place, so each literal is first copied into a writable buffer.
        std::strcpy(reinterpret_cast<char*>(text), c.in);
        upper_case(text);
        EXPECT_STREQ(reinterpret_cast<char*>(text), c.out);
    }
}

TEST_F(screen_keyboard, delay_tenths_lasts_about_its_count) {
    const int cases[] = {1, 2, 10, 30};
    for (int n : cases) {
        SCOPED_TRACE(n);
        int64_t start = machine::now_ns();
        delay_tenths(n);
        // Nanoseconds divided by 1e8 are tenths of a second. One 55 ms tick is 0.55 tenths, which
        // gives the margin of 0.56: a delay of 10 may last from 8.44 to 10.56 tenths.
        double tenths = double(machine::now_ns() - start) / 1e8;
        // Between n - 1 and n tenths, give or take one 55 ms clock tick.
        EXPECT_GE(tenths, n - 1 - 0.56);
        EXPECT_LE(tenths, n + 0.56);
    }
    int64_t start = machine::now_ns();
    delay_tenths(0);
    EXPECT_EQ(machine::now_ns(), start);  // the clock is not even read
}

}  // namespace
