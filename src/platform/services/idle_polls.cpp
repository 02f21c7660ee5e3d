// SPDX-License-Identifier: GPL-2.0-or-later
// Empty keyboard polls spent in one call.
#include "platform/services/idle_polls.h"

#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"

namespace idle_polls {
namespace {

// The backend's hint lasts as long as the call, whatever ends it.
struct idle_hint {
    machine::backend* backend;
    idle_hint(int64_t until_ns) : backend(machine::get_backend()) {
        if (backend) backend->idle_until_ns = until_ns;
    }
    ~idle_hint() {
        if (backend) backend->idle_until_ns = -1;
    }
};

}  // namespace

int spend(int most) {
    if (most <= 0) return 0;
    const int64_t each = machine::cost_ns(machine::cost::key_poll);
    // The tick routine may lengthen the stretch; the hint is where it
    // would end without it, never later than the polls themselves.
    idle_hint hint(machine::now_ns() + each * most);
    int spent = 0;
    // Each turn is what dos::direct_console_input does when nothing is pending.
    for (; spent < most && !machine::key_byte_pending(); ++spent) {
        text_lines::key_polled(true);
        machine::spend(each);
    }
    return spent;
}

}  // namespace idle_polls
