// SPDX-License-Identifier: GPL-2.0-or-later
// PNG images through libpng's simplified interface.
#include "content/png_io.h"

#include <png.h>

#include "content/file_io.h"

#include <cstring>
#include <vector>

// Converts between PNG files and images of one byte per pixel, going through a packed RGB buffer
// both ways. Reading decodes the file, refuses oversized or transparent pictures, and then turns
// each pixel into a colour number or a bit by exact match. Writing runs the other way, building
// the RGB buffer and encoding it in memory before any file is written. This table serves both
// directions, so a colour image that is written reads back with the same numbers. Pixel i lies at
// column i % width and row i / width, and failures are thrown as content_error.
const unsigned char screen_rgb[4][3] = {{0, 0, 0}, {0, 170, 0}, {170, 0, 0}, {170, 85, 0}};

namespace {

// Rows follow each other without padding, three bytes per pixel. While read_rgb is decoding, the
// buffer holds four.
struct rgb_pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Far above any picture the game shows, and small enough to decode at once.
constexpr png_uint_32 largest_side = 1024;

rgb_pixels read_rgb(const std::string& path) {
    // libpng reads from this buffer until the decoding is finished, so it must stay alive and
    // unchanged up to then.
    bytes file = read_file_bytes(path);
    png_image image;
    // libpng requires the structure to be zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        throw content_error(path + ": cannot read as PNG: " + image.message);
    // The header's size is checked before any pixel is decoded.
    if (image.width > largest_side || image.height > largest_side) {
        // Once the header has been read, libpng holds state of its own for the image. Leaving
        // before the pixels are decoded would leak it without this call.
        png_image_free(&image);
        throw content_error(path + ": " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " pixels; no picture of the game is larger than " + std::to_string(largest_side) +
                            " x " + std::to_string(largest_side));
    }
    // Makes libpng convert every colour type to four 8-bit channels. Alpha is asked for so that it
    // can be checked: without it, libpng would blend transparent pixels away and they could pass
    // unnoticed.
    image.format = PNG_FORMAT_RGBA;
    rgb_pixels out;
    out.width = int(image.width);
    out.height = int(image.height);
    // The size macro depends on the format, so the format has to be set first. With sides of at
    // most 1024 this is at most 1024 x 1024 x 4 = 4,194,304 bytes.
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        throw content_error(path + ": cannot read as PNG: " + message);
    }
    // Drop the alpha channel; a pixel that is not opaque has no colour the game can show.
    for (size_t i = 0; i < size_t(out.width) * out.height; ++i) {
        // Tested before this pixel's bytes are moved. In a picture 32 wide, i = 70 is reported as
        // pixel (6, 2).
        if (out.rgb[4 * i + 3] != 255)
            throw content_error(path + ": pixel (" + std::to_string(i % out.width) + ", " +
                                std::to_string(i / out.width) +
                                ") is transparent; every pixel must be opaque");
        // Packing in place works because i rises and the target never lies past the source: pixel
        // 5 moves from bytes 20-22 to 15-17, over bytes that were already read.
        for (int c = 0; c < 3; ++c) out.rgb[3 * i + c] = out.rgb[4 * i + c];
    }
    // Cuts the tail left by the packing, so the length is again three bytes per pixel.
    out.rgb.resize(size_t(out.width) * out.height * 3);
    return out;
}

std::string pixel_problem(const std::string& path, int x, int y, const unsigned char* p,
                          const char* expected) {
    return path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is RGB (" +
           std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + "), not " +
           expected;
}

bytes png_bytes(const rgb_pixels& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.width);
    image.height = png_uint_32(pixels.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    bytes out;
    // Encodes once without a buffer just to learn the size, then again into one of that size. A
    // row stride of 0 means that the rows are packed.
    if (png_image_write_get_memory_size(image, size, 0, pixels.rgb.data(), 0, nullptr)) {
        out.resize(size);
        if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.rgb.data(), 0, nullptr)) {
            out.resize(size);
            return out;
        }
    }
    // Reached when either of the two encoding passes fails.
    throw content_error(std::string("cannot encode the PNG: ") + image.message);
}

}  // namespace

colour_image read_colour_png(const std::string& path) {
    rgb_pixels in = read_rgb(path);
    colour_image out;
    out.width = in.width;
    out.height = in.height;
    out.pixels.resize(size_t(in.width) * in.height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const unsigned char* p = &in.rgb[3 * i];
        int colour = -1;
        // The match is exact: (170,85,0) gives 3, while (0,171,0) matches nothing, leaves -1 and
        // is refused. The four entries differ, so no pixel can match two.
        for (int c = 0; c < 4; ++c)
            if (std::memcmp(p, screen_rgb[c], 3) == 0) colour = c;
        if (colour < 0)
            throw content_error(pixel_problem(path, int(i % in.width), int(i / in.width), p,
                                              "one of the four screen colours (0,0,0) (0,170,0) "
                                              "(170,0,0) (170,85,0)"));
        out.pixels[i] = uint8_t(colour);
    }
    return out;
}

bit_image read_bit_png(const std::string& path) {
    rgb_pixels in = read_rgb(path);
    bit_image out;
    out.width = in.width;
    out.height = in.height;
    out.pixels.resize(size_t(in.width) * in.height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const unsigned char* p = &in.rgb[3 * i];
        // All three channels must agree. A grey such as (128,128,128) is neither black nor white
        // and is refused instead of rounded.
        bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
        bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
        if (!black && !white)
            throw content_error(
                pixel_problem(path, int(i % in.width), int(i / in.width), p, "black (set) or white (clear)"));
        out.pixels[i] = black ? 1 : 0;
    }
    return out;
}

// The pixel list must hold width x height entries, because libpng is given only the two sides and
// reads that many pixels.
bytes colour_png(const colour_image& image) {
    rgb_pixels out;
    out.width = image.width;
    out.height = image.height;
    // The mask keeps the index inside the four-entry table, so a value of 5 would be written as
    // colour 1.
    for (uint8_t p : image.pixels) out.rgb.insert(out.rgb.end(), screen_rgb[p & 3], screen_rgb[p & 3] + 3);
    return png_bytes(out);
}

bytes bit_png(const bit_image& image) {
    rgb_pixels out;
    out.width = image.width;
    out.height = image.height;
    // One value repeated for the three channels. Any nonzero pixel becomes black, matching
    // read_bit_png, where black is 1.
    for (uint8_t p : image.pixels) out.rgb.insert(out.rgb.end(), 3, p ? 0 : 255);
    return png_bytes(out);
}

// The image is encoded in full before the write starts, so an encoding failure throws without
// touching the file.
void write_colour_png(const std::string& path, const colour_image& image) {
    write_file_bytes(path, colour_png(image));
}

void write_bit_png(const std::string& path, const bit_image& image) {
    write_file_bytes(path, bit_png(image));
}
