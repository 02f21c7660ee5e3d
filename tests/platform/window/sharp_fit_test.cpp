// SPDX-License-Identifier: GPL-2.0-or-later
// The sharp-bilinear fit against a plain two-step model: enlarge with nearest pixels, then sample linearly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window/sharp_fit.h"

namespace {

// Holds sharp_fit to a slow reference model on a 320x200 screen, then checks the two functions
// that redraw part of a picture. The model enlarges by the whole factors tx and ty with nearest
// pixels and samples that linearly at the centre of each output pixel; a range of sizes must stay
// within two levels per channel of it. Other tests demand exact results: whole multiples, a single
// colour, untouched padding and refused sizes. Last, sharp_fit_rows must reproduce rows of the
// whole picture, and sharp_fit_band must cover the output rows that a changed screen row alters.
constexpr int sw = 320, sh = 200;

// A screen with every kind of edge: single pixels, stripes of each width, colours far apart.
std::vector<uint32_t> busy_screen() {
    std::vector<uint32_t> s(sw * sh);
    const uint32_t colours[4] = {0x000000, 0x55FF55, 0xFF5555, 0xAA5500};
    // In the top row the index runs 0, 3, 2, 1 and repeats, so neighbours differ; the x * y term
    // shifts the pattern further down and keeps it from being regular.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) s[y * sw + x] = colours[(x * 7 + y * 13 + (x * y) / 5) % 4];
    return s;
}

// The enlarged screen's pixel, clamped at its borders.
uint32_t enlarged(const std::vector<uint32_t>& s, int tx, int ty, int x, int y) {
    // The sampler also asks for the pixel after its own, which at the right or bottom border lies
    // one past the end.
    x = std::min(std::max(x, 0), sw * tx - 1);
    y = std::min(std::max(y, 0), sh * ty - 1);
    // Integer division undoes the enlargement: with tx 3, columns 0 to 2 all come from screen
    // column 0.
    return s[(y / ty) * sw + x / tx];
}

// Linear sampling of the enlarged screen at the centre of output pixel (x, y).
double model_channel(const std::vector<uint32_t>& s, int tx, int ty, int w, int h, int x, int y, int shift) {
    // Pixel centres lie at half positions, hence adding and taking away 0.5. For w 1000 and tx 4 a
    // step is 1280 / 1000 = 1.28, so x 0 gives u = 0.64 - 0.5 = 0.14: 86% of enlarged pixel 0 and
    // 14% of pixel 1.
    double u = (x + 0.5) * sw * tx / w - 0.5, v = (y + 0.5) * sh * ty / h - 0.5;
    // A negative position would be truncated towards zero by the cast below and leave a negative
    // weight.
    u = std::max(u, 0.0);
    v = std::max(v, 0.0);
    int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
    double fu = u - u0, fv = v - v0;
    auto c = [&](int px, int py) { return static_cast<double>(enlarged(s, tx, ty, px, py) >> shift & 0xFF); };
    double top = c(u0, v0) * (1 - fu) + c(u0 + 1, v0) * fu;
    double bottom = c(u0, v0 + 1) * (1 - fu) + c(u0 + 1, v0 + 1) * fu;
    return top * (1 - fv) + bottom * fv;
}

// The output size w by h, and the whole factors tx and ty of the nearest-pixel step before it.
struct fit_case {
    int w, h, tx, ty;
};

class window_sharp_fit_sizes : public ::testing::TestWithParam<fit_case> {};

TEST_P(window_sharp_fit_sizes, every_pixel_matches_the_two_step_model) {
    fit_case c = GetParam();
    std::vector<uint32_t> screen = busy_screen();
    // The fill has a non-zero top byte, so a pixel never written fails the check on got >> 24.
    std::vector<uint32_t> out(static_cast<size_t>(c.w) * c.h, 0xDEADBEEF);
    sharp_fit(screen.data(), c.tx, c.ty, c.w, c.h, out.data(), c.w);
    int worst = 0;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            uint32_t got = out[static_cast<size_t>(y) * c.w + x];
            ASSERT_EQ(got >> 24, 0u) << "at " << x << "," << y;
            for (int shift : {0, 8, 16}) {
                double want = model_channel(screen, c.tx, c.ty, c.w, c.h, x, y, shift);
                // Rounded to a whole level before comparing, so a true difference of 2.4 counts as
                // 2 and passes.
                int diff = static_cast<int>(std::lround(std::fabs((got >> shift & 0xFF) - want)));
                worst = std::max(worst, diff);
                // Weights in 256ths: a channel can be off by about one step.
                ASSERT_LE(diff, 2) << "at " << x << "," << y << " channel " << shift;
            }
        }
    EXPECT_LE(worst, 2);
}

