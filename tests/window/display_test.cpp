// The window's picture: video memory to RGB, the 4:3 rectangle and its prescale.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_backend.h"
#include "platform/machine/display_rgb.h"
#include "platform/machine/machine.h"
#include "platform/window/display.h"

namespace {

// The standard CGA colours, written out here rather than taken from the code.
const uint32_t cga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Gives a test a mode 4 screen that is zero but for two bytes, so that it can tell which byte, bit
// pair and bank a pixel came from. window_pixels turns d into pixels; a test changes the fields of
// d it is about and converts again.
class window_display_pixels : public ::testing::Test {
protected:
    machine::display d{};
    // One 0xRRGGBB value for each pixel, row after row without padding: pixel (x, y) is at y * 320
    // + x.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(320 * 200);
    void SetUp() override {
        d.mode = 4;
        d.palette = 0;
        // Row 0 (bank 0) starts 0, 1, 2, 3; row 1 (bank 1) starts 3, 2, 1, 0.
        d.memory[0] = 0x1B;
        // The leftmost pixel sits in the top two bits: 0xE4 is 11 10 01 00, so 3, 2, 1, 0. Odd
        // rows start 8192 bytes into the memory.
        d.memory[8192] = 0xE4;
    }
};

TEST_F(window_display_pixels, palette_zero_is_green_red_brown_over_each_background) {
    for (int background = 0; background < 16; ++background) {
        d.background = background;
        window_pixels(d, pixels.data());
        EXPECT_EQ(pixels[0], cga[background]) << background;
        EXPECT_EQ(pixels[1], 0x00AA00u) << background;
        EXPECT_EQ(pixels[2], 0xAA0000u) << background;
        EXPECT_EQ(pixels[3], 0xAA5500u) << background;
        EXPECT_EQ(pixels[320 + 0], 0xAA5500u);   // the second row comes from the odd bank
        EXPECT_EQ(pixels[320 + 3], cga[background]);
        // Nothing set the last pixel, so its value is 0; it shows the background only if the
        // conversion reaches the end of the picture.
        EXPECT_EQ(pixels[199 * 320 + 319], cga[background]);
    }
}

TEST_F(window_display_pixels, matches_the_snapshots_colours_everywhere) {
    // Multiplying by 37 runs through all 256 byte values, and i >> 7 shifts each further run by 2,
    // so no run repeats: byte 0 is 0, byte 256 is 2, and byte 8192, where the odd bank starts, is
    // 64. A mixed-up row or bank therefore shows.
    for (int i = 0; i < 16384; ++i) d.memory[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
    d.background = 9;
    for (int palette = 0; palette < 2; ++palette) {
        d.palette = palette;
        std::vector<uint8_t> rgb(320 * 200 * 3);
        display_rgb::to_rgb(d, rgb.data());
        window_pixels(d, pixels.data());
        int wrong = 0;
        for (int i = 0; i < 320 * 200; ++i)
            wrong += pixels[i] != (uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2]);
        // Mismatches are counted and reported once for each palette; checked one by one, a wrong
        // colour could print thousands of failures.
        EXPECT_EQ(wrong, 0) << "palette " << palette;
    }
}

TEST(window_picture_rect, four_thirds_centred_with_black_borders) {
    struct rect_case {
        int out_w, out_h;
        picture_rect expected;
    };
    const rect_case cases[] = {
        {640, 480, {0, 0, 640, 480}},        // an integer scale fills the window
        {960, 720, {0, 0, 960, 720}},
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: borders left and right
        {800, 1000, {0, 200, 800, 600}},     // tall: borders above and below
        {3840, 2160, {480, 0, 2880, 2160}},  // HiDPI output pixels
        {321, 241, {0, 0, 321, 240}},
        {0, 480, {0, 0, 0, 0}},              // minimised: nothing
    };
    for (const rect_case& c : cases) {
        // The picture grows until it meets the width or the height, and the rest is halved: 1080
        // high allows 1440 wide, which leaves 480, so x is 240. Fractions are dropped: 321 wide
        // gives 240.75 high, so 240, and the one spare row leaves y at 0.
        picture_rect r = picture_in(c.out_w, c.out_h);
        EXPECT_EQ(r.x, c.expected.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.expected.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.expected.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.expected.h) << c.out_w << "x" << c.out_h;
    }
}

TEST(window_picture_rect, prescale_is_the_smallest_multiple_not_below_the_picture) {
    int tx = 0, ty = 0;
    prescale_for({0, 0, 640, 480}, 8192, tx, ty);   // 640x600, shrunk to 640x480
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(ty, 3);
    prescale_for({0, 0, 1600, 1200}, 8192, tx, ty);   // exactly 5 by 6: no blending at all
    EXPECT_EQ(tx, 5);
    EXPECT_EQ(ty, 6);
    prescale_for({0, 0, 300, 225}, 8192, tx, ty);   // smaller than the screen
    EXPECT_EQ(tx, 1);
    EXPECT_EQ(ty, 2);
    // Without the limit this would be 9 by 11, a 2880x2200 image. In 2048 there is room for 6
    // times 320 and 10 times 200, so here the prescale ends up smaller than the picture.
    prescale_for({0, 0, 2880, 2160}, 2048, tx, ty);   // held within the renderer's limit
    EXPECT_EQ(tx, 6);
    EXPECT_EQ(ty, 10);
}

}  // namespace
