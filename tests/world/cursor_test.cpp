// SPDX-License-Identifier: GPL-2.0-or-later
// The map cursor over saved bytes, the zoom panel and the idle blink.
#include <gtest/gtest.h>

#include "support/world_island.h"

using world_test::day_start;
using world_cursor = world_test::day_start;

namespace {

// A terrain where neighbouring pixels differ, so that any byte put back
// wrongly shows.
void patterned_terrain() {
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) set_pixel(x, y, (x * 7 + y * 3 + x / 5) % 4);
}

class world_cursor_at : public day_start, public ::testing::WithParamInterface<int> {};

TEST_P(world_cursor_at, draw_then_restore_leaves_the_screen_byte_identical) {
    const int x = GetParam();  // every phase of x + 1 within a byte
    patterned_terrain();
    const std::vector<uint8_t> before = video();
    for (int mode = 0; mode < 4; ++mode) {
        for (int colour = 0; colour < 4; ++colour) {
            draw_cursor(x, 40, mode, colour);
            restore_cursor(x, 40);
            ASSERT_EQ(video(), before) << "mode " << mode << " colour " << colour;
        }
    }
}

TEST_P(world_cursor_at, restore_also_undoes_the_idle_blink) {
    const int x = GetParam();
    patterned_terrain();
    at(x, 40);
    const std::vector<uint8_t> before = video();
    draw_cursor(x, 40, on_foot, 0);
    for (int i = 0; i < 41 * 3; ++i) idle_blink();  // three toggles: pixel now 1
    ASSERT_EQ(get_pixel(x, 40), 1);
    restore_cursor(x, 40);
    EXPECT_EQ(video(), before);
}

TEST_P(world_cursor_at, arrow_tip_stands_below_right_of_the_player_in_every_shift) {
    const int x = GetParam();
    paint(0, 0, 319, 199, 1);
    draw_cursor(x, 40, on_foot, 3);
    EXPECT_EQ(get_pixel(x, 40), 1) << "the player's own pixel is never covered";
    // Rows 0 and 9 of the arrow: C000 and 0060.
    EXPECT_EQ(get_pixel(x + 1, 41), 3);
    EXPECT_EQ(get_pixel(x + 2, 41), 3);
    EXPECT_EQ(get_pixel(x + 3, 41), 1);
    EXPECT_EQ(get_pixel(x + 10, 50), 3);
    EXPECT_EQ(get_pixel(x + 11, 50), 3);
    EXPECT_EQ(get_pixel(x + 12, 50), 1);
    EXPECT_EQ(get_pixel(x + 1, 51), 1) << "ten rows only";
    // The boat's row 6 (83FF) reaches its sixteenth pixel, into the fifth
    // byte when (x + 1) mod 4 is 3.
    restore_cursor(x, 40);
    draw_cursor(x, 40, by_boat, 2);
    EXPECT_EQ(get_pixel(x + 16, 47), 2);
    EXPECT_EQ(get_pixel(x + 17, 47), 1);
}

// Each of the four shifts of a sprite draws the same sixteen-pixel-wide
// image below and right of the player: the shifts differ only in where the
// bytes begin, and the fifth byte of each row holds only what the shift
// carried into it.
TEST_F(world_cursor, every_shift_draws_the_same_image_beside_the_player) {
    for (int mode = 0; mode < 4; ++mode) {
        std::vector<std::pair<int, int>> first;  // (dx, dy) drawn at x = 99
        for (int x = 99; x <= 102; ++x) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " x " + std::to_string(x));
            clear_screen_memory();
            draw_cursor(x, 40, mode, 3);
            std::vector<std::pair<int, int>> drawn;
            for (int dy = -2; dy <= 14; ++dy)
                for (int dx = -4; dx <= 24; ++dx)
                    if (get_pixel(x + dx, 40 + dy) == 3) drawn.push_back({dx, dy});
            ASSERT_FALSE(drawn.empty());
            for (const auto& [dx, dy] : drawn) {
                EXPECT_GE(dx, 1);
                EXPECT_LE(dx, 16);
                EXPECT_GE(dy, 1);
                EXPECT_LE(dy, 10);
            }
            if (x == 99)
                first = drawn;
            else
                EXPECT_EQ(drawn, first);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(phases, world_cursor_at, ::testing::Values(99, 100, 101, 102),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "x_" + std::to_string(i.param);
                         });

TEST_F(world_cursor, cursor_in_colour_0_is_invisible_on_road_and_visible_on_land) {
    const std::vector<uint8_t> road = video();
    draw_cursor(50, 50, on_foot, 0);
    EXPECT_EQ(video(), road);
    restore_cursor(50, 50);

    paint(40, 40, 80, 80, 1);
    const std::vector<uint8_t> land = video();
    draw_cursor(50, 50, on_foot, 0);
    EXPECT_NE(video(), land);
    EXPECT_EQ(get_pixel(51, 51), 0);
}

TEST_F(world_cursor, cursor_at_the_screen_edge_is_clipped) {
    // At the bottom right, an unclipped sprite would run into the next row's
    // first bytes and into the unused gaps after each bank.
    patterned_terrain();
    const std::vector<uint8_t> before = video();
    draw_cursor(317, 195, on_foot, 2);
    const std::vector<uint8_t> drawn = video();
    for (int row = 196; row < 200; ++row)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(get_pixel(x, row), (x * 7 + row * 3 + x / 5) % 4);
    for (int offset = 8000; offset < 8192; ++offset) {
        EXPECT_EQ(drawn[offset], before[offset]);
        EXPECT_EQ(drawn[8192 + offset], before[8192 + offset]);
    }
    EXPECT_NE(drawn, before) << "what is on the screen is still drawn";
    restore_cursor(317, 195);
    EXPECT_EQ(video(), before);
}

TEST_F(world_cursor, zoom_doubles_the_seven_by_seven_pixels_around_the_player) {
    paint(24, 103, 39, 116, 3);
    for (int y = 44; y <= 56; ++y)
        for (int x = 94; x <= 106; ++x) set_pixel(x, y, (x + 2 * y) % 4);
    update_zoom(100, 50);
    for (int row = 103; row <= 116; ++row) {
        for (int x = 24; x <= 37; ++x) {
            const int sx = 97 + (x - 24) / 2, sy = 47 + (row - 103) / 2;
            ASSERT_EQ(get_pixel(x, row), (sx + 2 * sy) % 4) << x << "," << row;
        }
        EXPECT_EQ(get_pixel(38, row), 0);
        EXPECT_EQ(get_pixel(39, row), 0);
    }
    EXPECT_EQ(get_pixel(24, 102), 0);
    EXPECT_EQ(get_pixel(24, 117), 0);
    EXPECT_EQ(get_pixel(23, 110), 0);
    EXPECT_EQ(get_pixel(40, 110), 0);
}

TEST_F(world_cursor, idle_blink_toggles_the_players_pixel_every_41st_empty_poll) {
    paint(10, 10, 10, 10, 3);
    at(10, 10);
    struct {
        int polls, colour;
    } steps[] = {{40, 3}, {1, 1}, {40, 1}, {1, 0}, {41, 1}};
    int total = 0;
    for (auto s : steps) {
        for (int i = 0; i < s.polls; ++i) idle_blink();
        total += s.polls;
        EXPECT_EQ(get_pixel(10, 10), s.colour) << "after " << total << " polls";
    }
}

}  // namespace
