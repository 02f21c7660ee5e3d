// SPDX-License-Identifier: GPL-2.0-or-later
// Counted busy loops, timed as on the reference machine (an 8088 at 4.77 MHz).
#pragma once
#include <cstdint>

namespace busy_loop {

// One half-period step of a speaker effect: its toggle and loop control and
// a loop of `iterations` empty turns (0 counts 65536), about
// 3.56 * iterations + 5 microseconds.
void half_period(uint32_t iterations);

// A plain empty count of `iterations` turns, about 3.56 us each.
void count(uint32_t iterations);

}  // namespace busy_loop
