// SPDX-License-Identifier: GPL-2.0-or-later
// The beeped message: a blank screen, the digits in pairs of beep groups,
// then the screen byte for byte and the game data read again.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/puzzle.h"
#include "encounters/encounters.h"
#include "support/frame_island.h"
#include "support/speaker_tones.h"
#include "world/sightings.h"

namespace {

using frame_test::outcome;

struct encounters_beeped_message : frame_test::small_island {
    void SetUp() override {
        small_island::SetUp();
        add_encounter(100, 80, 3);
        play_screen();
        console_print("Un texte sur l'{cran.");
        set_background(5);
        game_state.player_x = 100;
        game_state.player_y = 80;
        game_state.current_portrait = 0;
        game_state.current_testimony = 42;
    }
};

// The start times of the beeps after a mark; each beep is square_tone 600,
// 40: 233 Hz for 86 ms.
std::vector<double> beep_starts(size_t from) {
    std::vector<double> starts;
    const std::string beep = speaker_tones::square_tone_sound(600, 40);
    for (const speaker_tones::tone& t : speaker_tones::tones(from)) {
        EXPECT_EQ(speaker_tones::described(t.half_periods, t.hz), beep)
            << "the beep at " << t.start_ns / 1e9 << " s";
        starts.push_back(double(t.start_ns) / 1e9);
    }
    return starts;
}

TEST_F(encounters_beeped_message, the_screen_comes_back_byte_for_byte_and_the_music_stays_off) {
    music_start();
    run([] { delay_tenths(5); }, 5);
    ASSERT_EQ(music_enabled, 1);
    const std::vector<uint8_t> before = video();
    const std::vector<std::string> earlier = test_backend::trace_events();
    const size_t loads = size_t(std::count(earlier.begin(), earlier.end(), std::string("open data.bin ok")));
    wait(1.0);
    snap("during");
    press("AB");  // nothing reads keys meanwhile
    ASSERT_EQ(run([] { beeped_message(); }, 120), outcome::returned);

    EXPECT_EQ(shot("during").memory, std::vector<uint8_t>(16384, 0));
    EXPECT_EQ(machine::screen_state().background, 5);
    EXPECT_TRUE(video() == before) << "the screen is not as it was";
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(game_state.current_portrait, -1);
    EXPECT_EQ(game_state.current_testimony, -1);
    EXPECT_EQ(machine::pending_keys(), 2);
    // The game data is read again over the saved screen, and can be used.
    std::vector<std::string> events = test_backend::trace_events();
    EXPECT_EQ(size_t(std::count(events.begin(), events.end(), std::string("open data.bin ok"))), loads + 1);
    EXPECT_EQ(game_state.sighting_table, 23);
    int record = -1;
    EXPECT_EQ(find_sighting(kind_encounter, record), 1);
    EXPECT_EQ(data_buffer[record + 6], 3);
}

TEST_F(encounters_beeped_message, the_act_key_plays_it_and_discards_the_keys_typed_meanwhile) {
    press("AB");
    ASSERT_EQ(run([] { encounter_dispatch(); }, 120), outcome::returned);
    EXPECT_EQ(machine::pending_keys(), 0);
    EXPECT_EQ(game_state.current_testimony, -1);
    EXPECT_EQ(now().window(20), std::string(34, ' '));  // the dispatch cleared the window first
}

TEST_F(encounters_beeped_message, each_digit_is_a_group_of_beeps_and_the_groups_come_in_pairs) {
    const size_t mark = test_backend::speaker_writes().size();
    ASSERT_EQ(run([] { beeped_message(); }, 120), outcome::returned);
    const std::vector<double> starts = beep_starts(mark);

    // Beeps 0.3 s apart within a group; after the group at position i a
    // further 0.5 s when i is even, 0.9 s when it is odd. A digit 0 adds
    // only its pause.
    std::vector<int> expected_sizes;
    std::vector<double> expected_gaps;  // between the last beep of a group and the next group
    double pending = 0;
    for (int i = 0; puzzle->beep_digits[i] != 0; ++i) {
        const int d = puzzle->beep_digits[i] & 0x0F;
        if (d > 0) {
            if (!expected_sizes.empty()) expected_gaps.push_back(pending);
            expected_sizes.push_back(d);
            pending = 0.3;
        }
        pending += i % 2 == 0 ? 0.5 : 0.9;
    }
    std::vector<int> sizes;
    std::vector<double> gaps;
    for (size_t b = 0; b < starts.size(); ++b) {
        if (b == 0 || starts[b] - starts[b - 1] > 0.5) {
            if (b > 0) gaps.push_back(starts[b] - starts[b - 1]);
            sizes.push_back(0);
        } else {
            // Within a group: the 86 ms beep, then a wait of three tenths,
            // which the clock's tenths cut to between 0.2 and 0.3 s.
            EXPECT_GE(starts[b] - starts[b - 1], 0.28) << "beep " << b;
            EXPECT_LE(starts[b] - starts[b - 1], 0.39) << "beep " << b;
        }
        ++sizes.back();
    }
    EXPECT_EQ(sizes, expected_sizes);
    ASSERT_EQ(gaps.size(), expected_gaps.size());
    for (size_t g = 0; g < gaps.size(); ++g)
        EXPECT_NEAR(gaps[g], expected_gaps[g], 0.2) << "gap after group " << g;
}

}  // namespace
