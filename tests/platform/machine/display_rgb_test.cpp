// SPDX-License-Identifier: GPL-2.0-or-later
// The colours the screen shows: CGA palette 0 and the background register.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/display_rgb.h"
#include "support/display_fixture.h"

namespace {

TEST_F(platform_display, palette_zero_at_normal_intensity_over_the_background) {
    std::vector<uint8_t> rgb(320 * 200 * 3);
    display_rgb::to_rgb(machine::screen_state(), rgb.data());
    EXPECT_EQ(rgb_at(rgb, 0, 1), 0x000000u);
    EXPECT_EQ(rgb_at(rgb, 1, 1), 0x00AA00u);  // green
    EXPECT_EQ(rgb_at(rgb, 2, 1), 0xAA0000u);  // red
    EXPECT_EQ(rgb_at(rgb, 3, 1), 0xAA5500u);  // brown
    EXPECT_EQ(rgb_at(rgb, 1, 0), 0x000000u);  // row 0 is the first bank, still 0
    video_bios::set_background(9);
    display_rgb::to_rgb(machine::screen_state(), rgb.data());
    EXPECT_EQ(rgb_at(rgb, 0, 1), 0x5555FFu);  // light blue, for value 0 only
    EXPECT_EQ(rgb_at(rgb, 319, 199), 0x5555FFu);
    EXPECT_EQ(rgb_at(rgb, 2, 1), 0xAA0000u);
}

TEST_F(platform_display, the_background_register_takes_all_sixteen_colours) {
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) {
        video_bios::set_background(c);
        EXPECT_EQ(display_rgb::shown_colour(machine::screen_state(), 0), expected[c]) << c;
    }
}

}  // namespace
