// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/services/power_on.h"

#include "platform/services/speaker_ports.h"

namespace services {

void power_on() {
    machine::reset();
    // Clears the traced tone too, so a new run's first tone is traced even when its divisor equals
    // the last one's.
    speaker_ports::reset();
}

void start_machine(const machine_start& start) {
    // Unhooked first, so that nothing below calls into a backend left from an earlier run.
    machine::set_backend(nullptr);
    machine::set_trace_sink(start.trace);
    machine::set_speed(start.speed);
    machine::set_start_directory(start.start_directory);
    machine::set_country(start.country);
    power_on();
    machine::set_backend(start.backend);
}

}  // namespace services
