// SPDX-License-Identifier: GPL-2.0-or-later
// Empty polls spent in one call: the same time, the same stop, as the polls one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/services/dos.h"
#include "platform/services/idle_polls.h"
#include "platform/services/keys.h"
#include "platform/services/power_on.h"
#include "platform/services/timer_tick.h"
#include "support/test_backend.h"

namespace {

constexpr int64_t ms = 1000000;
constexpr int64_t poll_ns = 2500 * 1000;  // what one INT 21h AH=06h costs

// A tick routine that takes time of its own, as the music's does.
void slow_tick() { machine::spend(300 * 1000); }

// The key: pending from the start when key_at_ns < 0, else entering when
// the clock reaches key_at_ns.
void type_key(int64_t key_at_ns) {
    if (key_at_ns < 0)
        test_backend::key(keys::enter);
    else
        test_backend::key_at(key_at_ns, keys::enter);
}

// Where a run stood at its end: when, after how many empty polls, and
// whether the key still waited.
struct stop {
    int64_t read_at_ns;
    int polls;
    int pending;
};

// The original loop: one poll at a time until one finds the key.
stop one_by_one(int64_t key_at_ns, int most) {
    test_backend::reset();
    timer_tick::set_vector(slow_tick);
    type_key(key_at_ns);
    stop s{-1, 0, 0};
    test_backend::run(
        [&] {
            while (s.polls < most && dos::direct_console_input() < 0) ++s.polls;
            s.read_at_ns = machine::now_ns();
            s.pending = machine::pending_keys();
        },
        10000 * ms);
    return s;
}

// The same through the service, then the one poll that finds the key.
stop in_one_call(int64_t key_at_ns, int most) {
    test_backend::reset();
    timer_tick::set_vector(slow_tick);
    type_key(key_at_ns);
    stop s{-1, 0, 0};
    test_backend::run(
        [&] {
            s.polls = idle_polls::spend(most);
            if (s.polls < most) dos::direct_console_input();
            s.read_at_ns = machine::now_ns();
            s.pending = machine::pending_keys();
        },
        10000 * ms);
    return s;
}

struct key_case {
    const char* name;
    int64_t key_at_ns;
    int most;
};

class platform_idle_polls : public testing::TestWithParam<key_case> {};

TEST_P(platform_idle_polls, stop_where_the_polls_one_by_one_see_the_key) {
    const key_case& c = GetParam();
    const stop expected = one_by_one(c.key_at_ns, c.most);
    const stop got = in_one_call(c.key_at_ns, c.most);
    EXPECT_EQ(got.polls, expected.polls);
    EXPECT_EQ(got.read_at_ns, expected.read_at_ns);
    EXPECT_EQ(got.pending, expected.pending);
}

INSTANTIATE_TEST_SUITE_P(
    cases, platform_idle_polls,
    testing::Values(key_case{"key_already_pending", -1, 40}, key_case{"key_in_the_first_poll", 1 * ms, 40},
                    key_case{"key_at_a_polls_end", 5 * poll_ns, 40},
                    key_case{"key_just_after_a_polls_end", 5 * poll_ns + 1, 40},
                    key_case{"key_across_a_tick", 56 * ms, 40},
                    key_case{"key_after_the_last_poll", 200 * ms, 40}, key_case{"no_polls_asked", 1 * ms, 0}),
    [](const testing::TestParamInfo<key_case>& info) { return std::string(info.param.name); });

TEST(platform_idle_polls_hint, the_backend_knows_where_the_stretch_ends_while_it_runs) {
    test_backend::reset();
    std::vector<int64_t> seen;
    test_backend::each_spend([&] { seen.push_back(machine::get_backend()->idle_until_ns); });
    int64_t after = 0;
    test_backend::run(
        [&] {
            idle_polls::spend(4);
            after = machine::get_backend()->idle_until_ns;
        },
        1000 * ms);
    EXPECT_EQ(seen, std::vector<int64_t>(4, 4 * poll_ns));
    EXPECT_EQ(after, -1);
}

}  // namespace
