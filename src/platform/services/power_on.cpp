// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/services/power_on.h"

#include "platform/machine/machine.h"
#include "platform/services/speaker_ports.h"

namespace services {

// Resets the machine model first, then the speaker service's port registers and trace state.
void power_on() {
    machine::reset();
    speaker_ports::reset();
}

}  // namespace services
