// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of what the screen shows: CGA colours, palette 0, the background, the PNG snapshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/headless/snapshot.h"
#include "platform/machine/display_rgb.h"
#include "platform/machine/machine.h"
#include "platform/services/video_bios.h"
#include "support/scratch_dir.h"
#include "support/test_backend.h"

namespace {

// Checks the way from video memory and the colour settings to what is seen, as an RGB buffer, as a
// single colour and as a PNG read back with libpng. The machine is shared state, so the fixture
// sets it up before each test in mode 4 with palette 0 and one byte of pixels, and takes the
// backend away afterwards. The tests then change only the background, if anything, and convert
// again.
class platform_display : public ::testing::Test {
protected:
    void SetUp() override {
        test_backend::reset();
        video_bios::set_mode(4);
        video_bios::set_palette(0);
        // Row 1 (odd: the second bank), pixels 0-3 in colours 0, 1, 2, 3.
        machine::screen_state().memory[8192] = 0x1B;
    }
    void TearDown() override { machine::set_backend(nullptr); }
    static uint32_t rgb_at(const std::vector<uint8_t>& rgb, int x, int y) {
        // Three bytes a pixel, red first, in rows of 320: x 1, y 1 is at (320 + 1) * 3 = 963.
        const uint8_t* p = &rgb[(y * 320 + x) * 3];
        return uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
    }
};

TEST_F(platform_display, palette_zero_at_normal_intensity_over_the_background) {
    std::vector<uint8_t> rgb(320 * 200 * 3);
    display_rgb::to_rgb(machine::screen_state(), rgb.data());
    // 0x1B is 00 01 10 11 in binary, two bits a pixel from the left, so the first four pixels of
    // row 1 hold 0 to 3.
    EXPECT_EQ(rgb_at(rgb, 0, 1), 0x000000u);
    EXPECT_EQ(rgb_at(rgb, 1, 1), 0x00AA00u);   // green
    EXPECT_EQ(rgb_at(rgb, 2, 1), 0xAA0000u);   // red
    EXPECT_EQ(rgb_at(rgb, 3, 1), 0xAA5500u);   // brown
    EXPECT_EQ(rgb_at(rgb, 1, 0), 0x000000u);   // row 0 is the first bank, still 0
    video_bios::set_background(9);
    display_rgb::to_rgb(machine::screen_state(), rgb.data());
    EXPECT_EQ(rgb_at(rgb, 0, 1), 0x5555FFu);   // light blue, for value 0 only
    // The last pixel of the frame, at bytes 191997 to 191999 of the buffer.
    EXPECT_EQ(rgb_at(rgb, 319, 199), 0x5555FFu);
    EXPECT_EQ(rgb_at(rgb, 2, 1), 0xAA0000u);
}

TEST_F(platform_display, the_background_register_takes_all_sixteen_colours) {
    // Bit 0 adds blue, bit 1 green, bit 2 red, and bit 3 raises every part by 0x55: 9 is 8 + 1, so
    // 0x5555FF. Colour 6 breaks the pattern, being brown, 0xAA5500, and not 0xAAAA00.
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) {
        video_bios::set_background(c);
        EXPECT_EQ(display_rgb::shown_colour(machine::screen_state(), 0), expected[c]) << c;
    }
}

TEST_F(platform_display, the_png_is_the_screen_as_shown) {
    const scratch_dir scratch{"png"};
    const std::string dir = scratch.path.string();
    std::string error;
    ASSERT_TRUE(write_snapshot(machine::screen_state(), dir, "s", error)) << error;

    std::FILE* f = std::fopen((dir + "/s.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports an error by jumping back here with a value other
    // than 0, which fails the test. It must be set before the first read.
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, f);
    png_read_info(png, info);
    ASSERT_EQ(png_get_image_width(png, info), 320u);
    ASSERT_EQ(png_get_image_height(png, info), 200u);
    ASSERT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
    std::vector<uint8_t> row(320 * 3);
    png_read_row(png, row.data(), nullptr);   // row 0
    png_read_row(png, row.data(), nullptr);   // row 1
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    // The buffer holds one row and the second read replaced the first, so y is 0 here though this
    // is row 1 of the picture.
    EXPECT_EQ(rgb_at(row, 1, 0), 0x00AA00u);
    EXPECT_EQ(rgb_at(row, 3, 0), 0xAA5500u);
}

TEST_F(platform_display, a_snapshot_into_a_missing_directory_says_which_file) {
    std::string error;
    EXPECT_FALSE(write_snapshot(machine::screen_state(), "/nonexistent/dir", "s", error));
    EXPECT_EQ(error, "/nonexistent/dir/s.png: cannot be written (No such file or directory)");
}

}  // namespace
