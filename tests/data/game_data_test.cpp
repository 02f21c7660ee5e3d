// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the game data file: sections, time slots, the place grid, malformed files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "platform/machine/machine.h"
#include "screen/console.h"
#include "state/game_state.h"
#include "support/screen_files.h"
#include "support/screen_keys.h"

namespace {

using bytes = std::vector<uint8_t>;
using screen_test::scratch_directory;

// Stores v low byte first, growing b with zeros if the two bytes don't fit: 0x1234 becomes 0x34,
// 0x12. Values above 65535 lose their upper bits.
void put_u16(bytes& b, size_t at, int v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = uint8_t(v & 0xFF);
    b[at + 1] = uint8_t(v >> 8);
}

// A small data.bin: header, section table, one sighting and its end record,
// then the five sections at known places.
struct data_file {
    bytes b;
    // Positions from the start of the file, as game_state holds them; the table stores them less
    // 7.
    size_t texts, figures, index, figure_texts, grid;

    // Appends the sections in order, noting b.size() before each one. The table is filled in last
    // because the positions are not known until then.
    data_file() {
        // 7 header bytes, then five two-byte offsets at 7 to 16, then six zeros; the sighting
        // record starts at 23.
        b.assign(23, 0);
        std::memcpy(b.data(), "ZAMBDAT", 7);  // header, not read
        bytes record = {0x81, 100, 120, 96, 100, 4, 12, 0};
        b.insert(b.end(), record.begin(), record.end());
        bytes end = {0, 0, 0, 0, 0, 0, 0, 0};
        b.insert(b.end(), end.begin(), end.end());
        texts = b.size();
        const char text[] = "Une plage";
        // The terminating zero is left out; the last letter gets its high bit set instead, so 'e'
        // (0x65) is stored as 0xE5.
        b.insert(b.end(), text, text + sizeof text - 1);
        b.back() |= 0x80;
        figures = b.size();
        b.resize(b.size() + 36 * 160, 0x11);
        index = b.size();
        b.resize(b.size() + 36 * 3, 0);
        figure_texts = b.size();
        b.push_back('A' | 0x80);
        grid = b.size();
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 18; ++c) {
                // A cell is two bytes, and its low five bits hold its running number modulo 32.
                // Row 12, cell 17 is number 233, stored as 0xE9 and expected back as 9.
                b.push_back(uint8_t(0xE0 | ((r * 18 + c) % 32)));  // high bits are not read
                b.push_back(0xFF);
            }
        // Offsets count from byte 7: the texts begin at 39, so 32 is stored.
        put_u16(b, 7, int(texts - 7));
        put_u16(b, 9, int(figures - 7));
        put_u16(b, 11, int(index - 7));
        put_u16(b, 13, int(figure_texts - 7));
        put_u16(b, 15, int(grid - 7));
    }
};

// Fixture for tests that write a data.bin and load it into the global data buffer, then check the
// section positions in game_state. A position of -1 means the section is absent.
class data_game_data : public ::testing::Test {
protected:
    scratch_directory dir;

    void SetUp() override {
        reset_game_state();
        reset_console();
        enter_graphics_mode();
        console_set_window(6, 20, 39, 24, 1);
    }
    void TearDown() override {
        machine::set_backend(nullptr);
        machine::set_start_directory(".");
    }
    void load(const bytes& b) {
        dir.write("roziz/data.bin", b);
        load_game_data();
    }
    // The sighting table has no entry among the five offsets, so callers check it themselves.
    // Point (0, 159) is the grid's very first cell, so -1 there means that no grid was located.
    void expect_no_sections() {
        EXPECT_EQ(game_state.sighting_texts, -1);
        EXPECT_EQ(game_state.figure_section, -1);
        EXPECT_EQ(game_state.figure_text_index, -1);
        EXPECT_EQ(game_state.figure_texts, -1);
        EXPECT_EQ(game_state.place_grid, -1);
        EXPECT_EQ(place_portrait(0, 159), -1);
    }
};

TEST(data_read_u16le, first_byte_is_low) {
    const uint8_t cases[][2] = {{0x34, 0x12}, {0xFF, 0xFF}, {0x00, 0x01}, {0x01, 0x00}};
    const int values[] = {0x1234, 65535, 256, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read_u16le(cases[i]), values[i]);
}

// The values follow hour * 8 + minute / 8, with hours 0 to 9 counted as 12 to 21: 2:30 is 14 * 8 +
// 3 = 115. The eighth slot of an hour has only four minutes, 56 to 59.
TEST(data_time_slot, eight_minutes_each_from_the_dial_hour) {
    const struct {
        int hour, minute, slot;
    } cases[] = {
        {11, 0, 88},  {11, 59, 95}, {0, 0, 96},   {0, 31, 99},  {0, 32, 100},
        {2, 30, 115}, {7, 0, 152},  {6, 59, 151}, {9, 56, 175}, {10, 7, 80},
    };
    for (const auto& c : cases) EXPECT_EQ(time_slot(c.hour, c.minute), c.slot) << c.hour << ":" << c.minute;
}

