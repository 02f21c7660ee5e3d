// SPDX-License-Identifier: GPL-2.0-or-later
// The platform's orderly end: what the game's exit path does, done by the platform.
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/program/orderly_end.h"
#include "platform/services/dos.h"
#include "platform/services/speaker_ports.h"
#include "platform/services/timer_tick.h"
#include "platform/services/video_bios.h"
#include "support/test_backend.h"

namespace {

int music_ticks = 0;
// A tick routine that, like music, turns the speaker on at every tick.
void sounding_tick() {
    ++music_ticks;
    speaker_ports::out(0x61, static_cast<uint8_t>(speaker_ports::in(0x61) | 3));
}

// Counts what the backend is told while the end runs.
struct watching_backend : machine::backend {
    int after_spends = 0;
    int last_mode = -1;
    void after_spend() override { ++after_spends; }
    void video_mode_set(int mode) override { last_mode = mode; }
};

TEST(window_orderly_end, silence_restored_vector_text_mode_and_exit_zero) {
    test_backend::reset();
    video_bios::set_mode(4);
    timer_tick::set_vector(sounding_tick);
    auto r = test_backend::run(
        [] {
            while (music_ticks < 3) dos::direct_console_input();  // the game polls with music on
            watching_backend b;
            machine::backend* harness = machine::get_backend();
            machine::set_backend(&b);
            try {
                end_run_orderly();
            } catch (const machine::run_end&) {
                EXPECT_EQ(b.after_spends, 0);  // never re-entered
                EXPECT_EQ(b.last_mode, 2);
                EXPECT_EQ(machine::get_backend(), &b);
                machine::set_backend(harness);
                throw;
            }
        },
        10'000'000'000);
    EXPECT_EQ(r.how, test_backend::outcome::exited);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(timer_tick::get_vector(), timer_tick::power_on_vector());
    EXPECT_EQ(machine::screen_state().mode, 2);
    EXPECT_EQ(speaker_ports::in(0x61) & 3, 0);
    const auto& writes = test_backend::speaker_writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().port, 0x61);
    EXPECT_EQ(writes.back().value & 3, 0);
    std::vector<std::string> events = test_backend::trace_events();
    auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    ASSERT_LT(at("tick-vector restored"), static_cast<long>(events.size()));
    EXPECT_LT(at("tick-vector restored"), at("video-mode 2"));
    EXPECT_LT(at("video-mode 2"), at("exit 0"));
}

}  // namespace
