// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the island's PNG images: colour types, exact colours, opacity.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

#include "content/png_io.h"
#include "error_message.h"
#include "island_sources.h"

namespace {

// Makes tiny PNG files and checks which pixel values read_bit_png and read_colour_png return, or
// which message they refuse a file with. write_png hands raw samples straight to libpng, so a test
// can choose grey levels and opacity that the island's images may not have. The samples must fill
// w * h pixels of the given format. The scratch island serves only as a place for the files, and
// the last test takes both image types through their writers and back.
void write_png(const std::string& path, int w, int h, png_uint_32 format,
               const std::vector<uint8_t>& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = format;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
}

}  // namespace

TEST(content_png_images, grey_and_rgba_files_read_by_their_colours) {
    island_sources scratch;
    std::string grey = scratch.path("grey.png"), rgba = scratch.path("rgba.png");
    write_png(grey, 4, 1, PNG_FORMAT_GRAY, {0, 255, 255, 0});
    // In a bit image black reads as 1 and white as 0.
    EXPECT_EQ(read_bit_png(grey).pixels, (std::vector<uint8_t>{1, 0, 0, 1}));
    // Four bytes a pixel: black, (0, 170, 0), (170, 0, 0) and (170, 85, 0) read as colours 0 to 3.
    write_png(rgba, 4, 1, PNG_FORMAT_RGBA, {0, 0, 0, 255, 0, 170, 0, 255, 170, 0, 0, 255, 170, 85, 0, 255});
    EXPECT_EQ(read_colour_png(rgba).pixels, (std::vector<uint8_t>{0, 1, 2, 3}));

    write_png(grey, 4, 1, PNG_FORMAT_GRAY, {0, 128, 255, 0});
    EXPECT_NE(content_error_message([&] {
                  read_bit_png(grey);
              }).find("grey.png: pixel (1, 0) is RGB (128, 128, 128)"),
              std::string::npos);
    // The second pixel is plain white with opacity 0, so its colour alone gives no reason to
    // refuse it.
    write_png(rgba, 2, 1, PNG_FORMAT_RGBA, {0, 0, 0, 255, 255, 255, 255, 0});
    EXPECT_NE(
        content_error_message([&] { read_bit_png(rgba); }).find("rgba.png: pixel (1, 0) is transparent"),
        std::string::npos);
    scratch.write("not.png", "GIF89a");
    EXPECT_NE(
        content_error_message([&] { read_colour_png(scratch.path("not.png")); }).find("cannot read as PNG"),
        std::string::npos);
}

TEST(content_png_images, written_images_read_back_unchanged) {
    island_sources scratch;
    colour_image c{3, 2, {0, 1, 2, 3, 2, 1}};
    write_colour_png(scratch.path("c.png"), c);
    EXPECT_EQ(read_colour_png(scratch.path("c.png")).pixels, c.pixels);
    bit_image b{2, 2, {1, 0, 0, 1}};
    write_bit_png(scratch.path("b.png"), b);
    EXPECT_EQ(read_bit_png(scratch.path("b.png")).pixels, b.pixels);
}