TEST_F(data_game_data, sections_are_located_from_the_table_at_byte_seven) {
    data_file f;
    load(f.b);
    EXPECT_EQ(data_buffer_fill, int(f.b.size()));
    EXPECT_EQ(std::memcmp(data_buffer, f.b.data(), f.b.size()), 0);
    EXPECT_EQ(game_state.sighting_table, 23);
    EXPECT_EQ(game_state.sighting_texts, int(f.texts));
    EXPECT_EQ(game_state.figure_section, int(f.figures));
    EXPECT_EQ(game_state.figure_text_index, int(f.index));
    EXPECT_EQ(game_state.figure_texts, int(f.figure_texts));
    EXPECT_EQ(game_state.place_grid, int(f.grid));
    EXPECT_EQ(data_buffer[game_state.sighting_table + 1], 100);
    EXPECT_EQ(data_buffer[game_state.figure_texts], 'A' | 0x80);
}

// The row is (159 - y) / 8 and the cell x / 8: for (70, 80) that is 79 / 8 = 9 and 70 / 8 = 8.
TEST_F(data_game_data, the_place_grid_counts_rows_up_from_the_bottom_band) {
    data_file f;
    load(f.b);
    const struct {
        int x, y, row, cell;
    } cases[] = {
        {0, 159, 0, 0}, {7, 152, 0, 0}, {8, 159, 0, 1},    {143, 0, 19, 17}, {0, 0, 19, 0},
        {0, 151, 1, 0}, {70, 80, 9, 8}, {136, 62, 12, 17}, {0, 163, 0, 0},  // truncation toward zero keeps a
                                                                            // row just below in band 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(place_portrait(c.x, c.y), (c.row * 18 + c.cell) % 32);
    }
    // (159 - 170) / 8 truncates to -1, which puts the cell number at -18.
    EXPECT_EQ(place_portrait(0, 170), -1);  // before the grid: no cell
}

TEST_F(data_game_data, a_file_shorter_than_its_table_has_no_sections) {
    // The five offsets end at byte 16, so 17 bytes are needed. Length 12 still holds two whole
    // offsets and 16 lacks just the last byte, yet nothing may be located in either case.
    const size_t lengths[] = {0, 5, 12, 16};
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        data_file f;
        f.b.resize(length);
        load(f.b);
        EXPECT_EQ(data_buffer_fill, int(length));
        EXPECT_EQ(game_state.sighting_table, -1);
        expect_no_sections();
    }
}

TEST_F(data_game_data, offsets_outside_the_loaded_bytes_are_absent) {
    data_file f;
    put_u16(f.b, 9, 0xFFFF);                // figures far past the end
    // Adding the 7 back gives the file size itself, one past the last loaded byte, which already
    // counts as outside.
    put_u16(f.b, 15, int(f.b.size() - 7));  // grid exactly at the end
    load(f.b);
    // Each offset is judged on its own, so bad ones don't take a good section with them.
    EXPECT_EQ(game_state.sighting_texts, int(f.texts));
    EXPECT_EQ(game_state.figure_section, -1);
    EXPECT_EQ(game_state.place_grid, -1);
    EXPECT_EQ(place_portrait(0, 159), -1);
}

// A section's offset counts from the table's own start, so 0 there is the
// lowest a section can lie: over the table itself, a damaged file but loaded
// bytes, located as any other.
TEST_F(data_game_data, a_section_may_start_at_the_table_itself) {
    data_file f;
    put_u16(f.b, 13, 0);
    load(f.b);
    EXPECT_EQ(game_state.figure_texts, 7);
    EXPECT_EQ(game_state.figure_section, int(f.figures));
}

TEST_F(data_game_data, a_truncated_grid_gives_only_its_loaded_cells) {
    data_file f;
    // 36 bytes are the 18 cells of row 0; the other 3 hold cell 18 and the first byte of cell 19.
    // That byte is enough to read 19 at (8, 151), while cell 20 at (16, 151) is gone.
    f.b.resize(f.grid + 36 + 3);  // row 0 and the first cells of row 1
    load(f.b);
    EXPECT_EQ(place_portrait(136, 159), 17);
    EXPECT_EQ(place_portrait(8, 151), 19);
    EXPECT_EQ(place_portrait(16, 151), -1);
    EXPECT_EQ(place_portrait(0, 0), -1);
}

TEST_F(data_game_data, a_file_longer_than_the_buffer_is_read_up_to_its_size) {
    data_file f;
    // Padding goes after the grid, so the sections keep their places and only the tail is cut off.
    f.b.resize(data_buffer_size + 500, 0x77);
    load(f.b);
    EXPECT_EQ(data_buffer_fill, data_buffer_size);
    EXPECT_EQ(game_state.place_grid, int(f.grid));
    EXPECT_EQ(data_buffer[data_buffer_size - 1], 0x77);
}

TEST_F(data_game_data, a_missing_file_leaves_no_game_data) {
    data_file f;
    // A good load comes first, so the checks below prove that the failed one clears the old
    // positions rather than finding them never set.
    load(f.b);
    std::filesystem::remove(dir.root / "roziz" / "data.bin");
    screen_test::key_typist typist;
    // The failed load waits on the disk message until a space arrives; without this key run_with
    // would reach its limit.
    typist.key(0.5, ' ');
    ASSERT_TRUE(screen_test::run_with(typist, 10, [] { load_game_data(); }));
    EXPECT_EQ(data_buffer_fill, 0);
    EXPECT_EQ(game_state.sighting_table, -1);
    expect_no_sections();
}

}  // namespace
