// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the font and of reading text back from the screen's cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/machine/font.h"
#include "platform/machine/machine.h"
#include "platform/output/readback.h"
#include "platform/services/video_bios.h"
#include "support/test_backend.h"

namespace {

// Draws through the video services but reads straight from screen memory, so the tests hold the
// drawing, the font and the reading against each other.
class platform_readback : public ::testing::Test {
protected:
    void SetUp() override {
        test_backend::reset();
        // The offsets used below are those of this mode: a cell is eight lines high and two bytes
        // wide, with four pixels to a byte.
        video_bios::set_mode(4);
    }
    void TearDown() override { machine::set_backend(nullptr); }
    static void glyph_at(int column, int row, uint8_t code, int colour) {
        video_bios::set_cursor(column, row);
        video_bios::write_glyph(code, colour);
    }
    static std::string cell(int column, int row) {
        return readback::cell_text(machine::screen_state().memory, column, row);
    }
};

// Every code the game writes: printable ASCII, the accented letters, the
// title letters.
std::vector<int> written_codes() {
    // Gives 151 codes: 94 of ASCII, 5 accented and 52 title letters. The space is left out because
    // its glyph is blank, which the first font test forbids.
    std::vector<int> codes;
    for (int c = 33; c < 127; ++c) codes.push_back(c);
    for (int c : {130, 133, 136, 138, 151}) codes.push_back(c);
    for (int c = 193; c <= 218; ++c) codes.push_back(c);
    for (int c = 225; c <= 250; ++c) codes.push_back(c);
    return codes;
}

TEST(platform_font, every_written_glyph_is_distinct_and_not_blank) {
    std::map<std::string, int> seen;
    for (int code : written_codes()) {
        // The length is given because a glyph may hold rows of 0, which would end a C string
        // early.
        std::string rows(reinterpret_cast<const char*>(font::glyph(static_cast<uint8_t>(code))), 8);
        EXPECT_NE(rows, std::string(8, '\0')) << code;
        // emplace keeps the earlier entry when the shape is already there, so `it` then names the
        // code that this one duplicates.
        auto [it, fresh] = seen.emplace(rows, code);
        EXPECT_TRUE(fresh) << code << " looks like " << it->second;
    }
}

// Codes 1 to 31 and 127 are the PC's graphic shapes, each its own: the
// triangles of 16, 17, 30 and 31 are not the arrows of 26, 27, 24 and 25.
TEST(platform_font, the_low_graphic_shapes_are_each_their_own) {
    std::map<std::string, int> seen;
    for (int code = 1; code < 128; ++code) {
        if (code == 32) continue;  // the space
        std::string rows(reinterpret_cast<const char*>(font::glyph(static_cast<uint8_t>(code))), 8);
        EXPECT_NE(rows, std::string(8, '\0')) << code;
        auto [it, fresh] = seen.emplace(rows, code);
        EXPECT_TRUE(fresh) << code << " looks like " << it->second;
    }
    // A triangle is solid: its widest row is all set.
    for (int code : {16, 17, 30, 31}) {
        // A glyph row is one byte with a bit for each pixel, so counting its set bits gives the
        // row's width. Seven is enough, as a triangle need not fill all eight columns.
        int widest = 0;
        for (int row = 0; row < 8; ++row)
            widest = std::max(widest, __builtin_popcount(font::glyph(static_cast<uint8_t>(code))[row]));
        EXPECT_GE(widest, 7) << code;
    }
}

TEST(platform_font, title_letters_are_their_own_shapes) {
    for (int l = 0; l < 26; ++l) {
        // A title letter's code is its plain letter's plus 128: 193 for 'A' (65), 225 for 'a'
        // (97). The shapes must differ, or reading a cell could not tell the two codes apart,
        // while reads_as maps both to the same letter.
        EXPECT_NE(std::memcmp(font::glyph(static_cast<uint8_t>(193 + l)),
                              font::glyph(static_cast<uint8_t>('A' + l)), 8),
                  0);
        EXPECT_NE(std::memcmp(font::glyph(static_cast<uint8_t>(225 + l)),
                              font::glyph(static_cast<uint8_t>('a' + l)), 8),
                  0);
        EXPECT_EQ(font::reads_as(static_cast<uint8_t>(193 + l)), static_cast<uint32_t>('A' + l));
        EXPECT_EQ(font::reads_as(static_cast<uint8_t>(225 + l)), static_cast<uint32_t>('a' + l));
    }
}

TEST(platform_font, typed_characters_map_to_code_page437) {
    // ASCII keeps its own number. The euro sign is not in code page 437, so it gives -1.
    const struct {
        uint32_t u;
        int code;
    } cases[] = {
        {U'é', 130}, {U'à', 133}, {U'ê', 136}, {U'è', 138}, {U'ù', 151}, {U'A', 'A'}, {U'~', '~'}, {U'€', -1},
    };
    for (const auto& c : cases) EXPECT_EQ(font::from_unicode(c.u), c.code) << c.u;
}

TEST_F(platform_readback, every_written_glyph_reads_back_in_each_colour) {
    for (int colour = 1; colour <= 3; ++colour) {
        for (int code : written_codes()) {
            // The same cell is used each time, so a glyph must wholly replace the one before it:
            // pixels left behind would spoil the reading. Colour 0 is not tried, since it is the
            // background's own.
            glyph_at(7, 3, static_cast<uint8_t>(code), colour);
            ASSERT_EQ(readback::cell_code(machine::screen_state().memory, 7, 3), code)
                << "code " << code << " colour " << colour;
        }
    }
}

TEST_F(platform_readback, cells_read_as_their_characters) {
    // Several codes may give one text: 0 and the space both read as a space, and title letters
    // read as plain ones. The code itself is recovered by cell_code, not by this text.
    const struct {
        uint8_t code;
        const char* text;
    } cases[] = {
        {'A', "A"}, {130, "é"}, {133, "à"}, {136, "ê"}, {138, "è"}, {151, "ù"},
        {193, "A"}, {225, "a"}, {218, "Z"}, {' ', " "}, {0, " "},   {13, "♪"},
    };
    for (const auto& c : cases) {
        glyph_at(0, 0, c.code, 2);
        EXPECT_EQ(cell(0, 0), c.text) << int(c.code);
    }
}

TEST_F(platform_readback, unrecognised_cells_read_as_a_question_mark) {
    glyph_at(2, 2, 'A', 1);
    machine::screen_state().memory[(17 / 2) * 80 + 8192 + 4] ^= 0x40;  // one pixel more
    EXPECT_EQ(cell(2, 2), "?");
    // Two colours in one cell are no glyph either.
    glyph_at(3, 3, 219, 1);
    machine::screen_state().memory[(24 / 2) * 80 + 6] = 0xAA;
    EXPECT_EQ(cell(3, 3), "?");
}

TEST_F(platform_readback, the_screen_reads_as_twenty_five_lines_of_forty) {
    const char* word = "Caf\x82 ";
    for (int i = 0; word[i]; ++i) glyph_at(36 + i, 24, static_cast<uint8_t>(word[i]), 3);
    std::string text = test_backend::screen_text();
    std::string blank(40, ' ');
    std::string expected;
    for (int row = 0; row < 24; ++row) expected += blank + "\n";
    // The text is UTF-8, where the é takes two bytes but fills one cell: 36 blanks and 4 letters
    // make the 40 columns.
    expected += std::string(36, ' ') + "Café\n";
    EXPECT_EQ(text, expected);
    // A single line comes without the newline that ends each line of the whole text.
    EXPECT_EQ(test_backend::screen_line(24), std::string(36, ' ') + "Café");
}

}  // namespace
