// SPDX-License-Identifier: GPL-2.0-or-later
// Counted busy loops, timed as on the reference machine.
#include "platform/services/busy_loop.h"
#include "platform/machine/machine.h"

namespace busy_loop {
namespace {

constexpr int64_t ns_per_turn = 3560;    // one empty LOOP turn at 4.77 MHz
constexpr int64_t step_overhead = 5000;  // toggle, port write, loop control

int64_t turns(uint32_t iterations) {
    // A LOOP on CX = 0 wraps round: 65536 turns.
    return iterations == 0 ? 65536 : static_cast<int64_t>(iterations);
}

}  // namespace

void half_period(uint32_t iterations) {
    machine::spend(machine::scaled_ns(ns_per_turn * turns(iterations) + step_overhead));
}

void count(uint32_t iterations) { machine::spend(machine::scaled_ns(ns_per_turn * turns(iterations))); }

}  // namespace busy_loop
