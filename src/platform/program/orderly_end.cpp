// SPDX-License-Identifier: GPL-2.0-or-later
// The platform's orderly end of a run: tick routine off, speaker off, text mode, exit 0.
#include "platform/program/orderly_end.h"

#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"
#include "platform/services/dos.h"
#include "platform/services/speaker_ports.h"
#include "platform/services/timer_tick.h"
#include "platform/services/video_bios.h"

#include <exception>

void end_run_orderly() {
    machine::backend* backend = machine::get_backend();
    machine::set_backend(nullptr);  // the services below must not re-enter it
    // The routine goes first: a tick between the two steps could otherwise
    // switch the speaker on again.
    timer_tick::set_vector(timer_tick::power_on_vector());
    speaker_ports::out(0x61, static_cast<uint8_t>(speaker_ports::in(0x61) & ~3));
    video_bios::set_mode(2);
    if (backend) backend->video_mode_set(2);
    machine::set_backend(backend);
    dos::exit_process(0);
}

int run_to_end(const std::function<void()>& run, std::string& error) {
    int status = 0;
    try {
        run();
    } catch (const machine::run_end& end) {
        status = end.exit_code;
    } catch (const std::exception& e) {
        error = std::string("the run stopped: ") + e.what();
        status = 1;
    }
    // A run ended by its script or time limit leaves a line being written.
    text_lines::finish();
    return status;
}
