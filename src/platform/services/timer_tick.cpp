// SPDX-License-Identifier: GPL-2.0-or-later
// The INT 1Ch vector: which routine the machine's tick runs.
#include "platform/services/timer_tick.h"
#include "platform/machine/machine.h"

namespace timer_tick {
namespace {

// What the BIOS leaves in the vector at power-on: a routine that returns.
void power_on_routine() {}

}  // namespace

handler power_on_vector() { return power_on_routine; }

handler get_vector() {
    handler h = machine::tick_routine();
    if (!h) h = power_on_routine;  // the machine runs none at power-on
    machine::spend(machine::cost::vector_call);
    return h;
}

void set_vector(handler routine) {
    // A null vector would crash a real machine at the next tick; here it
    // stands for the power-on routine.
    if (!routine) routine = power_on_routine;
    machine::set_tick_routine(routine);
    machine::trace(routine == power_on_routine ? "tick-vector restored" : "tick-vector set");
    machine::spend(machine::cost::vector_call);
}

}  // namespace timer_tick
