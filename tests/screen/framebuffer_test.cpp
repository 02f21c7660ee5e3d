// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the framebuffer: CGA layout, pixels and bytes off the screen, lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "platform/machine/machine.h"
#include "platform/services/power_on.h"
#include "screen/console.h"
#include "screen/framebuffer.h"

namespace {

using point = std::pair<int, int>;  // x, screen row

// Direct access to the 16384 screen bytes, going round the functions under test. Tests use it to
// fill the screen with a pattern and to find stray writes that get_pixel would not show.
uint8_t* memory() { return machine::screen_state().memory; }

// Every pixel of the screen that is not colour 0.
std::set<point> lit_pixels() {
    // Goes through get_pixel, so it sees only the 320 by 200 displayed pixels. Being a set, the
    // result does not depend on drawing order and can be compared whole, which catches extra
    // pixels as well as missing ones.
    std::set<point> lit;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (get_pixel(x, y) != 0) lit.insert({x, y});
    return lit;
}

// A y-up point as a screen point.
point up(int x, int yu) { return {x, 199 - yu}; }

class screen_framebuffer : public ::testing::Test {
protected:
    void SetUp() override {
        // Power-on comes first, so that every test enters graphics mode from the same machine
        // state.
        services::power_on();
        enter_graphics_mode();
    }
};

// The offset is the byte holding the pixel and the shift is how far its two colour bits are moved
// left in that byte. The leftmost of four pixels has the highest bits: 6 - 2 * (x % 4).
struct layout_case {
    int x, y, offset, shift;
};

TEST_F(screen_framebuffer, pixels_lie_in_the_interleaved_layout) {
    // Even rows start at 0 and odd rows at 8192, with 80 bytes a row in each half. Pixel 100,77 is
    // therefore in byte 8192 + 38 * 80 + 25 = 11257, and since 100 is a multiple of 4 its shift is
    // 6.
    const layout_case cases[] = {
        {0, 0, 0, 6},           {1, 0, 0, 4},
        {3, 0, 0, 0},           {4, 0, 1, 6},
        {0, 1, 8192, 6},        {0, 2, 80, 6},
        {319, 199, 0x3F3F, 0},  {319, 198, 0x1F3F, 0},
        {5, 10, 5 * 80 + 1, 4}, {100, 77, 8192 + 38 * 80 + 25, 6},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        EXPECT_EQ(pixel_offset(c.x, c.y), c.offset);
        // Cleared for each case so that the loop below can demand zero in every byte but one.
        // Colour 3 sets both bits of the pixel, so a wrong shift cannot go unnoticed.
        std::memset(memory(), 0, 16384);
        set_pixel(c.x, c.y, 3);
        for (int i = 0; i < 16384; ++i)
            ASSERT_EQ(memory()[i], i == c.offset ? uint8_t(3 << c.shift) : 0) << "offset " << i;
        EXPECT_EQ(get_pixel(c.x, c.y), 3);
    }
}

TEST_F(screen_framebuffer, set_pixel_keeps_the_other_pixels_of_its_byte) {
    // The four pixels share one byte and are set out of order, each with neighbours already in
    // place.
    set_pixel(4, 10, 1);
    set_pixel(6, 10, 3);
    set_pixel(7, 10, 1);
    set_pixel(5, 10, 2);
    EXPECT_EQ(get_pixel(4, 10), 1);
    EXPECT_EQ(get_pixel(5, 10), 2);
    EXPECT_EQ(get_pixel(6, 10), 3);
    EXPECT_EQ(get_pixel(7, 10), 1);
    // Colour 0 must clear the old bits rather than be merged into them: 01 10 11 01 becomes 01 00
    // 11 01, which is 0x4D.
    set_pixel(5, 10, 0);
    EXPECT_EQ(screen_read_byte(pixel_offset(4, 10)), 0x40 | 0x0C | 0x01);
}

TEST_F(screen_framebuffer, bytes_are_read_and_written_whole) {
    // Offset 80 is row 2 and not row 1, because odd rows lie in the other half of the memory.
    screen_write_byte(80, 0xE4);  // row 2, pixels 0..3 colours 3 2 1 0
    EXPECT_EQ(screen_read_byte(80), 0xE4);
    EXPECT_EQ(get_pixel(0, 2), 3);
    EXPECT_EQ(get_pixel(1, 2), 2);
    EXPECT_EQ(get_pixel(2, 2), 1);
    EXPECT_EQ(get_pixel(3, 2), 0);
}

TEST_F(screen_framebuffer, nothing_off_the_screen_is_read_or_written) {
    // With all bits set, a stray read would return 3 instead of 0, and the stray writes of 0 below
    // would leave a visible hole.
    std::memset(memory(), 0xFF, 16384);
    // Several of these would fall on real bytes if only the offset were checked: x = 320 on row 0
    // works out as byte 80, the start of row 2. Each coordinate needs its own limit.
    const point outside[] = {{-3, 50}, {-2, 50}, {-1, 50}, {-1, 0},    {320, 0}, {323, 199},
                             {0, -1},  {10, -4}, {0, 200}, {319, 203}, {-1, -1}, {400, 400}};
    for (const point& p : outside) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.first << "," << p.second);
        EXPECT_EQ(get_pixel(p.first, p.second), 0);
        set_pixel(p.first, p.second, 0);
    }
    // The valid offsets are 0 to 16383, so these are the nearest ones outside on either side.
    EXPECT_EQ(screen_read_byte(-1), 0);
    EXPECT_EQ(screen_read_byte(16384), 0);
    screen_write_byte(-1, 0);
    screen_write_byte(16384, 0);
    screen_write_byte(1 << 20, 0);
    for (int i = 0; i < 16384; ++i) ASSERT_EQ(memory()[i], 0xFF) << "offset " << i;
}

