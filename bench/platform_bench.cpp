// SPDX-License-Identifier: GPL-2.0-or-later
// Benchmarks of the machine model: how fast headless runs go against real time.
#include <benchmark/benchmark.h>

#include "platform/machine/machine.h"
#include "platform/services/busy_loop.h"
#include "platform/services/dos.h"
#include "platform/services/power_on.h"
#include "platform/services/timer_tick.h"
#include "platform/services/video_bios.h"
#include "platform/services/video_memory.h"

namespace {

int ticks = 0;
void tick_routine() { ++ticks; }

// The idle day loop: key polls without pause, the tick running meanwhile.
// "ref_s_per_s" is reference seconds run per second of wall time.
void idle_key_polls(benchmark::State& state) {
    machine::set_backend(nullptr);
    services::power_on();
    timer_tick::set_vector(tick_routine);
    for (auto _ : state) benchmark::DoNotOptimize(dos::direct_console_input());
    state.counters["ref_s_per_s"] = benchmark::Counter(machine::now_ns() / 1e9, benchmark::Counter::kIsRate);
}
BENCHMARK(idle_key_polls);

// Drawing: a glyph through the BIOS, and the 320 bytes of one gallery frame.
void glyph_writes(benchmark::State& state) {
    services::power_on();
    video_bios::set_mode(4);
    for (auto _ : state) {
        video_bios::set_cursor(5, 5);
        video_bios::write_glyph('A', 1);
    }
    state.counters["ref_s_per_s"] = benchmark::Counter(machine::now_ns() / 1e9, benchmark::Counter::kIsRate);
}
BENCHMARK(glyph_writes);

void gallery_frame(benchmark::State& state) {
    services::power_on();
    for (auto _ : state) {
        for (int i = 0; i < 320; ++i) video_memory::write(i * 7, static_cast<uint8_t>(i));
        dos::direct_console_input();
    }
    state.counters["ref_s_per_s"] = benchmark::Counter(machine::now_ns() / 1e9, benchmark::Counter::kIsRate);
}
BENCHMARK(gallery_frame);

// A tone's busy loop: one half-period step of 200 turns.
void tone_steps(benchmark::State& state) {
    services::power_on();
    for (auto _ : state) busy_loop::half_period(200);
    state.counters["ref_s_per_s"] = benchmark::Counter(machine::now_ns() / 1e9, benchmark::Counter::kIsRate);
}
BENCHMARK(tone_steps);

}  // namespace
