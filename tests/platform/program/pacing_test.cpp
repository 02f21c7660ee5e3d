// SPDX-License-Identifier: GPL-2.0-or-later
// Pacing: the reference clock against the wall clock, and the jump over a stall.
#include <gtest/gtest.h>

#include "platform/program/pacing.h"

namespace {

constexpr int64_t ms = 1000000;

TEST(window_pacing, ahead_is_reference_time_less_wall_time) {
    pacing p;
    pacing_start(p, 5000 * ms, 123456 * ms);
    EXPECT_EQ(pacing_ahead(p, 5000 * ms, 123456 * ms), 0);
    EXPECT_EQ(pacing_ahead(p, 5030 * ms, 123456 * ms), 30 * ms);   // busy-waiting ahead: sleep 30 ms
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

TEST(window_pacing, a_lead_given_up_makes_the_reference_time_due_now_and_keeps_what_it_gained) {
    pacing p;
    pacing_start(p, 1000 * ms, 50000 * ms);
    EXPECT_EQ(pacing_offset(p), -49000 * ms);
    // 150 ms ahead when a key comes: due at once from there.
    pacing_give_up_lead(p, 1160 * ms, 50010 * ms);
    EXPECT_EQ(pacing_ahead(p, 1160 * ms, 50010 * ms), 0);
    EXPECT_EQ(pacing_offset(p), -48850 * ms);
    EXPECT_EQ(pacing_ahead(p, 1170 * ms, 50020 * ms), 0);  // one for one again
}

TEST(window_pacing, giving_up_a_lead_leaves_a_clock_in_step_or_behind_alone) {
    for (int64_t behind : {int64_t(0), 30 * ms}) {
        pacing p;
        pacing_start(p, 0, 0);
        pacing_give_up_lead(p, 100 * ms - behind, 100 * ms);
        EXPECT_EQ(pacing_offset(p), 0) << behind;
        EXPECT_EQ(pacing_ahead(p, 100 * ms - behind, 100 * ms), -behind);
    }
}

}  // namespace
