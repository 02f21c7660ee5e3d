// SPDX-License-Identifier: GPL-2.0-or-later
// Timing in the real window: the wall length of delay_tenths(30) and of 1000 timer ticks.
//
//   zambrelo_window_timing [DELAYS] [TICKS]
//
// Prints one "timing: name value" line per figure on standard output. The
// window backend paces the reference clock; here the wall clock is read
// around what the game would do, so what is measured is that pacing. The
// first bytes of video memory change before and after each delay (a
// stripe at the top left), so that the delay can be timed by what the
// screen shows (bench/run watches it with zambrelo_xprobe); read inside the
// program, the same delay may differ from it by the half frame the game
// may run ahead of the wall clock before it sleeps.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/machine/machine.h"
#include "platform/program/options.h"
#include "platform/services/dos.h"
#include "platform/services/timer_tick.h"
#include "platform/services/video_bios.h"
#include "platform/services/video_memory.h"
#include "platform/window/window.h"
#include "screen/keyboard.h"

namespace {

int delays = 5;
int tick_span = 1000;

int64_t wall_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The tick routine: the wall time of the first tick seen and of the one
// tick_span later.
int ticks_seen = 0;
int64_t first_tick_wall = 0, last_tick_wall = 0;
int64_t first_tick_ref = 0, last_tick_ref = 0;
void count_tick() {
    // The first and the last tick counted show on the screen too.
    if (ticks_seen == 0) {
        first_tick_wall = wall_ns();
        first_tick_ref = machine::now_ns();
        video_memory::write(2, 0xFF);
    } else if (ticks_seen == tick_span) {
        last_tick_wall = wall_ns();
        last_tick_ref = machine::now_ns();
        video_memory::write(3, 0xFF);
    }
    ++ticks_seen;
}

void game(int) {
    video_bios::set_mode(4);  // the window shows from here
    delay_tenths(20);         // the window is up and watched
    for (int i = 0; i < delays; ++i) {
        video_memory::write(0, i % 2 ? 0x00 : 0xFF);  // the screen marks the delay's start
        int64_t ref = machine::now_ns(), wall = wall_ns();
        delay_tenths(30);
        int64_t wall_end = wall_ns(), ref_end = machine::now_ns();
        video_memory::write(1, i % 2 ? 0x00 : 0xFF);  // and its end
        std::printf("timing: delay-30-wall %.6f s\n", static_cast<double>(wall_end - wall) / 1e9);
        std::printf("timing: delay-30-reference %.6f s\n", static_cast<double>(ref_end - ref) / 1e9);
        std::fflush(stdout);
        delay_tenths(5);
    }
    // The idle game's loop: key polls without pause, the tick counting.
    timer_tick::handler before = timer_tick::get_vector();
    timer_tick::set_vector(count_tick);
    while (ticks_seen <= tick_span) dos::direct_console_input();
    timer_tick::set_vector(before);
    double wall_s = static_cast<double>(last_tick_wall - first_tick_wall) / 1e9;
    std::printf("timing: ticks %d\n", tick_span);
    std::printf("timing: ticks-wall %.6f s\n", wall_s);
    std::printf("timing: ticks-reference %.6f s\n",
                static_cast<double>(last_tick_ref - first_tick_ref) / 1e9);
    std::printf("timing: tick-rate %.6f Hz\n", tick_span / wall_s);
    std::fflush(stdout);
    delay_tenths(5);  // the last tick's mark is shown at its time before the window goes
    video_bios::set_mode(2);
    dos::exit_process(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) delays = std::atoi(argv[1]);
    if (argc > 2) tick_span = std::atoi(argv[2]);
    if (delays < 0 || tick_span < 1) {
        std::fprintf(stderr, "usage: zambrelo_window_timing [DELAYS] [TICKS]\n");
        return 2;
    }
    platform_options options;
    options.mute = true;
    options.stats = true;
    return window_run(options, game);
}
