// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the video BIOS and video memory services over the machine model.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/font.h"
#include "platform/machine/machine.h"
#include "platform/output/readback.h"
#include "platform/services/power_on.h"
#include "platform/services/video_bios.h"
#include "platform/services/video_memory.h"
#include "support/test_backend.h"

namespace {

const uint8_t* memory() { return machine::screen_state().memory; }

// Four pixels share a byte, the leftmost in the top two bits. Even rows fill the first 8 KB and
// odd rows the second, 80 bytes each. Pixel (9, 9) is in byte 4 * 80 + 8192 + 2 = 8514, shifted
// right by 4.
int pixel(int x, int y) {
    int o = (y / 2) * 80 + (y % 2) * 8192 + x / 4;
    return memory()[o] >> (6 - 2 * (x % 4)) & 3;
}

class platform_video_bios : public ::testing::Test {
protected:
    // Sets mode 4 before each test, which is why a trace taken later already begins with one
    // "video-mode 4".
    void SetUp() override {
        test_backend::reset();
        video_bios::set_mode(4);
    }
    void TearDown() override { machine::set_backend(nullptr); }
};

TEST_F(platform_video_bios, mode_four_clears_the_whole_memory_and_is_traced) {
    // Byte 0x3FFF lies past the last displayed one, 0x3F3F, so a clear that covered just the
    // visible rows would leave it behind.
    machine::screen_state().memory[0x3FFF] = 0xAA;  // an undisplayed byte
    machine::screen_state().memory[5] = 1;
    video_bios::set_mode(4);
    for (int i = 0; i < 16384; ++i) ASSERT_EQ(memory()[i], 0) << i;
    video_bios::set_background(9);
    video_bios::set_palette(0);
    EXPECT_EQ(test_backend::trace_events(),
              (std::vector<std::string>{"video-mode 4", "video-mode 4", "background 9", "palette 0"}));
    EXPECT_EQ(machine::screen_state().background, 9);
}

// Cell (1, 1) covers pixels 8 to 15 both ways, which is bytes 2 and 3 of its eight rows.
TEST_F(platform_video_bios, a_glyph_fills_its_cell_in_the_colour_and_blanks_the_rest) {
    // A cell full of colour 3 first: the glyph must replace every pixel.
    for (int y = 8; y < 16; ++y)
        for (int b = 0; b < 2; ++b)
            machine::screen_state().memory[(y / 2) * 80 + (y % 2) * 8192 + 2 + b] = 0xFF;
    video_bios::set_cursor(1, 1);
    video_bios::write_glyph('A', 2);
    const uint8_t* g = font::glyph('A');
    // The top bit of a glyph row is its leftmost pixel. Clear bits must read 0, not the 3 put
    // there before, so the glyph is stored over the cell and not merged into it.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixel(8 + x, 8 + y), (g[y] & (0x80 >> x)) ? 2 : 0) << x << "," << y;
    int column = -1, row = -1;
    video_bios::get_cursor(column, row);
    EXPECT_EQ(column, 1);  // the cursor does not move
    EXPECT_EQ(row, 1);
    // Neighbouring cells are untouched.
    EXPECT_EQ(pixel(7, 8), 0);
    // Pixels 7 and 16 are the nearest ones on either side of the cell.
    EXPECT_EQ(pixel(16, 8), 0);
}

TEST_F(platform_video_bios, glyphs_off_the_screen_are_ignored) {
    // Without a bounds check these would land inside the memory: column 40 of row 0 is byte 80,
    // the start of pixel row 2, and row 25 starts at byte 8000, in the undisplayed gap. Hence the
    // scan of all 16384 bytes.
    const int cells[][2] = {{40, 0}, {-1, 3}, {0, 25}, {5, -1}, {1000, 1000}};
    for (const auto& c : cells) {
        video_bios::set_cursor(c[0], c[1]);
        video_bios::write_glyph(219, 3);  // the full block
    }
    for (int i = 0; i < 16384; ++i) ASSERT_EQ(memory()[i], 0) << i;
}

TEST_F(platform_video_bios, the_bottom_right_cell_is_the_last_displayed_byte) {
    video_bios::set_cursor(39, 24);
    video_bios::write_glyph(219, 3);
    // Row 199 is odd: 99 * 80 + 8192 + 79 = 16191, which is 0x3F3F.
    EXPECT_EQ(memory()[0x3F3F], 0xFF);  // row 199, the rightmost byte
    EXPECT_EQ(memory()[0x3F40], 0);
}

TEST_F(platform_video_bios, scroll_moves_the_window_up_one_cell_row_and_blanks_its_bottom) {
    for (int row = 20; row <= 24; ++row) {
        video_bios::set_cursor(6, row);
        video_bios::write_glyph(static_cast<uint8_t>('a' + row - 20), 1);
        video_bios::set_cursor(5, row);  // outside the window
        video_bios::write_glyph('#', 2);
    }
    // The arguments are top, left, bottom and right, with both ends included. Rows 20 to 24 hold a
    // to e, so b moves to row 20, e to row 23, and row 24 is blanked.
    video_bios::scroll_up(20, 6, 24, 39);
    EXPECT_EQ(readback::cell_code(memory(), 6, 20), 'b');
    EXPECT_EQ(readback::cell_code(memory(), 6, 23), 'e');
    EXPECT_EQ(readback::cell_code(memory(), 6, 24), ' ');
    for (int row = 20; row <= 24; ++row) EXPECT_EQ(readback::cell_code(memory(), 5, row), '#');
}

TEST_F(platform_video_bios, a_scroll_reaching_off_the_screen_is_clipped) {
    video_bios::set_cursor(0, 24);
    video_bios::write_glyph('z', 3);
    // Clipped to rows 23 and 24 and columns 0 to 39, this is a two-row scroll, so z moves up one
    // row.
    video_bios::scroll_up(23, -5, 30, 60);
    EXPECT_EQ(readback::cell_code(memory(), 0, 23), 'z');
    EXPECT_EQ(readback::cell_code(memory(), 0, 24), ' ');
    // Bytes 8000 to 8191 lie between the even rows and the odd ones; a scroll that went on to row
    // 25 would touch them.
    for (int i = 0x1F40; i < 0x2000; ++i) ASSERT_EQ(memory()[i], 0);
}

// Offsets run from 0 to 16383. Outside them a write is dropped and a read gives 0; nothing wraps
// round, as the last byte keeping 0x12 shows.
TEST_F(platform_video_bios, video_memory_outside_the_sixteen_kilobytes) {
    video_memory::write(-1, 0xFF);
    video_memory::write(16384, 0xFF);
    video_memory::write(16383, 0x12);
    EXPECT_EQ(video_memory::read(-1), 0);
    EXPECT_EQ(video_memory::read(16384), 0);
    EXPECT_EQ(video_memory::read(16383), 0x12);
    // Reading a byte moves the machine's clock by the cost of one video byte, so the time is taken
    // just before and just after.
    int64_t before = machine::now_ns();
    video_memory::read(0);
    EXPECT_EQ(machine::now_ns() - before, machine::cost_ns(machine::cost::video_byte));
}

}  // namespace
