// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures, portraits, figures, the play screen layout and the gallery.
#include <gtest/gtest.h>

#include "data/files.h"
#include "data/pictures.h"
#include "platform/machine/machine.h"
#include "platform/services/power_on.h"
#include "screen/framebuffer.h"
#include "support/screen_cells.h"
#include "support/screen_keys.h"
#include "support/test_names.h"
#include "support/world_island.h"

using world_test::day_start;
using data_pictures = world_test::day_start;

namespace {

struct remap_case {
    int m[4];
    uint8_t before, after;
};

class data_remap_picture_bytes : public ::testing::TestWithParam<remap_case> {};

TEST_P(data_remap_picture_bytes, maps_every_pixel_of_the_byte) {
    const remap_case& c = GetParam();
    std::vector<uint8_t> pic = world_test::picture_bytes(1, 1, {c.before});
    remap_picture(pic.data(), int(pic.size()), c.m[0], c.m[1], c.m[2], c.m[3]);
    EXPECT_EQ(pic[23], c.after);
    EXPECT_EQ(pic[13], 1) << "the header is untouched";
}

INSTANTIATE_TEST_SUITE_P(maps, data_remap_picture_bytes,
                         ::testing::Values(remap_case{{0, 2, 1, 3}, 0x1B, 0x27},
                                           remap_case{{0, 1, 0, 0}, 0xFF, 0x00},
                                           remap_case{{0, 1, 0, 0}, 0x55, 0x55},
                                           remap_case{{0, 1, 0, 0}, 0xAA, 0x00}),
                         [](const ::testing::TestParamInfo<remap_case>& i) {
                             const remap_case& c = i.param;
                             std::string name = "map";
                             for (int m : c.m) name += std::to_string(m);
                             return name + "_" + test_names::hex(c.before);
                         });

TEST(data_remap_picture, stops_at_the_loaded_bytes) {
    // W x H promises 100 bytes but only 2 were loaded; the byte after them is
    // not ours to change.
    std::vector<uint8_t> pic = world_test::picture_bytes(10, 10, {0x55, 0x55, 0x55});
    remap_picture(pic.data(), 25, 0, 2, 1, 3);
    EXPECT_EQ(pic[23], 0xAA);
    EXPECT_EQ(pic[24], 0xAA);
    EXPECT_EQ(pic[25], 0x55);
}

TEST_F(data_pictures, picture_rows_go_to_the_interleaved_banks) {
    std::vector<uint8_t> pic = world_test::picture_bytes(2, 2, {0x11, 0x22, 0x33, 0x44});
    draw_picture(pic.data(), int(pic.size()), 5, 1);
    const machine::display& d = machine::screen_state();
    EXPECT_EQ(d.memory[8192 + 5], 0x11);  // row 1: odd bank
    EXPECT_EQ(d.memory[8192 + 6], 0x22);
    EXPECT_EQ(d.memory[80 + 5], 0x33);  // row 2: even bank, second line
    EXPECT_EQ(d.memory[80 + 6], 0x44);
}

TEST_F(data_pictures, picture_too_wide_or_tall_is_clipped_at_the_screen_edge) {
    // 4 bytes wide from byte column 78 and 3 rows from row 198: only the
    // bytes at columns 78, 79 of rows 198, 199 belong on the screen.
    std::vector<uint8_t> rows(12, 0xFF);
    std::vector<uint8_t> pic = world_test::picture_bytes(4, 3, rows);
    draw_picture(pic.data(), int(pic.size()), 78, 198);
    const machine::display& d = machine::screen_state();
    int set = 0;
    for (uint8_t b : d.memory) set += b != 0;
    EXPECT_EQ(set, 4);
    EXPECT_EQ(get_pixel(319, 199), 3);
    EXPECT_EQ(get_pixel(312, 198), 3);
}

TEST_F(data_pictures, picture_shorter_than_its_header_says_draws_only_what_was_loaded) {
    std::vector<uint8_t> pic = world_test::picture_bytes(3, 3, {0xFF, 0xFF, 0xFF, 0xFF});
    draw_picture(pic.data(), int(pic.size()), 0, 0);
    EXPECT_EQ(get_pixel(11, 0), 3);
    EXPECT_EQ(get_pixel(0, 1), 3);
    EXPECT_EQ(get_pixel(4, 1), 0);
    EXPECT_EQ(get_pixel(0, 2), 0);
}

// ---- portraits --------------------------------------------------------------

TEST_F(data_pictures, portrait_byte_sets_upper_row_from_low_nibble) {
    struct {
        uint8_t b;
        int upper, lower;
    } cases[] = {{0x0F, 0, 3}, {0x00, 3, 3}, {0xF0, 3, 0}};
    for (auto c : cases) {
        std::vector<uint8_t> p = world_test::portrait_bytes("", 1, 3, {c.b});
        draw_portrait(p.data(), int(p.size()));
        for (int x = 168; x < 172; ++x) {
            EXPECT_EQ(get_pixel(x, 128), c.upper) << std::hex << int(c.b);
            EXPECT_EQ(get_pixel(x, 129), c.lower) << std::hex << int(c.b);
        }
    }
}

// Byte j of a pair is byte column 42 + j, left to right, for portraits of
// any width: three bytes of one pair, then a second pair of them.
TEST_F(data_pictures, portrait_bytes_of_a_row_run_left_to_right) {
    std::vector<uint8_t> p = world_test::portrait_bytes("", 3, 5, {0x0F, 0x00, 0xF0, 0xF0, 0x0F, 0xFF});
    draw_portrait(p.data(), int(p.size()));
    // Per byte column: the upper and lower rows of pair 0, then of pair 1.
    const struct {
        int x;
        int rows[4];
    } expected[] = {
        {168, {0, 3, 3, 0}},
        {172, {3, 3, 0, 3}},
        {176, {3, 0, 0, 0}},
    };
    for (const auto& e : expected)
        for (int dx = 0; dx < 4; ++dx) {
            EXPECT_EQ(get_pixel(e.x + dx, 128), e.rows[0]) << "x " << e.x + dx;
            EXPECT_EQ(get_pixel(e.x + dx, 129), e.rows[1]) << "x " << e.x + dx;
            EXPECT_EQ(get_pixel(e.x + dx, 126), e.rows[2]) << "x " << e.x + dx;
            EXPECT_EQ(get_pixel(e.x + dx, 127), e.rows[3]) << "x " << e.x + dx;
        }
    EXPECT_EQ(get_pixel(180, 128), 0) << "three bytes wide";
}

TEST_F(data_pictures, portrait_pairs_climb_two_rows_each) {
    std::vector<uint8_t> p = world_test::portrait_bytes("", 1, 7, {0x0F, 0xF0, 0x00});
    draw_portrait(p.data(), int(p.size()));
    EXPECT_EQ(get_pixel(168, 128), 0);
    EXPECT_EQ(get_pixel(168, 127), 0);  // pair 1 lower row
    EXPECT_EQ(get_pixel(168, 126), 3);
    EXPECT_EQ(get_pixel(168, 124), 3);  // pair 2
    EXPECT_EQ(get_pixel(168, 123), 0) << "only three pairs";
}

TEST_F(data_pictures, portrait_heights_below_three_draw_only_the_caption) {
    for (int h : {0, 1, 2}) {
        clear_screen_memory();
        std::vector<uint8_t> p = world_test::portrait_bytes("", 1, h, {0x0F});
        draw_portrait(p.data(), int(p.size()));
        EXPECT_EQ(get_pixel(168, 128), 0) << h;
        EXPECT_EQ(get_pixel(168, 129), 0) << h;
    }
}

TEST_F(data_pictures, portrait_caption_shifts_letters_only_and_keeps_the_display_cursor) {
    screen_test::glyph_shapes shapes;
    set_display_cursor(7, 21);
    std::vector<uint8_t> p = world_test::portrait_bytes("Az 9.", 0, 1, {});
    draw_portrait(p.data(), int(p.size()));
    EXPECT_EQ(shapes.code_at(21, 17), 193);
    EXPECT_EQ(shapes.code_at(22, 17), 250);
    EXPECT_EQ(shapes.code_at(23, 17), ' ');
    EXPECT_EQ(shapes.code_at(24, 17), '9');
    EXPECT_EQ(shapes.code_at(25, 17), '.');
    int column = 0, row = 0;
    get_display_cursor(column, row);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, 21);
}

