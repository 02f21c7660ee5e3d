// SPDX-License-Identifier: GPL-2.0-or-later
// The --stats figures: a key's trip to the screen, the sound's delay, the pacing, the summary.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/program/wall_clock.h"
#include "platform/window/stats.h"

namespace {

// The value of "stats: NAME VALUE" in a summary, or -1 when it is missing.
double figure(const std::string& summary, const std::string& name) {
    std::string key = "stats: " + name + " ";
    std::string::size_type at = summary.find(key);
    if (at == std::string::npos) return -1;
    return std::stod(summary.substr(at + key.size()));
}

TEST(platform_stats, a_fresh_start_forgets_the_last_session) {
    stats_start();
    stats_key_entered(wall_clock_ns());
    stats_presented(1);
    stats_start();
    std::string s = stats_summary();
    EXPECT_TRUE(stats_on());
    EXPECT_EQ(figure(s, "keys-entered"), 0);
    EXPECT_EQ(figure(s, "presents"), 0);
    EXPECT_EQ(figure(s, "audio-buffer"), -1);  // no device reported
}

TEST(platform_stats, a_key_counts_from_its_event_to_the_first_change_after_the_game_took_it) {
    stats_start();
    int64_t event = wall_clock_ns() - 5000000;  // queued 5 ms ago
    stats_key_entered(event);
    stats_keys_pending(1, 10);
    stats_presented(11);        // a change before the game took it: not its effect
    stats_keys_pending(0, 11);  // taken with the screen at 11
    stats_presented(11);        // nothing new drawn yet
    std::string before = stats_summary();
    EXPECT_EQ(figure(before, "keys-shown"), 0);
    stats_presented(12);
    std::string after = stats_summary();
    EXPECT_EQ(figure(after, "keys-entered"), 1);
    EXPECT_EQ(figure(after, "keys-shown"), 1);
    EXPECT_GE(figure(after, "key-latency-max"), 5.0);
    EXPECT_LT(figure(after, "key-latency-max"), 1000.0);
    EXPECT_EQ(figure(after, "presents"), 3);
}

TEST(platform_stats, keys_are_taken_oldest_first_and_each_shown_once) {
    stats_start();
    int64_t now = wall_clock_ns();
    stats_key_entered(now - 30000000);
    stats_key_entered(now - 20000000);
    stats_key_entered(now - 10000000);
    stats_keys_pending(2, 1);  // the oldest taken
    stats_presented(2);
    std::string one = stats_summary();
    EXPECT_EQ(figure(one, "keys-shown"), 1);
    EXPECT_GE(figure(one, "key-latency-max"), 30.0);
    stats_keys_pending(0, 2);  // the other two at once (a flush, or two reads)
    stats_presented(3);
    std::string all = stats_summary();
    EXPECT_EQ(figure(all, "keys-shown"), 3);
    EXPECT_GE(figure(all, "key-latency-median"), 20.0);
    EXPECT_LT(figure(all, "key-latency-median"), 30.0);
    // The list keeps the order shown: the oldest key first, the youngest last.
    std::string list = all.substr(all.find("stats: key-latency-list ") + 24);
    double first = 0, second = 0, third = 0;
    ASSERT_EQ(std::sscanf(list.c_str(), "%lf %lf %lf", &first, &second, &third), 3);
    EXPECT_GT(first, second);
    EXPECT_GT(second, third);
}

TEST(platform_stats, more_keys_than_it_follows_give_up_the_oldest_without_overrunning) {
    stats_start();
    for (int i = 0; i < 200; ++i) stats_key_entered(wall_clock_ns());
    stats_keys_pending(0, 0);
    stats_presented(1);
    std::string s = stats_summary();
    EXPECT_EQ(figure(s, "keys-entered"), 200);
    EXPECT_EQ(figure(s, "keys-shown"), 64);
}

TEST(platform_stats, sound_delay_is_the_device_buffer_plus_the_trail) {
    stats_start();
    stats_audio(512, 48000, 20000000);
    std::string s = stats_summary();
    EXPECT_NEAR(figure(s, "audio-buffer"), 10.667, 0.001);
    EXPECT_NEAR(figure(s, "audio-behind-game"), 30.667, 0.001);
}

TEST(platform_stats, pacing_reports_the_rate_and_the_widest_gaps) {
    stats_start();
    // The gaps are the pacing's own, against the wall time mapped onto the
    // reference time: the first look may already be behind.
    stats_paced(1000, 5000, -2000000);                                          // 2 ms behind
    stats_paced(1000 + 2000000000, 5000 + 2000000000 - 3000000, 3000000);       // 3 ms ahead
    stats_paced(1000 + 4000000000LL, 5000 + 4000000000LL + 1000000, -1000000);  // 1 ms behind
    std::string s = stats_summary();
    EXPECT_NEAR(figure(s, "paced-wall"), 4.001, 1e-6);
    EXPECT_NEAR(figure(s, "paced-ref-per-wall"), 4.0 / 4.001, 1e-6);
    EXPECT_NEAR(figure(s, "paced-most-ahead"), 3.0, 1e-6);
    EXPECT_NEAR(figure(s, "paced-most-behind"), 2.0, 1e-6);
}

TEST(platform_stats, first_present_is_kept_and_later_ones_do_not_move_it) {
    stats_start();
    EXPECT_EQ(figure(stats_summary(), "first-present-wall-ns"), -1);
    stats_display(16666667);
    EXPECT_NEAR(figure(stats_summary(), "display-frame"), 16.667, 0.001);
    stats_presented(0);
    double first = figure(stats_summary(), "first-present-wall-ns");
    EXPECT_GT(first, 0);
    stats_presented(1);
    EXPECT_EQ(figure(stats_summary(), "first-present-wall-ns"), first);
    EXPECT_GE(figure(stats_summary(), "start-to-first-present"), 0);
}

}  // namespace
