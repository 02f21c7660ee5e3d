// SPDX-License-Identifier: GPL-2.0-or-later
// The command keys of play on the small island's play screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "data/puzzle.h"
#include "frame/commands.h"
#include "frame/program.h"
#include "support/frame_island.h"
#include "support/screen_cells.h"

namespace {

using frame_test::outcome;

struct frame_commands : frame_test::small_island {
    void SetUp() override {
        small_island::SetUp();
        play_screen();
        console_clear();
    }
    // One pass of the day loop with the keys of the script.
    int input_result = -1;
    outcome one_input(double limit_s = 10) {
        return run([this] { input_result = handle_input(); }, limit_s);
    }
    static std::string window_row(int row) { return now().window(row); }
};

TEST_F(frame_commands, c_prints_the_coordinates_on_a_new_line_with_the_row_counted_upward) {
    press("c");
    ASSERT_EQ(one_input(), outcome::returned);
    EXPECT_EQ(input_result, 0);
    EXPECT_EQ(window_row(20), std::string(34, ' '));
    EXPECT_EQ(window_row(21), "Coordonnées : 136 - 137           ");
    // The next text starts on the following line.
    EXPECT_EQ(text_window.row, 22);
    EXPECT_EQ(text_window.column, 6);
}

TEST_F(frame_commands, sixteen_e_step_through_every_background_and_back_to_black) {
    std::vector<uint8_t> before = video();
    for (int n = 1; n <= 16; ++n) {
        press("E");
        ASSERT_EQ(one_input(), outcome::returned);
        EXPECT_EQ(machine::screen_state().background, n % 16) << "press " << n;
        EXPECT_EQ(game_state.background_colour, n % 16);
    }
    // The terrain read from the framebuffer is untouched.
    EXPECT_EQ(video(), before);
}

TEST_F(frame_commands, m_silences_the_music_and_m_again_restarts_the_score_from_its_first_note) {
    music_start();
    run([] { delay_tenths(10); }, 10);
    ASSERT_GT(score_position, 0);
    press("m");
    ASSERT_EQ(one_input(), outcome::returned);
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(score_position, 0);
    EXPECT_EQ(test_backend::trace_events().back(), "tone-off");
    const size_t mark = test_backend::trace_events().size();

    press("M");
    ASSERT_EQ(one_input(), outcome::returned);
    EXPECT_EQ(music_enabled, 1);
    run([] { delay_tenths(5); }, 10);
    std::vector<std::string> events = test_backend::trace_events();
    auto first_tone = std::find_if(events.begin() + long(mark), events.end(),
                                   [](const std::string& e) { return e.rfind("tone-on", 0) == 0; });
    ASSERT_NE(first_tone, events.end());
    EXPECT_EQ(*first_tone, "tone-on " + std::to_string(divisor_table[24]));  // C4, the score's first note
}

TEST_F(frame_commands, a_burst_of_keys_runs_only_the_first_command) {
    press("CEEM");
    ASSERT_EQ(one_input(), outcome::returned);
    EXPECT_EQ(window_row(21), "Coordonnées : 136 - 137           ");
    EXPECT_EQ(game_state.background_colour, 0);
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(machine::pending_keys(), 0);
}

TEST_F(frame_commands, quit_is_the_only_key_with_a_result) {
    EXPECT_EQ(command_key('!'), 27);
    for (uint16_t k : {uint16_t('0'), uint16_t('5'), uint16_t(9), uint16_t('B'), uint16_t('?')}) {
        std::vector<uint8_t> before = video();
        const game_state_t state = game_state;
        EXPECT_EQ(command_key(k), 0) << "key " << k;
        EXPECT_EQ(video(), before) << "key " << k;
        EXPECT_EQ(std::memcmp(&state, &game_state, sizeof state), 0) << "key " << k;
    }
}

TEST_F(frame_commands, the_two_hidden_keys_clear_the_window_and_show_the_credit_line) {
    // Two newlines, the line, a newline.
    std::string line = puzzle->hidden_credit;
    ASSERT_EQ(line.substr(0, 2), "\n\n");
    line = frame_test::as_shown(line.substr(2, line.find('\n', 2) - 2));
    size_t cells = 0;
    for (unsigned char c : line) cells += (c & 0xC0) != 0x80;
    ASSERT_LE(cells, 34u);
    line += std::string(34 - cells, ' ');
    for (char k : puzzle->hidden_credit_keys) {
        console_print("un texte qui doit partir");
        press(std::string(1, char(k | 0x20)));  // typed in lower case
        ASSERT_EQ(one_input(), outcome::returned);
        EXPECT_EQ(window_row(20), std::string(34, ' '));
        EXPECT_EQ(window_row(21), std::string(34, ' '));
        EXPECT_EQ(window_row(22), line);
    }
}

// The commands of other subsystems, each seen by what it leaves behind.
struct routed_key {
    uint16_t key;
    std::vector<uint8_t> then;  // keys that end a command that waits
    std::function<bool()> done;
};

// The gallery (key P) shows the figures as every figure is shown: clear
// bits on paper 3, set bits in ink 0.
TEST_F(frame_commands, p_scrolls_the_gallery_in_paper_3_and_ink_0) {
    // Every figure byte F0: in each byte, four pixels of ink, then four of paper.
    content.figures.assign(36, std::vector<uint8_t>(160, 0xF0));
    play_screen();
    // Every change of an ink pixel's and a paper pixel's colours, after the
    // box as it stood before.
    std::vector<std::pair<int, int>> shown;
    until([&shown] {
        const std::pair<int, int> now{screen_test::peek_pixel(4, 170), screen_test::peek_pixel(8, 170)};
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        return false;
    });
    press("p");
    ASSERT_EQ(one_input(120), outcome::returned);
    EXPECT_EQ(gallery_count, 1) << "the gallery did not run";
    ASSERT_FALSE(shown.empty());
    const std::vector<std::pair<int, int>> drawn(shown.begin() + 1, shown.end());
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(frame_commands, each_table_key_reaches_its_command) {
    const std::vector<routed_key> table = {
        {27, {}, [] { return game_state.current_portrait == 0; }},
        {'R', {}, [] { return game_state.current_portrait == 0; }},
        {'F', {}, [] { return test_backend::screen_line(20).find("Il n'y a rien.") != std::string::npos; }},
        {'P', {}, [] { return gallery_count == 1; }},
        // The clock setting waits for Enter; unchanged, the day is not reset.
        {'H', {13}, [] { return machine::pending_keys() == 0 && game_state.player_x == 136; }},
        {'D', {13}, [] { return game_state.travel_mode == on_foot && spot_stage == 0; }},
    };
    for (const routed_key& r : table) {
        SCOPED_TRACE(r.key);
        reset_program();
        play_screen();
        game_state.current_portrait = -1;
        gallery_count = 0;
        script.steps.clear();
        script.next = 0;
        machine::push_char(uint8_t(r.key));
        for (uint8_t k : r.then) {
            wait(0.8);
            key(k);
        }
        ASSERT_EQ(one_input(30), outcome::returned);
        EXPECT_EQ(input_result, 0);
        EXPECT_TRUE(r.done());
        EXPECT_EQ(script.next, script.steps.size()) << "a key the command should have waited for";
    }
}

}  // namespace