TEST_F(data_pictures, portrait_larger_than_the_screen_is_clipped) {
    // 60 bytes wide and 100 pairs: columns past 79 and rows above 0 are
    // dropped instead of wrapping onto the next row or below the bank.
    std::vector<uint8_t> pairs(60 * 100, 0x00);
    std::vector<uint8_t> p = world_test::portrait_bytes("", 60, 201, pairs);
    p.resize(work_buffer_size);
    draw_portrait(p.data(), int(p.size()));
    EXPECT_EQ(get_pixel(319, 129), 3);
    EXPECT_EQ(get_pixel(167, 129), 0) << "nothing wrapped from the row's end";
    EXPECT_EQ(get_pixel(0, 131), 0);
    EXPECT_EQ(get_pixel(168, 0), 3);
    EXPECT_EQ(get_pixel(168, 130), 0);
}

// ---- figures -------------------------------------------------------------------

struct figure_case {
    int paper, ink;
    uint8_t high, low;
};

class data_figure_bits : public ::testing::TestWithParam<figure_case> {};

TEST_P(data_figure_bits, byte_9a_in_paper_and_ink) {
    const figure_case& c = GetParam();
    services::power_on();
    uint8_t sprite[160] = {};
    sprite[0] = 0x9A;
    draw_figure_bits(sprite, c.paper, c.ink);
    const machine::display& d = machine::screen_state();
    const int row158 = (158 / 2) * 80;
    EXPECT_EQ(d.memory[row158 + 1], c.high);
    EXPECT_EQ(d.memory[row158 + 2], c.low);
    EXPECT_EQ(d.memory[row158 + 3], colour_fill[c.paper]) << "clear bits show the paper";
}

