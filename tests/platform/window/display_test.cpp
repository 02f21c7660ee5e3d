// SPDX-License-Identifier: GPL-2.0-or-later
// The window's picture: video memory to RGB, the 4:3 rectangle and its prescale.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/machine/cga.h"
#include "platform/machine/display_rgb.h"
#include "platform/machine/machine.h"
#include "platform/window/display.h"
#include "platform/window/icon.h"
#include "support/test_backend.h"

namespace {

// The standard CGA colours, written out here rather than taken from the code.
const uint32_t cga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A mode 4 display whose first four pixels in rows 0 and 1 are known, and a 320 by 200 buffer to
// draw it into. Tests set the background, palette or memory they need, call window_pixels and read
// the buffer as 0xRRGGBB values, row after row.
class window_display_pixels : public ::testing::Test {
protected:
    // Zeroed here, so apart from the two bytes SetUp writes, the whole screen is value 0.
    machine::display d{};
    std::vector<uint32_t> pixels = std::vector<uint32_t>(320 * 200);
    void SetUp() override {
        d.mode = 4;
        d.palette = 0;
        // Row 0 (bank 0) starts 0, 1, 2, 3; row 1 (bank 1) starts 3, 2, 1, 0.
        d.memory[0] = 0x1B;
        // Four pixels to a byte, the leftmost in the top two bits: 0xE4 is 11 10 01 00, so 3, 2,
        // 1, 0. Odd rows start at 8192, halfway through the 16384 bytes.
        d.memory[8192] = 0xE4;
    }
};

// Value 0 takes the background colour while 1 to 3 keep theirs, so the loop would catch a
// background that leaks into the other three.
TEST_F(window_display_pixels, palette_zero_is_green_red_brown_over_each_background) {
    for (int background = 0; background < 16; ++background) {
        d.background = background;
        window_pixels(d, pixels.data());
        EXPECT_EQ(pixels[0], cga[background]) << background;
        EXPECT_EQ(pixels[1], 0x00AA00u) << background;
        EXPECT_EQ(pixels[2], 0xAA0000u) << background;
        EXPECT_EQ(pixels[3], 0xAA5500u) << background;
        EXPECT_EQ(pixels[320 + 0], 0xAA5500u);  // the second row comes from the odd bank
        EXPECT_EQ(pixels[320 + 3], cga[background]);
        // The last pixel of the last row, read from the odd bank. Its memory is zero, so it shows
        // the background and proves the conversion reaches the end of the buffer.
        EXPECT_EQ(pixels[199 * 320 + 319], cga[background]);
    }
}

// Holds window_pixels to display_rgb::to_rgb, a separate conversion of the same display, over a
// full memory and both palettes.
TEST_F(window_display_pixels, matches_the_snapshots_colours_everywhere) {
    // The i >> 7 term tells the banks apart: 8192 is a multiple of 256, so i * 37 alone would
    // repeat the same bytes in both, and a mix-up of banks would go unseen. With it, bytes 8192
    // apart differ by 64.
    for (int i = 0; i < 16384; ++i) d.memory[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
    d.background = 9;
    for (int palette = 0; palette < 2; ++palette) {
        d.palette = palette;
        std::vector<uint8_t> rgb(320 * 200 * 3);
        display_rgb::to_rgb(d, rgb.data());
        window_pixels(d, pixels.data());
        // Counted rather than expected one by one, so a wrong colour gives one failure for the
        // palette and not up to 64000.
        int wrong = 0;
        for (int i = 0; i < 320 * 200; ++i)
            wrong +=
                pixels[i] != (uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2]);
        EXPECT_EQ(wrong, 0) << "palette " << palette;
    }
}

TEST(window_picture_rect, four_thirds_centred_with_black_borders) {
    struct rect_case {
        int out_w, out_h;
        picture_rect expected;
    };
    // The side that runs out first sets the size and the rest is halved into borders: 1920x1080
    // gives 1080 * 4 / 3 = 1440 across and (1920 - 1440) / 2 = 240 on the left. Fractions are
    // dropped: 321 * 3 / 4 = 240.75 becomes 240, and the one spare row gives a top border of 0.
    const rect_case cases[] = {
        {640, 480, {0, 0, 640, 480}},  // an integer scale fills the window
        {960, 720, {0, 0, 960, 720}},
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: borders left and right
        {800, 1000, {0, 200, 800, 600}},     // tall: borders above and below
        {3840, 2160, {480, 0, 2880, 2160}},  // HiDPI output pixels
        {321, 241, {0, 0, 321, 240}},
        {0, 480, {0, 0, 0, 0}},  // minimised: nothing
    };
    for (const rect_case& c : cases) {
        picture_rect r = picture_in(c.out_w, c.out_h);
        EXPECT_EQ(r.x, c.expected.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.expected.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.expected.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.expected.h) << c.out_w << "x" << c.out_h;
    }
}

// Square pixels, and whole multiples only, with their borders.
TEST(window_picture_rect, square_and_integer_pictures_keep_their_shape) {
    struct rect_case {
        const char* what;
        int out_w, out_h;
        bool square, integer;
        picture_rect expected;
    };
    // Square pixels scale both sides alike: 1920x1080 allows 1080 / 200 = 5.4, so 320 * 5.4 = 1728
    // across. Integer pictures have whole multiples of 320 and 200, which may differ from each
    // other to stay near 4:3, as 5 by 6 does exactly. Below one whole multiple the 4:3 fit is
    // used: 300x240 gives 300x225, with 15 / 2 = 7 rows above.
    const rect_case cases[] = {
        {"square at twice", 640, 400, true, false, {0, 0, 640, 400}},
        {"square, tall", 640, 600, true, false, {0, 100, 640, 400}},
        {"square, wide", 1920, 1080, true, false, {96, 0, 1728, 1080}},
        {"integer 4:3 at 5 by 6", 1600, 1200, false, true, {0, 0, 1600, 1200}},
        {"integer 4:3 in a wide window", 1920, 1080, false, true, {320, 40, 1280, 1000}},  // 4 across, 5 down
        {"integer 4:3 in a small window", 700, 500, false, true, {30, 50, 640, 400}},      // 2 and 2
        {"integer square", 1000, 700, true, true, {20, 50, 960, 600}},
        {"integer, less than once: the plain fit", 300, 240, false, true, {0, 7, 300, 225}},
        {"integer, minimised", 0, 0, false, true, {0, 0, 0, 0}},
    };
    for (const rect_case& c : cases) {
        SCOPED_TRACE(c.what);
        picture_rect r = picture_for(c.out_w, c.out_h, c.square, c.integer);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
    // With neither option set, picture_for must agree with picture_in: at 1000x600 both give a
    // width of 800 starting at 100.
    picture_rect plain = picture_for(1000, 600, false, false), fit = picture_in(1000, 600);
    EXPECT_EQ(plain.w, fit.w);
    EXPECT_EQ(plain.x, fit.x);
    EXPECT_EQ(scaling_named("sharp"), scaling_sharp);
    EXPECT_EQ(scaling_named("integer"), scaling_integer);
    EXPECT_EQ(scaling_named("nearest"), scaling_nearest);
    // Names match by exact case, and -1 stands for an unknown one.
    EXPECT_EQ(scaling_named("Sharp"), -1);
}

// The built-in icon is the installed one, so a new icon reaches the window too.
TEST(window_icon, is_the_installed_64_pixel_icon) {
    // Found from the source directory, so the test does not depend on where it is run. Binary mode
    // keeps the bytes as they are.
    std::ifstream in(std::string(ZAMBRELO_SOURCE_DIR) + "/dist/icons/zambrelo-64.png", std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string, and stops the test here.
    ASSERT_FALSE(file.empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary strings on a failure.
    EXPECT_TRUE(file == std::string(reinterpret_cast<const char*>(window_icon_png), window_icon_png_size));
}

// Each axis is rounded up by itself: 640 / 320 = 2 across, but 480 / 200 = 2.4 becomes 3 down. The
// limit then caps the texture's sides: for 2880x2160 the multiples would be 9 and 11, but 2048
// holds only 6 * 320 = 1920 and 10 * 200 = 2000.
TEST(window_picture_rect, prescale_is_the_smallest_multiple_not_below_the_picture) {
    int tx = 0, ty = 0;
    prescale_for({0, 0, 640, 480}, 8192, tx, ty);  // 640x600, shrunk to 640x480
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(ty, 3);
    prescale_for({0, 0, 1600, 1200}, 8192, tx, ty);  // exactly 5 by 6: no blending at all
    EXPECT_EQ(tx, 5);
    EXPECT_EQ(ty, 6);
    prescale_for({0, 0, 300, 225}, 8192, tx, ty);  // smaller than the screen
    EXPECT_EQ(tx, 1);
    EXPECT_EQ(ty, 2);
    prescale_for({0, 0, 2880, 2160}, 2048, tx, ty);  // held within the renderer's limit
    EXPECT_EQ(tx, 6);
    EXPECT_EQ(ty, 10);
}

using display_look::colours;
using display_look::monitor;

// The contrast colours replace values 1 to 3 of palette 0; value 0 still follows the background.
TEST_F(window_display_pixels, contrast_shows_white_orange_blue_and_keeps_the_background_key) {
    const display_look::look contrast{monitor::colour, colours::contrast};
    for (int background = 0; background < 16; ++background) {
        d.background = background;
        window_pixels(d, pixels.data(), contrast);
        EXPECT_EQ(pixels[0], cga[background]) << background;
        EXPECT_EQ(pixels[1], 0xFFFFFFu);
        EXPECT_EQ(pixels[2], 0xE69F00u);
        EXPECT_EQ(pixels[3], 0x0072B2u);
    }
    // Palette 1 is not the play screen's: its colours stay the CGA's.
    d.palette = 1;
    window_pixels(d, pixels.data(), contrast);
    EXPECT_EQ(pixels[1], cga[3]);
    EXPECT_EQ(pixels[3], cga[7]);
}

// The channels of a shade of one phosphor, as fractions of its brightest.
double level_of(uint32_t shade, uint32_t phosphor) {
    // The channel where the phosphor is at 0xFF gives the finest measure of brightness: green for
    // 0x41FF00, red for 0xFFB000, blue for 0xE8ECFF.
    for (int shift : {16, 8, 0})
        if ((phosphor >> shift & 0xFF) == 0xFF) return (shade >> shift & 0xFF) / 255.0;
    // No channel at full strength, so there is nothing to measure against. A new phosphor in the
    // suite needs one channel at 0xFF.
    return -1;
}

struct monitor_case {
    const char* name;
    monitor shown_on;
    uint32_t phosphor;
};

// googletest finds this by the argument's type, so it has to stay in the same namespace as
// monitor_case. Failures then show the name and not the raw bytes of the struct.
void PrintTo(const monitor_case& c, std::ostream* out) { *out << c.name; }

class window_display_monitor : public window_display_pixels,
                               public ::testing::WithParamInterface<monitor_case> {};

// A monochrome monitor shows each colour in the phosphor's hue at the
// brightness the CGA's composite output gave it: on palette 0, black below
// red below green below brown (dark yellow there); every background key
// colour a shade of its own.
TEST_P(window_display_monitor, shows_each_colour_as_a_shade_of_its_phosphor) {
    const display_look::look look{GetParam().shown_on, colours::cga};
    window_pixels(d, pixels.data(), look);
    double levels[4];
    for (int v = 0; v < 4; ++v) {
        // The first four pixels hold the values 0 to 3 in order, so the index is also the pixel
        // value.
        levels[v] = level_of(pixels[v], GetParam().phosphor);
        for (int shift : {16, 8, 0}) {
            // Every channel in the phosphor's proportion.
            const double wanted = (GetParam().phosphor >> shift & 0xFF) * levels[v];
            // The margin of 1 allows for rounding to whole channel values. On amber, a red of 128
            // is a level of 0.502, so green should lie near 176 * 0.502 = 88.
            EXPECT_NEAR(pixels[v] >> shift & 0xFF, wanted, 1.0) << "value " << v;
        }
    }
    EXPECT_LT(levels[0], 0.1) << "black stays dark";
    EXPECT_LT(levels[0], levels[2]);
    EXPECT_LT(levels[2], levels[1]);
    EXPECT_LT(levels[1], levels[3]);
    std::vector<uint32_t> backgrounds;
    for (int background = 0; background < 16; ++background) {
        d.background = background;
        window_pixels(d, pixels.data(), look);
        backgrounds.push_back(pixels[0]);
    }
    // std::unique drops only equal neighbours, so the shades are sorted first; an end that has not
    // moved means all 16 differ.
    std::sort(backgrounds.begin(), backgrounds.end());
    EXPECT_EQ(std::unique(backgrounds.begin(), backgrounds.end()), backgrounds.end())
        << "two background colours alike";
    // With the contrast colours too, the four stay apart.
    d.background = 0;
    window_pixels(d, pixels.data(), {GetParam().shown_on, colours::contrast});
    // From dark to bright the order is background, blue, orange, white, with more than 0.15 of
    // full brightness between neighbours.
    EXPECT_LT(level_of(pixels[0], GetParam().phosphor) + 0.15, level_of(pixels[3], GetParam().phosphor));
    EXPECT_LT(level_of(pixels[3], GetParam().phosphor) + 0.15, level_of(pixels[2], GetParam().phosphor));
    EXPECT_LT(level_of(pixels[2], GetParam().phosphor) + 0.15, level_of(pixels[1], GetParam().phosphor));
}

INSTANTIATE_TEST_SUITE_P(monitors, window_display_monitor,
                         ::testing::Values(monitor_case{"green", monitor::green, 0x41FF00},
                                           monitor_case{"amber", monitor::amber, 0xFFB000},
                                           monitor_case{"white", monitor::white, 0xE8ECFF}),
                         [](const ::testing::TestParamInfo<monitor_case>& info) {
                             // Becomes the end of the test's name, so it must be unique and made
                             // of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(window_display_look, names_only_its_own_words) {
    // Starts on another value than the one asked for, so amber can only come from the call.
    monitor m = monitor::colour;
    EXPECT_TRUE(display_look::monitor_named("amber", m));
    EXPECT_EQ(m, monitor::amber);
    EXPECT_FALSE(display_look::monitor_named("Amber", m));
    EXPECT_FALSE(display_look::monitor_named("", m));
    colours c = colours::cga;
    EXPECT_TRUE(display_look::colours_named("contrast", c));
    EXPECT_EQ(c, colours::contrast);
    EXPECT_FALSE(display_look::colours_named("color", c));
}

TEST(window_scanlines, one_dark_row_ends_each_screen_row_from_three_times_240) {
    // 719 is the last height without dark rows; 3 * 240 = 720 is the first with them.
    for (int h : {240, 480, 719}) {
        int dark = 0;
        for (int y = 0; y < h; ++y) dark += scanline_row(y, h);
        EXPECT_EQ(dark, 0) << h;
    }
    for (int h : {720, 1080, 1200, 2160}) {
        int dark = 0, last_dark = -1;
        for (int y = 0; y < h; ++y) {
            if (!scanline_row(y, h)) continue;
            // A window row y belongs to screen row y * 200 / h. At 1200 there are six to a screen
            // row: row 5 gives 0 and row 6 gives 1, so row 5 is dark.
            ++dark;
            // The row after a dark one starts the next screen row.
            EXPECT_NE(static_cast<int64_t>(y) * 200 / h, static_cast<int64_t>(y + 1) * 200 / h)
                << h << " row " << y;
            // At 720 a screen row is 3.6 window rows high, so dark rows come 3 or 4 apart, which
            // leaves at least two lit rows between them.
            if (last_dark >= 0) EXPECT_GE(y - last_dark, 3) << h << " row " << y;
            last_dark = y;
        }
        EXPECT_EQ(dark, 200) << h;
        EXPECT_EQ(last_dark, h - 1) << h;
    }
    EXPECT_TRUE(scanline_row(5, 1200));
    EXPECT_FALSE(scanline_row(4, 1200));
}

// Presents in an off-screen window with the software renderer, as the game's
// window draws: after each change, what the window holds is the picture made
// afresh from the whole screen, though only the rows that changed are drawn.
class window_display_present : public ::testing::Test {
protected:
    window_display w;
    machine::display screen{};
    void SetUp() override {
        // The hints are set before SDL_Init, which picks the video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        std::string error;
        ASSERT_TRUE(display_open(w, 3, false, error)) << error;  // 960x720: rows blend with their neighbours
        ASSERT_TRUE(w.fit_here);
        screen.mode = 4;
        screen.palette = 1;
        screen.background = 1;
        // The i / 80 term adds the row number, 80 bytes being one row. With i * 37 alone, rows 16
        // apart in a bank would be equal, and one drawn in the other's place would pass.
        for (int i = 0; i < cga::memory_size; ++i) screen.memory[i] = static_cast<uint8_t>(i * 37 + i / 80);
    }
    // googletest runs this even after SetUp has skipped or failed, so display_close also meets a
    // window that was never opened. It comes before SDL_Quit, while SDL is still up.
    void TearDown() override {
        display_close(w);
        SDL_Quit();
    }
    // The tests write to the screen's fields directly, so its change count is raised here, before
    // the window is served.
    void present() {
        ++screen.changes;
        display_serve(w, screen, 0, true);
    }
    // The window's pixels inside the picture against display_picture's.
    int differing_pixels() {
        int out_w = 0, out_h = 0;
        SDL_GetRendererOutputSize(w.renderer, &out_w, &out_h);
        // Must be worked out with the options the window draws with, or the wrong area is read
        // back.
        picture_rect r = picture_for(out_w, out_h, w.square, false);
        std::vector<uint32_t> shown(static_cast<size_t>(r.w) * r.h), expected;
        SDL_Rect area = {r.x, r.y, r.w, r.h};
        // The last argument is the length of a row in bytes, four to a pixel. A failed read, like
        // a size that does not match, returns -1, which no test takes for a match.
        if (SDL_RenderReadPixels(w.renderer, &area, SDL_PIXELFORMAT_RGB888, shown.data(), r.w * 4) != 0)
            return -1;
        int ew = 0, eh = 0;
        display_picture(w, screen, w.look, w.scanlines, expected, ew, eh);
        if (ew != r.w || eh != r.h) return -1;
        int n = 0;
        // The top byte of this pixel format is unused, so only the 24 colour bits are compared.
        for (size_t i = 0; i < shown.size(); ++i) n += (shown[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF);
        return n;
    }
};

// The changes add up on one screen and one window, so a row left stale by one case can also fail
// the ones after it.
TEST_F(window_display_present, each_present_shows_the_picture_made_afresh) {
    struct change {
        const char* what;
        void (*apply)(machine::display&);
    };
    // 0x30 covers the second pixel of byte 40, so the blink changes just pixel 161 of row 101. The
    // functions are plain pointers, so the lambdas cannot capture anything.
    const change changes[] = {
        {"one pixel, as the blink", [](machine::display& s) { s.memory[cga::row_offset(101) + 40] ^= 0x30; }},
        {"the first and the last row",
         [](machine::display& s) {
             // Flipping every bit turns each pixel value v into 3 - v, so all four pixels of the
             // byte change. Byte 79 is the last of its row.
             s.memory[cga::row_offset(0)] ^= 0xFF;
             s.memory[cga::row_offset(199) + 79] ^= 0xFF;
         }},
        {"the palette alone", [](machine::display& s) { s.palette ^= 1; }},
        {"the background alone", [](machine::display& s) { s.background = 4; }},
        {"nothing, the window exposed", [](machine::display&) {}},
    };
    // The first present fills the window; the cases below are then measured from a picture known
    // to match.
    present();
    ASSERT_EQ(differing_pixels(), 0);
    for (const change& c : changes) {
        c.apply(screen);
        // The case is picked out by the word in its description, so rewording it would leave the
        // dirty flag unset.
        if (std::string(c.what).find("exposed") != std::string::npos) w.dirty = true;
        present();
        EXPECT_EQ(differing_pixels(), 0) << c.what;
    }
}

}  // namespace
