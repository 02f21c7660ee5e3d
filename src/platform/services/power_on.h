// SPDX-License-Identifier: GPL-2.0-or-later
// The whole machine back to power-on: the machine model and the state the
// services keep of their own (the speaker ports); and the one start of a
// run's machine, which every backend, the tests and the fuzz targets use.
#pragma once
#include <string>

#include "platform/machine/machine.h"

namespace services {

void power_on();

// What a run's machine is started with. The speaker's sink is not among
// them: whoever plays the sound (a WAV file, a device, a page) hooks it.
struct machine_start {
    std::string start_directory = ".";
    int country = 33;                      // DOS's COUNTRY=: 33 France, 44 the United Kingdom
    double speed = 1.0;                    // 1 is the reference machine
    machine::trace_sink* trace = nullptr;  // the platform's events, or nowhere
    machine::backend* backend = nullptr;   // hooked last, once the machine stands at power-on
};

// Sets the machine up as `start` says and powers it on: clock 0, no keys,
// mode 2, the start directory current.
void start_machine(const machine_start& start);

}  // namespace services