INSTANTIATE_TEST_SUITE_P(colours, data_figure_bits,
                         ::testing::Values(figure_case{3, 0, 0x3C, 0x33}, figure_case{2, 0, 0x28, 0x22},
                                           figure_case{2, 1, 0x69, 0x66}),
                         [](const ::testing::TestParamInfo<figure_case>& i) {
                             return "paper_" + std::to_string(i.param.paper) + "_ink_" +
                                    std::to_string(i.param.ink);
                         });

// Every 4-bit value expands to its own four pixels, leftmost from bit 3:
// the sixteen values 0 to F in one row of a figure, set bits in the ink.
TEST_F(data_pictures, figure_bits_show_every_nibble_as_its_four_pixels) {
    const uint8_t row[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    for (int half = 0; half < 2; ++half) {
        uint8_t sprite[160] = {};
        std::memcpy(sprite, row + 4 * half, 4);
        draw_figure_bits(sprite, 2, 1);  // paper 10, ink 01: either bit of a pair wrong shows
        for (int n = 0; n < 8; ++n) {
            const int nibble = 8 * half + n;
            for (int pixel = 0; pixel < 4; ++pixel) {
                const bool set = nibble >> (3 - pixel) & 1;
                EXPECT_EQ(get_pixel(4 + 4 * n + pixel, 158), set ? 1 : 2)
                    << "nibble " << test_names::hex(unsigned(nibble)) << " pixel " << pixel;
            }
        }
    }
}

TEST_F(data_pictures, figure_36_is_drawn_as_figure_1_and_missing_figures_draw_nothing) {
    world_test::data_file d;
    d.figure(1, 0xA5);
    install(d);
    draw_figure(1, 3, 0);
    std::vector<uint8_t> one = video();
    clear_screen_memory();
    draw_figure(36, 3, 0);
    EXPECT_EQ(video(), one);

    // A figure beyond the loaded data leaves the box as it was.
    clear_screen_memory();
    draw_figure(200, 3, 0);
    EXPECT_EQ(video(), std::vector<uint8_t>(16384, 0));
}

// ---- gallery ----------------------------------------------------------------------

struct gallery_run {
    std::string window;
    bool garbled;
    double seconds;
};

// Opens the gallery with nothing pressed and tells what its window showed first.
gallery_run open_gallery() {
    screen_test::glyph_shapes shapes;
    int64_t start = machine::now_ns();
    bool garbled = false;
    long calls = 0;
    test_backend::each_spend([&] {
        if (++calls % 500 == 0 && shapes.text_at(12, 22, 6) == "Arrrg!") garbled = true;
    });
    EXPECT_EQ(test_backend::run([] { show_gallery(3, 0); }, 60'000'000'000).how,
              test_backend::outcome::returned);
    return {shapes.text_at(6, 20, 34), garbled, (machine::now_ns() - start) / 1e9};
}

TEST_F(data_pictures, gallery_garbles_its_2nd_and_6th_openings) {
    world_test::data_file d;
    for (int n = 0; n < 36; ++n) d.figure(n, uint8_t(n * 7));
    install(d);
    std::vector<bool> garbled;
    for (int opening = 1; opening <= 6; ++opening) garbled.push_back(open_gallery().garbled);
    EXPECT_EQ(garbled, (std::vector<bool>{false, true, false, false, false, true}));
}

TEST_F(data_pictures, gallery_ends_on_the_nobody_figure_with_an_empty_window) {
    world_test::data_file d;
    d.figure(35, 0x81);
    d.figure(34, 0xFF);
    install(d);
    gallery_run run = open_gallery();
    EXPECT_EQ(run.window, std::string(34, ' '));
    std::vector<uint8_t> after = video();
    clear_screen_memory();
    draw_figure(35, 3, 0);
    EXPECT_EQ(video(), after);
}

TEST_F(data_pictures, gallery_pace_is_watchable) {
    world_test::data_file d;
    install(d);
    gallery_run run = open_gallery();
    // 1401 frames of 320 byte writes: the whole scroll should take long
    // enough to follow the figures and not so long that it bores.
    std::printf("gallery scroll: %.2f s of reference time\n", run.seconds);
    EXPECT_GT(run.seconds, 10.0);
    EXPECT_LT(run.seconds, 90.0);
}

TEST_F(data_pictures, a_key_stops_the_gallery_at_the_next_frame) {
    world_test::data_file d;
    install(d);
    screen_test::key_typist typist;
    typist.key(0.0, 'x');
    int64_t start = machine::now_ns();
    ASSERT_TRUE(screen_test::run_with(typist, 10.0, [] { show_gallery(3, 0); }));
    // Two window clears and a title cost about 0.3 s; the scroll itself 38 s.
    EXPECT_LT(machine::now_ns() - start, 500'000'000) << "stopped after one frame";
    EXPECT_EQ(machine::pending_keys(), 0) << "the key is taken";
}

// The reference time of one opening with a key pressed at once.
double gallery_with_key(int count) {
    gallery_count = int16_t(count);
    screen_test::key_typist typist;
    typist.key(machine::now_ns() / 1e9, 'x');
    const int64_t start = machine::now_ns();
    EXPECT_TRUE(screen_test::run_with(typist, 10.0, [] { show_gallery(3, 0); }));
    return (machine::now_ns() - start) / 1e9;
}

TEST_F(data_pictures, a_key_during_the_garbled_frames_stops_the_plain_scroll_after_one_frame) {
    world_test::data_file d;
    install(d);
    const double plain = gallery_with_key(0);
    const double garbled = gallery_with_key(1);
    // The 95 garbled frames (30400 byte writes) run whole; the plain scroll
    // then stops at its first poll instead of running its 38 s.
    EXPECT_GT(garbled - plain, 0.5);
    EXPECT_LT(garbled, 3.0);
    EXPECT_EQ(gallery_count, 2);
}

// The figure box's bytes: byte columns 1 to 8 of rows 158 to 197, read
// without the cost of the video memory service.
std::vector<uint8_t> figure_box() {
    const uint8_t* memory = machine::screen_state().memory;
    std::vector<uint8_t> box;
    for (int row = 158; row < 198; ++row)
        for (int column = 1; column <= 8; ++column) box.push_back(memory[pixel_offset(4 * column, row)]);
    return box;
}

// The garbled frames start two bytes into the figures and step four bytes
// at a time up to offset 378: the frame from 378 is drawn, none after it.
TEST_F(data_pictures, the_garbled_frames_run_to_the_figure_bytes_at_offset_378) {
    world_test::data_file d;
    for (size_t i = 0; i < d.figures.size(); ++i) d.figures[i] = uint8_t(i * 7 + i / 256);
    install(d);
    auto frame_from = [&d](size_t offset) {
        clear_screen_memory();
        draw_figure_bits(d.figures.data() + offset, 3, 0);
        return figure_box();
    };
    const std::vector<uint8_t> first = frame_from(2), last = frame_from(378), beyond = frame_from(382);
    clear_screen_memory();
    bool saw_first = false, saw_last = false, saw_beyond = false;
    test_backend::each_spend([&] {
        const std::vector<uint8_t> box = figure_box();
        saw_first = saw_first || box == first;
        saw_last = saw_last || box == last;
        saw_beyond = saw_beyond || box == beyond;
    });
    gallery_count = 1;
    screen_test::key_typist typist;
    typist.key(machine::now_ns() / 1e9, 'x');  // the plain scroll stops at its first frame
    ASSERT_TRUE(screen_test::run_with(typist, 10.0, [] { show_gallery(3, 0); }));
    EXPECT_TRUE(saw_first);
    EXPECT_TRUE(saw_last);
    EXPECT_FALSE(saw_beyond);
}

// ---- the play screen ------------------------------------------------------------

TEST_F(data_pictures, screen_layout_draws_both_pictures_and_the_frames) {
    // A map of pixels 0 1 2 3 per byte: the map swaps 1 and 2. The title's
    // bytes hold pixels 0 1 2 3, then colours 2, 1 and 3 alone: it keeps only
    // colour 1.
    write("carte.pix", world_test::picture_bytes(36, 155, std::vector<uint8_t>(36 * 155, 0x1B)));
    write("titre.pix", world_test::picture_bytes(2, 2, {0x1B, 0xAA, 0x55, 0xFF}));
    game_state.current_portrait = 4;
    game_state.current_testimony = 5;
    draw_screen_layout();

    EXPECT_EQ(get_pixel(4, 10), 0);
    EXPECT_EQ(get_pixel(5, 10), 2);
    EXPECT_EQ(get_pixel(6, 10), 1);
    EXPECT_EQ(get_pixel(7, 10), 3);
    const struct {
        int x, y, colour;
    } title[] = {
        {148, 0, 0}, {149, 0, 1}, {150, 0, 0}, {151, 0, 0},  // 0 1 2 3
        {152, 0, 0}, {155, 0, 0},                            // colour 2
        {148, 1, 1}, {151, 1, 1},                            // colour 1
        {152, 1, 0}, {155, 1, 0},                            // colour 3
    };
    for (auto p : title) EXPECT_EQ(get_pixel(p.x, p.y), p.colour) << "title pixel " << p.x << "," << p.y;

    struct {
        int x, y;
    } frame[] = {
        {1, 1},    {143, 155}, {1, 80},   {143, 80},  {70, 1},    {70, 155},  // map frame
        {160, 18}, {308, 154}, {200, 18}, {200, 154}, {160, 100},             // portrait panel
        {3, 157},  {36, 198},  {20, 157}, {20, 198},  {3, 180},   {36, 180},  // figure box
    };
    for (auto p : frame) EXPECT_EQ(get_pixel(p.x, p.y), 2) << p.x << "," << p.y;
    EXPECT_EQ(get_pixel(2, 2), 1) << "the map picture, not the frame, inside";
    EXPECT_EQ(game_state.current_portrait, -1) << "the work buffer holds the title now";
    EXPECT_EQ(game_state.current_testimony, -1);
    EXPECT_EQ(text_window.left, 6);
    EXPECT_EQ(text_window.bottom, 24);
}

TEST_F(data_pictures, screen_layout_without_its_pictures_draws_the_frames_over_what_was_there) {
    // carte.pix and titre.pix missing: two disk errors, each ended by a space.
    std::vector<uint8_t> portrait = world_test::portrait_bytes("", 1, 3, {0xFF});
    std::memcpy(work_buffer, portrait.data(), portrait.size());
    screen_test::key_typist typist;
    typist.key(0.0, ' ');
    typist.key(1.0, ' ');
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { draw_screen_layout(); }));
    EXPECT_EQ(get_pixel(20, 20), 0) << "the buffer's old bytes are not drawn as a map";
    EXPECT_EQ(get_pixel(1, 1), 2);
}

}  // namespace
