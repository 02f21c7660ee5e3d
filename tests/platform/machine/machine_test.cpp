// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the machine model: the clock, the tick, the type-ahead buffer, DOS time and busy loops.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"
#include "platform/services/busy_loop.h"
#include "platform/services/dos.h"
#include "platform/services/power_on.h"
#include "platform/services/speaker_ports.h"
#include "platform/services/timer_tick.h"
#include "support/test_backend.h"

namespace {

// The tick routines take no argument, so what they record goes into these globals: the clock at
// each tick, and how deep the calls nest now and at most. SetUp clears all three, since values
// left from another test would upset the counts.
std::vector<int64_t> tick_times;
int tick_depth = 0;
int deepest_tick = 0;

// Notes the clock before it spends time, so tick_times holds the moment the tick began and not the
// end of the loop. A tick run again from inside the loop would raise deepest_tick to 2.
void recording_tick() {
    ++tick_depth;
    if (tick_depth > deepest_tick) deepest_tick = tick_depth;
    tick_times.push_back(machine::now_ns());
    // The tick routine's own services: they must not run the tick again.
    busy_loop::count(30000);  // about 107 ms, longer than a tick
    --tick_depth;
}

void counting_tick() { tick_times.push_back(machine::now_ns()); }

class platform_machine : public ::testing::Test {
protected:
    void SetUp() override {
        test_backend::reset();
        tick_times.clear();
        tick_depth = deepest_tick = 0;
    }
    // Leaves the machine without a backend, so that one set by a test, such as the local
    // counting_backend, has no part in the next test.
    void TearDown() override { machine::set_backend(nullptr); }
};

TEST_F(platform_machine, tick_boundaries_are_exact_and_do_not_drift) {
    EXPECT_EQ(machine::tick_time_ns(0), 0);
    EXPECT_EQ(machine::tick_time_ns(1), 54925402);  // 65536e9 / 1193182, rounded up
    // After a whole hour of ticks the boundary is still exact: 65536 input
    // clocks per tick, 1193182 clocks a second.
    EXPECT_EQ(machine::tick_time_ns(1193182), 65536LL * 1000000000);
    EXPECT_EQ(machine::tick_time_ns(2386364), 2 * 65536LL * 1000000000);
}

TEST_F(platform_machine, each_crossed_boundary_runs_the_tick_once_at_its_time) {
    timer_tick::set_vector(counting_tick);
    // Many small spends over ten seconds: 182 boundaries are crossed.
    while (machine::now_ns() < 10'000'000'000) machine::spend(333'333);
    // The loop stops at 10.000323 s, between boundary 182 at about 9.9964 s and boundary 183 at
    // about 10.0513 s.
    EXPECT_EQ(tick_times.size(), 182u);
    // Entry i belongs to boundary i + 1, because boundary 0 is the start of the clock and runs no
    // tick. The spends of 333333 ns step over the boundaries, yet the routine must see the
    // boundary's own time.
    for (size_t i = 0; i < tick_times.size(); ++i)
        EXPECT_EQ(tick_times[i], machine::tick_time_ns(static_cast<int64_t>(i) + 1)) << i;
}

TEST_F(platform_machine, one_long_spend_runs_every_tick_inside_it) {
    timer_tick::set_vector(counting_tick);
    int64_t before = machine::now_ns();
    machine::spend(int64_t{1'000'000'000});
    // Boundary 18 lies at about 988.7 ms and boundary 19 at about 1043.6 ms. The ASSERT also keeps
    // back() from being called on an empty vector.
    ASSERT_EQ(tick_times.size(), 18u);  // 18.2 Hz
    EXPECT_EQ(tick_times.back(), machine::tick_time_ns(18));
    // counting_tick spends nothing, so 18 ticks add nothing to the second that was asked for.
    EXPECT_EQ(machine::now_ns() - before, 1'000'000'000);
}

// The routine starts at 54.925402 ms and its loop takes 106.8 ms, so it ends at 161.725402 ms:
// past boundary 2 at about 109.85 ms, short of boundary 3 at about 164.78 ms. A loop long enough
// to pass boundary 3 too would break these checks.
TEST_F(platform_machine, the_tick_is_never_nested_and_its_time_delays_the_program) {
    timer_tick::set_vector(recording_tick);
    int64_t before = machine::now_ns();
    machine::spend(machine::tick_time_ns(1) - before);  // reaches boundary 1
    EXPECT_EQ(deepest_tick, 1);
    ASSERT_EQ(tick_times.size(), 1u);
    EXPECT_EQ(tick_times[0], machine::tick_time_ns(1));
    // The program's own time plus the routine's loop, which passes boundary 2.
    EXPECT_EQ(machine::now_ns(), machine::tick_time_ns(1) + 30000LL * 3560);
    // Boundary 2 passed while the routine ran: it is not made up later; the
    // next tick is boundary 3, at its own time.
    machine::spend(machine::tick_time_ns(3) - machine::now_ns() - 1);
    // The clock stands one nanosecond before boundary 3, so the spend of 1 below shows that a tick
    // runs on reaching its boundary, not only on going past it.
    EXPECT_EQ(tick_times.size(), 1u);
    machine::spend(int64_t{1});
    ASSERT_EQ(tick_times.size(), 2u);
    EXPECT_EQ(tick_times[1], machine::tick_time_ns(3));
}

TEST_F(platform_machine, dos_time_of_day_is_read_from_the_clock) {
    machine::spend(int64_t{3'723'456'789'000});  // 1 h 2 min 3.456789 s
    dos::time_of_day t = dos::get_time();
    EXPECT_EQ(t.hour, 1);
    EXPECT_EQ(t.minute, 2);
    EXPECT_EQ(t.second, 3);
    // 45.6789 hundredths are cut to 45, not rounded up to 46.
    EXPECT_EQ(t.hundredths, 45);
}

TEST_F(platform_machine, dos_hundredths_advance_with_the_clock) {
    int first = dos::get_time().hundredths;
    machine::spend(int64_t{10'000'000});
    int second = dos::get_time().hundredths;
    // Adding 100 before the remainder covers the turn of a second: from 99 to 0 it gives (0 - 99 +
    // 100) % 100 = 1.
    EXPECT_EQ((second - first + 100) % 100, 1);
}

TEST_F(platform_machine, busy_loops_last_what_their_counts_say) {
    struct loop_case {
        void (*loop)(uint32_t);
        uint32_t iterations;
        int64_t ns;
    };
    // A count of 0 runs 65536 times, like a 16-bit counter that is decreased before it is tested:
    // 65536 * 3560 = 233308160 ns. half_period costs 5000 ns on top of its loop, so 200 iterations
    // last 717000 ns.
    const loop_case cases[] = {
        {busy_loop::half_period, 200, 200 * 3560 + 5000},
        {busy_loop::half_period, 2000, 2000 * 3560 + 5000},
        {busy_loop::half_period, 0, 65536LL * 3560 + 5000},
        {busy_loop::count, 1, 3560},
        {busy_loop::count, 0, 65536LL * 3560},
    };
    for (const loop_case& c : cases) {
        int64_t before = machine::now_ns();
        c.loop(c.iterations);
        EXPECT_EQ(machine::now_ns() - before, c.ns) << c.iterations;
    }
}

TEST_F(platform_machine, the_speed_factor_divides_every_cost) {
    int64_t poll = machine::cost_ns(machine::cost::key_poll);
    machine::set_speed(4.0);
    EXPECT_EQ(machine::cost_ns(machine::cost::key_poll), poll / 4);
    int64_t before = machine::now_ns();
    busy_loop::count(1000);
    // 1000 iterations last 890000 ns in place of 3560000.
    EXPECT_EQ(machine::now_ns() - before, 3560 * 1000 / 4);
    // The times other tests expect, such as 3560 ns an iteration, hold at speed 1 only.
    machine::set_speed(1.0);
}

TEST_F(platform_machine, type_ahead_holds_fifteen_keys) {
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(machine::push_char(static_cast<uint8_t>('a' + i)));
    // An extended key takes one place although it is read in two calls. Fourteen letters and this
    // key fill the buffer, and sixteen reads empty it.
    EXPECT_TRUE(machine::push_extended(72));
    EXPECT_FALSE(machine::push_char('z'));
    EXPECT_FALSE(machine::push_extended(80));
    EXPECT_EQ(machine::pending_keys(), 15);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(dos::direct_console_input(), 'a' + i);
    // The extended key: 0, then its scan code.
    EXPECT_EQ(dos::direct_console_input(), 0);
    EXPECT_EQ(dos::direct_console_input(), 72);
    // No key is -1 and not 0, because 0 announces an extended key.
    EXPECT_EQ(dos::direct_console_input(), -1);
}

TEST_F(platform_machine, a_refused_key_is_lost_and_the_rest_keep_their_order) {
    for (int i = 0; i < 15; ++i) machine::push_char('1');
    EXPECT_EQ(dos::direct_console_input(), '1');
    EXPECT_TRUE(machine::push_char('x'));  // a place came free
    // The 14 keys left from before come out first; the new one went behind them, not into the
    // place that was read.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(dos::direct_console_input(), '1');
    EXPECT_EQ(dos::direct_console_input(), 'x');
}

TEST_F(platform_machine, flush_drops_pending_keys_and_a_half_read_extended_key) {
    machine::push_extended(75);
    machine::push_char('q');
    // This read takes the 0 of the extended key and leaves its scan code still to come. The flush
    // has to drop that as well as the 'q', or the next read would return 75.
    EXPECT_EQ(dos::direct_console_input(), 0);
    dos::flush_input_buffer();
    EXPECT_EQ(machine::pending_keys(), 0);
    EXPECT_EQ(dos::direct_console_input(), -1);
}

// A 0 read from the console is the first half of an extended key, so a plain 0 in the buffer would
// make the key after it look like a scan code.
TEST_F(platform_machine, code_zero_is_not_an_ordinary_character) {
    EXPECT_FALSE(machine::push_char(0));
    EXPECT_EQ(machine::pending_keys(), 0);
}

TEST_F(platform_machine, every_service_advances_the_clock) {
    int64_t before = machine::now_ns();
    dos::direct_console_input();
    // A poll is charged even when no key is there. Loops that wait for a key depend on this: with
    // a clock that stood still, neither a timed key nor the time limit would ever come.
    EXPECT_EQ(machine::now_ns() - before, machine::cost_ns(machine::cost::key_poll));
    before = machine::now_ns();
    dos::get_time();
    EXPECT_GT(machine::now_ns(), before);
}

TEST_F(platform_machine, the_tick_vector_is_traced_when_set_and_when_restored) {
    timer_tick::handler power_on = timer_tick::get_vector();
    EXPECT_EQ(power_on, timer_tick::power_on_vector());
    timer_tick::set_vector(counting_tick);
    EXPECT_EQ(timer_tick::get_vector(), &counting_tick);
    timer_tick::set_vector(power_on);
    // The same call gives either event: putting the power-on handler back is traced as a restore,
    // another handler as a set.
    EXPECT_EQ(test_backend::trace_events(),
              (std::vector<std::string>{"tick-vector set", "tick-vector restored"}));
}

TEST_F(platform_machine, reset_returns_to_power_on) {
    timer_tick::set_vector(counting_tick);
    machine::push_char('a');
    // Five seconds cross 91 boundaries, so the reset is tried on a machine whose clock and tick
    // have been running.
    machine::spend(int64_t{5'000'000'000});
    machine::screen_state().memory[100] = 7;
    machine::reset();
    EXPECT_EQ(machine::now_ns(), 0);
    EXPECT_EQ(machine::pending_keys(), 0);
    EXPECT_EQ(timer_tick::get_vector(), timer_tick::power_on_vector());
    EXPECT_EQ(machine::screen_state().memory[100], 0);
    EXPECT_EQ(machine::screen_state().mode, 2);
}

// The machine's reset leaves the services' own state; power_on takes both back.
TEST_F(platform_machine, power_on_also_resets_the_speaker_ports) {
    speaker_ports::out(0x61, 0x4F);  // gate and data on
    ASSERT_EQ(speaker_ports::in(0x61), 0x4F);
    services::power_on();
    EXPECT_EQ(speaker_ports::in(0x61), 0);  // gate and data off, as at power-on
}

TEST_F(platform_machine, timed_keys_arrive_at_their_time) {
    test_backend::key_at(1'000'000'000, 'k');
    auto r = test_backend::run(
        [] {
            while (dos::direct_console_input() != 'k') {}
        },
        5'000'000'000);
    EXPECT_EQ(r.how, test_backend::outcome::returned);
    EXPECT_GE(machine::now_ns(), 1'000'000'000);
    // Only the polls move the clock. The last one begun before the key's time ends less than one
    // poll after it, and the next adds one more, hence under two.
    EXPECT_LT(machine::now_ns(), 1'000'000'000 + 2 * machine::cost_ns(machine::cost::key_poll));
}

TEST_F(platform_machine, the_time_limit_stops_a_wait_that_never_ends) {
    auto r = test_backend::run(
        [] {
            for (;;) dos::direct_console_input();
        },
        2'000'000'000);
    EXPECT_EQ(r.how, test_backend::outcome::time_limit);
    // The limit is measured on the machine's clock, which the polls push forward, not in real
    // time.
    EXPECT_GE(machine::now_ns(), 2'000'000'000);
}

TEST_F(platform_machine, exit_process_ends_the_run_with_its_code) {
    auto r = test_backend::run([] { dos::exit_process(3); }, 1'000'000'000);
    EXPECT_EQ(r.how, test_backend::outcome::exited);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_TRUE(test_backend::traced("exit 3"));
}

// Counts its calls and the clock at each; idle until `quiet_until_ns`.
struct counting_backend : machine::backend {
    std::vector<int64_t> calls;
    // Runs once the clock has moved, so the time noted is the end of the spend.
    void after_spend() override { calls.push_back(machine::now_ns()); }
};

TEST_F(platform_machine, a_backend_quiet_until_a_time_is_called_first_there_and_at_once_when_woken) {
    counting_backend b;
    machine::set_backend(&b);
    const int64_t start = machine::now_ns();
    b.quiet_until_ns = start + 10'000'000;
    for (int i = 0; i < 30; ++i) machine::spend(1'000'000);
    ASSERT_FALSE(b.calls.empty());
    EXPECT_EQ(b.calls.front(), start + 10'000'000);  // none before, the first at the time itself
    // The calls come at 10, 11 and so on up to 30 ms after the start, which makes 21.
    EXPECT_EQ(b.calls.size(), 21u);                  // every advance from there
    b.calls.clear();
    b.quiet_until_ns = machine::now_ns() + 1'000'000'000;
    machine::spend(1'000'000);
    EXPECT_TRUE(b.calls.empty());
    machine::wake_backend();  // as a stop signal does
    machine::spend(1'000'000);
    // The wake is used up by the spend before this one. quiet_until_ns still lies almost a second
    // ahead, so this spend makes no call.
    machine::spend(1'000'000);
    EXPECT_EQ(b.calls.size(), 1u);  // once, then quiet again
}

}  // namespace