TEST_F(screen_framebuffer, clear_screen_memory_zeroes_the_undisplayed_bytes_too) {
    // The 200 rows use only 8000 of the 8192 bytes in each half; the remaining 192 have to be
    // cleared as well.
    std::memset(memory(), 0x5A, 16384);
    clear_screen_memory();
    for (int i = 0; i < 16384; ++i) ASSERT_EQ(memory()[i], 0) << "offset " << i;
}

// The endpoints count y upwards from the bottom while the rectangle uses screen rows from the top,
// so row = 199 - yu: height 45 is row 154, and heights 1 to 42 are rows 198 to 157.
struct straight_case {
    int x1, yu1, x2, yu2;
    int x_from, x_to, row_from, row_to;  // the rectangle the line must fill
};

// Horizontal and vertical lines differ from sloped ones in drawing their last point: 160 to 308 is
// 308 - 160 + 1 = 149 pixels. The direction must not matter, and equal endpoints still give one
// pixel.
TEST_F(screen_framebuffer, straight_lines_include_both_endpoints) {
    const straight_case cases[] = {
        {160, 45, 308, 45, 160, 308, 154, 154},                                 // 149 pixels of row 154
        {308, 45, 160, 45, 160, 308, 154, 154}, {3, 1, 3, 42, 3, 3, 157, 198},  // 42 pixels of column 3
        {3, 42, 3, 1, 3, 3, 157, 198},          {7, 9, 7, 9, 7, 7, 190, 190},   // a single point
    };
    for (const straight_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.yu1 << " to " << c.x2 << "," << c.yu2);
        clear_screen_memory();
        draw_line(c.x1, c.yu1, c.x2, c.yu2, 2);
        std::set<point> expected;
        for (int x = c.x_from; x <= c.x_to; ++x)
            for (int y = c.row_from; y <= c.row_to; ++y) expected.insert({x, y});
        EXPECT_EQ(lit_pixels(), expected);
        EXPECT_EQ(get_pixel(c.x_from, c.row_from), 2);
    }
}

// x1 must be smaller than x2 in each case, because the test takes x2 - x1 as a length without its
// absolute value.
struct sloped_case {
    int x1, yu1, x2, yu2;
};

