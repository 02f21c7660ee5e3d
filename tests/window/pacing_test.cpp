// Pacing: the reference clock against the wall clock, and the jump over a stall.
#include <gtest/gtest.h>

#include "platform/window/pacing.h"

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

}  // namespace