INSTANTIATE_TEST_SUITE_P(window_sizes, window_sharp_fit_sizes,
                         ::testing::Values(fit_case{320, 240, 1, 2},  // the smallest window
                                           fit_case{960, 720, 3, 4},  // the default under a 1280x1024 desktop
                                           fit_case{1440, 1080, 5, 6},  // full HD, pillarboxed
                                           fit_case{1000, 750, 4, 4},   // a window dragged to any size
                                           fit_case{333, 250, 2, 2},
                                           fit_case{640, 400, 2, 2}),  // whole multiples both ways
                         [](const ::testing::TestParamInfo<fit_case>& i) {
                             // Names such as 320x240 must be unique within the suite, so two cases
                             // may not share a size and differ only in their factors.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// 320 * 2 = 640 and 200 * 3 = 600: each output centre falls exactly on an enlarged pixel, so no
// blending is due and equality is exact.
TEST(window_sharp_fit, whole_multiples_are_plain_nearest_pixels) {
    std::vector<uint32_t> screen = busy_screen();
    std::vector<uint32_t> out(640 * 600);
    sharp_fit(screen.data(), 2, 3, 640, 600, out.data(), 640);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(out[y * 640 + x], screen[(y / 3) * sw + x / 2]) << x << "," << y;
}

// At this size most pixels are blends, so weights that did not add up to a whole, or a sample
// taken from outside the screen, would show as another colour.
TEST(window_sharp_fit, one_colour_stays_that_colour_up_to_every_edge) {
    std::vector<uint32_t> screen(sw * sh, 0xAA5500);
    std::vector<uint32_t> out(1000 * 750);
    sharp_fit(screen.data(), 4, 4, 1000, 750, out.data(), 1000);
    for (uint32_t p : out) ASSERT_EQ(p, 0xAA5500u);
}

TEST(window_sharp_fit, writes_only_its_rows_and_leaves_the_pitch_padding) {
    std::vector<uint32_t> screen = busy_screen();
    const int w = 960, h = 720, pitch = 1024;
    // The pitch counts pixels, leaving 64 spare ones after each row of 960; the 16 at the end
    // catch a write past the last row.
    std::vector<uint32_t> out(static_cast<size_t>(pitch) * h + 16, 0x12345678);
    sharp_fit(screen.data(), 3, 4, w, h, out.data(), pitch);
    for (int y = 0; y < h; ++y)
        for (int x = w; x < pitch; ++x) ASSERT_EQ(out[static_cast<size_t>(y) * pitch + x], 0x12345678u);
    for (size_t i = static_cast<size_t>(pitch) * h; i < out.size(); ++i) EXPECT_EQ(out[i], 0x12345678u);
}

TEST(window_sharp_fit, nonsense_sizes_write_nothing) {
    std::vector<uint32_t> screen = busy_screen();
    std::vector<uint32_t> out(64, 7);
    // One broken condition each: no width, no height, a zero factor, a negative factor, and a
    // valid size spoilt only by its pitch.
    const fit_case bad[] = {{0, 10, 1, 1}, {10, 0, 1, 1}, {10, 10, 0, 1}, {10, 10, 1, -1}, {10, 2, 1, 1}};
    for (const fit_case& c : bad) {
        // The last: a pitch narrower than the picture.
        int pitch = c.w == 10 && c.h == 2 ? 5 : 10;
        sharp_fit(screen.data(), c.tx, c.ty, c.w, c.h, out.data(), pitch);
    }
    for (uint32_t p : out) EXPECT_EQ(p, 7u);
}

}  // namespace

namespace {

TEST(window_sharp_fit_rows, a_band_is_those_rows_of_the_whole_picture) {
    std::vector<uint32_t> screen = busy_screen();
    const int w = 1000, h = 750;
    std::vector<uint32_t> whole(static_cast<size_t>(w) * h);
    sharp_fit(screen.data(), 4, 4, w, h, whole.data(), w);
    // The end row is exclusive, and bands may reach outside the picture: -5..3 means rows 0 to 2,
    // and 740..759 means rows 740 to 749.
    const int bands[][2] = {{0, 1}, {0, h}, {1, 2}, {373, 411}, {h - 1, h}, {-5, 3}, {740, h + 9}};
    for (const auto& band : bands) {
        int top = std::max(band[0], 0), bottom = std::min(band[1], h);
        std::vector<uint32_t> part(static_cast<size_t>(w) * (bottom - top), 0xDEADBEEF);
        // The output pointer stands for the first row after clamping, not for band[0], so part
        // holds only the rows that exist.
        sharp_fit_rows(screen.data(), 4, 4, w, h, band[0], band[1], part.data(), w);
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(part[static_cast<size_t>(y - top) * w + x], whole[static_cast<size_t>(y) * w + x])
                    << "band " << band[0] << ".." << band[1] << " at " << x << "," << y;
    }
}

// Changing one screen row changes the picture only inside its band, and the
// band is never empty: a frame drawn from the band alone is the whole frame.
TEST(window_sharp_fit_band, holds_every_row_a_changed_screen_row_reaches) {
    // Pairs of output height and ty; with 600 and 3 the rows are whole multiples, the others
    // blend.
    const int heights[][2] = {{240, 2}, {720, 4}, {750, 4}, {1080, 6}, {600, 3}};
    for (const auto& hy : heights) {
        int h = hy[0], ty = hy[1], w = 320;
        std::vector<uint32_t> screen = busy_screen();
        std::vector<uint32_t> before(static_cast<size_t>(w) * h), after(before.size());
        sharp_fit(screen.data(), 1, ty, w, h, before.data(), w);
        // Both borders, where sampling is clamped, and rows well inside.
        for (int row : {0, 1, 99, 150, 198, 199}) {
            std::vector<uint32_t> changed = screen;
            // Flipping all colour bits changes every pixel of the row strongly, so even a small
            // weight tends to show in the output.
            for (int x = 0; x < sw; ++x) changed[row * sw + x] ^= 0xFFFFFF;
            sharp_fit(changed.data(), 1, ty, w, h, after.data(), w);
            int top = -1, bottom = -1;
            // The screen rows are given inclusively, while the band returned is half-open: top is
            // in it, bottom is not.
            sharp_fit_band(ty, h, row, row, top, bottom);
            ASSERT_LT(top, bottom) << "h " << h << " row " << row;
            for (int y = 0; y < h; ++y) {
                bool differs = std::memcmp(&before[static_cast<size_t>(y) * w],
                                           &after[static_cast<size_t>(y) * w], sizeof(uint32_t) * w) != 0;
                // Checked one way only: the band may hold rows that did not change, but no changed
                // row may lie outside it.
                if (differs) {
                    ASSERT_TRUE(y >= top && y < bottom) << "h " << h << " row " << row << " y " << y;
                }
            }
        }
        int top = -1, bottom = -1;
        sharp_fit_band(ty, h, 0, 199, top, bottom);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(bottom, h);
        sharp_fit_band(ty, h, 5, 4, top, bottom);  // nothing changed
        EXPECT_EQ(top, bottom);
        // Rows past the screen's last, 199, reach nothing and give an empty band.
        sharp_fit_band(ty, h, 200, 300, top, bottom);
        EXPECT_EQ(top, bottom);
    }
}

}  // namespace