TEST_F(screen_framebuffer, sloped_lines_leave_the_far_end_open) {
    const sloped_case cases[] = {
        {26, 172, 32, 178},  // diagonal: 6 pixels
        {26, 172, 31, 180},  // steep, rising
        {26, 172, 40, 168},  // shallow, falling
        {100, 50, 101, 60},  // nearly vertical
        {100, 50, 160, 49},  // nearly horizontal
        {0, 0, 319, 199},    // corner to corner
    };
    for (const sloped_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.yu1 << " to " << c.x2 << "," << c.yu2);
        int dx = c.x2 - c.x1, dy = std::abs(c.yu2 - c.yu1);
        clear_screen_memory();
        draw_line(c.x1, c.yu1, c.x2, c.yu2, 1);
        std::set<point> forward = lit_pixels();
        // The count is the longer of the two distances, without the extra one of a closed line:
        // 26,172 to 31,180 has distances 5 and 8 and so 8 pixels.
        EXPECT_EQ(int(forward.size()), std::max(dx, dy));
        EXPECT_TRUE(forward.count(up(c.x1, c.yu1)));
        EXPECT_FALSE(forward.count(up(c.x2, c.yu2)));
        // One pixel per step along the longer axis, the other coordinate
        // moving by at most one per step towards the far end.
        std::map<int, int> cross;  // step -> the other coordinate (y-up or x)
        for (const point& p : forward) {
            int yu = 199 - p.second;
            // Steps are counted from the first point along the longer axis. The exact diagonal
            // goes with the steep lines and is measured along y.
            int step = dx > dy ? p.first - c.x1 : std::abs(yu - c.yu1);
            // The insertion fails if the step is already present, that is, if the line has two
            // pixels at one step.
            EXPECT_TRUE(cross.emplace(step, dx > dy ? yu : p.first).second) << "step " << step;
        }
        // For shallow lines the other coordinate is y, which may fall; for the rest it is x, which
        // grows in these cases. Multiplying by this sign lets one test of 0 or 1 serve both.
        int toward = dx > dy ? (c.yu2 > c.yu1 ? 1 : -1) : 1;
        for (auto it = cross.begin(); std::next(it) != cross.end(); ++it) {
            EXPECT_EQ(std::next(it)->first, it->first + 1);
            int move = (std::next(it)->second - it->second) * toward;
            EXPECT_TRUE(move == 0 || move == 1) << "at step " << it->first;
        }
        // Given the other way round, the same pixels.
        clear_screen_memory();
        // The open end therefore does not depend on the argument order: in these cases it is the
        // right-hand point both times.
        draw_line(c.x2, c.yu2, c.x1, c.yu1, 1);
        EXPECT_EQ(lit_pixels(), forward);
    }
}

TEST_F(screen_framebuffer, redrawing_a_line_recolours_exactly_its_pixels) {
    draw_line(26, 27, 31, 35, 2);
    std::set<point> first = lit_pixels();
    // The screen is not cleared between the calls, so the new colour has to replace the old bits.
    // Drawing in colour 0 is then a full erase of the same line.
    draw_line(26, 27, 31, 35, 1);
    EXPECT_EQ(lit_pixels(), first);
    for (const point& p : first) EXPECT_EQ(get_pixel(p.first, p.second), 1);
    draw_line(26, 27, 31, 35, 0);
    EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(screen_framebuffer, lines_past_the_edge_draw_only_their_on_screen_pixels) {
    std::memset(memory(), 0, 16384);
    draw_line(-5, 10, 5, 10, 3);       // horizontal, starting left of the screen
    draw_line(318, -3, 318, 2, 3);     // vertical, below the bottom row
    draw_line(300, 190, 330, 220, 3);  // sloped, out past the top-right corner
    std::set<point> expected;
    for (int x = 0; x <= 5; ++x) expected.insert(up(x, 10));
    for (int yu = 0; yu <= 2; ++yu) expected.insert(up(318, yu));
    // The line rises one pixel per column, so it leaves the screen above height 199: i runs from 0
    // to 9, ending at 309,199.
    for (int i = 0; i < 10; ++i) expected.insert(up(300 + i, 190 + i));
    EXPECT_EQ(lit_pixels(), expected);
    // lit_pixels() cannot see the undisplayed bytes. A pixel at 318 just below the bottom row
    // would be row 200, which works out as byte 8000 + 79 = 0x1F8F, inside this first range.
    for (int i = 0x1F40; i < 0x2000; ++i) ASSERT_EQ(memory()[i], 0);
    for (int i = 0x3F40; i < 0x4000; ++i) ASSERT_EQ(memory()[i], 0);
}

}  // namespace
