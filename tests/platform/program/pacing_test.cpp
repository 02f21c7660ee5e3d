// SPDX-License-Identifier: GPL-2.0-or-later
// Pacing: the reference clock against the wall clock, the jump over a stall, a key's time.
#include <gtest/gtest.h>

#include "platform/program/pacing.h"

namespace {

constexpr int64_t ms = 1000000;

TEST(window_pacing, ahead_is_reference_time_less_wall_time) {
    pacing p;
    pacing_start(p, 5000 * ms, 123456 * ms);
    EXPECT_EQ(pacing_ahead(p, 5000 * ms, 123456 * ms), 0);
    EXPECT_EQ(pacing_ahead(p, 5030 * ms, 123456 * ms), 30 * ms);  // busy-waiting ahead: sleep 30 ms
    EXPECT_EQ(pacing_ahead(p, 5030 * ms, 123486 * ms), 0);
    EXPECT_EQ(pacing_ahead(p, 5030 * ms, 123536 * ms), -50 * ms);  // behind, within the backlog
    EXPECT_EQ(pacing_ahead(p, 5080 * ms, 123536 * ms), 0);         // nothing was moved
}

TEST(window_pacing, a_stall_is_skipped_not_replayed) {
    pacing p;
    pacing_start(p, 0, 0);
    // Stopped for five seconds: only the backlog is left to catch up.
    EXPECT_EQ(pacing_ahead(p, 10 * ms, 5010 * ms), -pacing_max_backlog_ns);
    // From there on, time runs one for one again.
    EXPECT_EQ(pacing_ahead(p, 10 * ms + pacing_max_backlog_ns, 5010 * ms), 0);
    EXPECT_EQ(pacing_ahead(p, 10 * ms + pacing_max_backlog_ns + 20 * ms, 5010 * ms), 20 * ms);
}

TEST(window_pacing, the_gap_never_moves_the_origin) {
    pacing p;
    pacing_start(p, 0, 0);
    // Asleep through empty polls: 150 ms behind is no stall.
    EXPECT_EQ(pacing_gap(p, 10 * ms, 160 * ms), -150 * ms);
    EXPECT_EQ(pacing_offset(p), 0);
    EXPECT_EQ(pacing_gap(p, 160 * ms, 160 * ms), 0);
}

// A key enters at the reference time of its own wall time: neither when the
// game happens to look, nor earlier than the game has reached, nor before
// the key seen before it.
struct key_time_case {
    const char* name;
    int64_t now_ms, wall_ms, after_ms, expected_ms;
};

class window_pacing_keys : public testing::TestWithParam<key_time_case> {};

TEST_P(window_pacing_keys, a_key_enters_at_its_own_reference_time) {
    const key_time_case& c = GetParam();
    pacing p;
    pacing_start(p, 1000 * ms, 50000 * ms);  // reference 1000 ms is due at wall 50000 ms
    EXPECT_EQ(pacing_key_time(p, c.now_ms * ms, c.wall_ms * ms, c.after_ms * ms), c.expected_ms * ms);
    EXPECT_EQ(pacing_offset(p), -49000 * ms);  // the clock is not moved for it
}

INSTANTIATE_TEST_SUITE_P(cases, window_pacing_keys,
                         testing::Values(key_time_case{"game_behind_the_key", 1100, 50230, 0, 1230},
                                         key_time_case{"game_in_step", 1230, 50230, 0, 1230},
                                         key_time_case{"game_a_few_ms_ahead", 1236, 50230, 0, 1236},
                                         key_time_case{"after_an_earlier_key", 1100, 50230, 1240, 1240}),
                         [](const testing::TestParamInfo<key_time_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
