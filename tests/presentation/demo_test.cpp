// SPDX-License-Identifier: GPL-2.0-or-later
// The title, the prologue and the demonstration, run whole with a game word
// on the small island, whose roads and water carry the three walks.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/program.h"
#include "screen/framebuffer.h"
#include "support/frame_island.h"

namespace {

using frame_test::outcome;

struct presentation_demo : frame_test::small_island {
    void SetUp() override {
        small_island::SetUp();
        // The walk on foot: south along x 78, over to x 82, on to (82, 83);
        // by bicycle on south-west to x 63 and down past (63, 141).
        paint(78, 21, 78, 60, 0);
        for (int i = 1; i <= 4; ++i) paint(78 + i, 60 + i, 78 + i, 60 + i, 0);
        paint(82, 65, 82, 90, 0);
        for (int i = 1; i <= 19; ++i) paint(82 - i, 90 + i, 82 - i, 90 + i, 0);
        paint(63, 110, 63, 150, 0);
        write_island();
        script.check_every_ns = 20'000'000;
    }
    static bool shown(int row, const char* text) {
        return test_backend::screen_line(row).find(text) != std::string::npos;
    }
    void until_portraits() {
        until([] { return shown(21, "QUELQUES PAYSAGES CARACTERISTIQUES"); });
    }
    void until_figures() {
        until([] { return shown(22, "QUELQUES PERSONNAGES DU JEU"); });
    }
    void until_clock() {
        until([] { return shown(21, "DANS 'ZAMBRELO'"); });
    }
    void until_walk(const char* caption) {
        const std::string line = std::string("POUVEZ VOUS DEPLACER ") + caption;
        until([line] { return test_backend::screen_line(23).find(line) != std::string::npos; });
    }
};

struct position {
    int x = -1, y = -1;
    bool operator==(const position& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const position& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

TEST_F(presentation_demo, any_word_shows_the_title_then_cycles_through_every_screen) {
    // A score that outlasts a cycle: notes of the greatest length and tempo,
    // five and a half seconds each.
    content.score = {0x7F, 0xBF, 0x84};
    content.score.insert(content.score.end(), 80, 0xC1);
    content.score.push_back(0xFF);
    write_island();
    position after_walk[3];
    int music_at_cycle_2 = -1;
    uint16_t score_at_cycle_2 = 0xFFFF;
    until([] { return shown(2, "ZAMBRELO"); });
    wait(1.0);
    snap("credits");
    until([] { return shown(3, "PROLOGUE"); });
    wait(1.0);
    snap("prologue");
    // The first cycle: portraits, figures, clock, portraits, figures, walk 0...
    until_portraits();
    wait(1.0);
    snap("portraits");
    until_figures();
    snap("figures");
    until_clock();
    wait(1.0);
    snap("clock");
    until_portraits();
    until_figures();
    until_walk("A PIED");
    snap("walk 0");
    until_portraits();
    until([&] {
        after_walk[0] = {game_state.player_x, game_state.player_y};
        return true;
    });
    until_figures();
    until_clock();
    until_portraits();
    until_figures();
    until_walk("EN VELO");
    // ...and the second: the score from its start, the boat, then on foot.
    until_portraits();
    until([&] {
        after_walk[1] = {game_state.player_x, game_state.player_y};
        music_at_cycle_2 = music_enabled;
        score_at_cycle_2 = score_position;
        return true;
    });
    until_figures();
    until_clock();
    until_portraits();
    until_figures();
    until_walk("EN BATEAU");
    snap("walk 2");
    until_portraits();
    until([&] {
        after_walk[2] = {game_state.player_x, game_state.player_y};
        return true;
    });
    // Not during a walk: each of its steps discards the keys typed ahead.
    key('x');
    ASSERT_EQ(run([] { game_main(1); }, 600), outcome::exited) << "stopped at step " << script.next;
    EXPECT_EQ(exit_code, 0);

    EXPECT_EQ(shot("credits").line(3), "           _______________              ");
    EXPECT_EQ(shot("prologue").line(7), "  UN MEURTRE A ETE COMMIS A ROZIZ !     ");
    EXPECT_EQ(shot("portraits").window(23), "        DE L'ILE DE ROZIZ         ");
    EXPECT_EQ(shot("clock").window(23), "LE TEMPS AUSSI A SON IMPORTANCE...");
    EXPECT_EQ(after_walk[0], (position{82, 83}));
    EXPECT_EQ(after_walk[1], (position{63, 141}));
    EXPECT_EQ(after_walk[2], (position{79, 3}));
    EXPECT_EQ(music_at_cycle_2, 1);
    // Rewound at the end of the first cycle: the second starts on the first
    // note (after the three events of length, octave and tempo).
    EXPECT_LE(score_at_cycle_2, 4) << "the score was not rewound";
    EXPECT_EQ(demo_walk_selector, 0);
    // The landing stages are the game's: the demonstration leaves them stored.
    EXPECT_EQ(landing_stage[0].land_x, 272);
}

// Keys that end the demonstration at its next pause.
struct ending_key {
    const char* name;
    dos_key key;
};
void PrintTo(const ending_key& k, std::ostream* os) { *os << k.name; }

struct presentation_demo_keys : presentation_demo, ::testing::WithParamInterface<ending_key> {};

TEST_P(presentation_demo_keys, end_the_program_with_code_0_at_the_next_pause) {
    const ending_key& k = GetParam();
    double pressed = -1;
    until_portraits();
    wait(0.7);
    until([&] {
        pressed = double(machine::now_ns()) / 1e9;
        return true;
    });
    key(k.key);
    ASSERT_EQ(run([] { game_main(1); }, 120), outcome::exited);
    EXPECT_EQ(exit_code, 0);
    std::vector<double> exits = traced_at("exit 0");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_LT(exits[0] - pressed, 1.6);  // portraits pause 1.4 s
    EXPECT_TRUE(test_backend::traced("tick-vector restored"));
    EXPECT_EQ(test_backend::trace_events().end()[-2], "video-mode 2");
}

INSTANTIATE_TEST_SUITE_P(cases, presentation_demo_keys,
                         ::testing::Values(ending_key{"up", {true, keys::up}},
                                           ending_key{"digit_5", {false, '5'}},
                                           ending_key{"letter", {false, 'a'}},
                                           ending_key{"enter", {false, keys::enter}},
                                           ending_key{"space", {false, keys::space}}),
                         [](const ::testing::TestParamInfo<ending_key>& i) { return i.param.name; });

// The first portraits stand 1.4 s each and the first figures one second.
TEST_F(presentation_demo, each_portrait_stands_1_4_s_and_each_figure_1_s) {
    content.figures.assign(36, std::vector<uint8_t>(160));
    for (int f = 0; f < 36; ++f)
        for (int b = 0; b < 160; ++b) content.figures[size_t(f)][size_t(b)] = uint8_t(f * 37 + b * (f + 1));
    write_island();
    // When the figure box begins to change after standing still.
    std::vector<double> figure_starts;
    std::vector<uint8_t> box;
    double changed = -1;
    until_figures();
    until([&] {
        const machine::display& d = machine::screen_state();
        std::vector<uint8_t> now_box;
        for (int row = 158; row < 198; ++row)
            for (int column = 1; column <= 8; ++column)
                now_box.push_back(d.memory[pixel_offset(4 * column, row)]);
        const double t = double(machine::now_ns()) / 1e9;
        if (now_box != box) {
            if (changed < 0 || t - changed > 0.5) figure_starts.push_back(t);
            changed = t;
            box = now_box;
        }
        return false;
    });
    ASSERT_EQ(run([] { game_main(1); }, 45), outcome::time_limit);
    std::vector<double> portraits;
    for (int n = 0; n < 8; ++n) {
        const std::vector<double> opened = traced_at("open dessind7.00" + std::to_string(n) + " ok");
        ASSERT_FALSE(opened.empty()) << "portrait " << n;
        portraits.push_back(opened.front());
    }
    for (size_t i = 1; i < portraits.size(); ++i)
        EXPECT_NEAR(portraits[i] - portraits[i - 1], 1.4, 0.05) << "portrait " << i;
    // The first figure's pause began between two tenths of the clock.
    ASSERT_GE(figure_starts.size(), 9u);
    for (size_t i = 2; i < 9; ++i)
        EXPECT_NEAR(figure_starts[i] - figure_starts[i - 1], 1.0, 0.05) << "figure " << i;
}

TEST_F(presentation_demo, an_extended_key_without_meaning_does_not_end_it) {
    double pressed = -1;
    until_portraits();
    until([&] {
        pressed = double(machine::now_ns()) / 1e9;
        return true;
    });
    key_ext(keys::f1);
    wait(6.0);
    key('q');
    ASSERT_EQ(run([] { game_main(1); }, 120), outcome::exited);
    std::vector<double> exits = traced_at("exit 0");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_GT(exits[0] - pressed, 6.0);
}

TEST_F(presentation_demo, a_key_during_the_title_waits_for_the_first_portrait) {
    press("k");
    ASSERT_EQ(run([] { game_main(1); }, 120), outcome::exited);
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(test_backend::traced("open dessind7.000 ok"));
    EXPECT_FALSE(test_backend::traced("open dessind7.001 ok"));
    // Four seconds of title, four of prologue before it.
    std::vector<double> screens = traced_at("video-mode 4");
    ASSERT_GE(screens.size(), 3u);
    EXPECT_NEAR(screens[1] - screens[0], 4.0, 0.4);
    EXPECT_NEAR(screens[2] - screens[1], 4.0, 0.4);
}

}  // namespace
