// SPDX-License-Identifier: GPL-2.0-or-later
// The PNG snapshot: the screen as shown, and the file it could not write.
#include <gtest/gtest.h>

#include <png.h>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/output/snapshot.h"
#include "support/display_fixture.h"
#include "support/scratch_dir.h"

namespace {

// Writes the machine's screen to a PNG and decodes it with libpng, checking the size, the colour
// type and two pixels. The second test names a directory that does not exist and expects false,
// with an error made of the full file path and the system's reason.
TEST_F(platform_display, the_png_is_the_screen_as_shown) {
    const scratch_dir scratch{"png"};
    const std::string dir = scratch.path.string();
    std::string error;
    ASSERT_TRUE(write_snapshot(machine::screen_state(), dir, "s", error)) << error;

    std::FILE* f = std::fopen((dir + "/s.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a decoding error by jumping back here with a non-zero value, so a damaged
    // file fails this assertion.
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, f);
    png_read_info(png, info);
    ASSERT_EQ(png_get_image_width(png, info), 320u);
    ASSERT_EQ(png_get_image_height(png, info), 200u);
    ASSERT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
    std::vector<uint8_t> row(320 * 3);
    // Rows come only in file order, so row 0 has to be read to reach row 1; the second read
    // overwrites the first.
    png_read_row(png, row.data(), nullptr);  // row 0
    png_read_row(png, row.data(), nullptr);  // row 1
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    EXPECT_EQ(rgb_at(row, 1, 0), 0x00AA00u);
    EXPECT_EQ(rgb_at(row, 3, 0), 0xAA5500u);
}

TEST_F(platform_display, a_snapshot_into_a_missing_directory_says_which_file) {
    std::string error;
    EXPECT_FALSE(write_snapshot(machine::screen_state(), "/nonexistent/dir", "s", error));
    EXPECT_EQ(error, "/nonexistent/dir/s.png: cannot be written (No such file or directory)");
}

}  // namespace
