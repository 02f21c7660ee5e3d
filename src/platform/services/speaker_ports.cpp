// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker port service: holds port 0x61, stamps every write and traces tones.
#include "platform/services/speaker_ports.h"

#include <string>

#include "platform/machine/machine.h"
#include "platform/speaker/speaker_model.h"

namespace {

// The ports as the game last set them; the trace reads its tones from here.
speaker_model ports;
uint32_t traced_tone = 0;  // the divisor the trace last reported sounding
// Gate and data came on over a count still standing from an earlier tone.
// Starting a new tone always does that just before its control word, so the
// trace waits for the next write to tell a restarted old tone from that.
bool restart_pending = false;

bool control_word_for_channel_2(uint16_t port, uint8_t value) { return port == 0x43 && (value >> 6) == 2; }

void trace_tone(uint32_t tone) {
    if (tone == traced_tone) return;
    if (tone == 0)
        machine::trace("tone-off");
    else
        machine::trace("tone-on " + std::to_string(tone));
    traced_tone = tone;
}

void trace_write(uint16_t port, uint8_t value) {
    if (restart_pending) {
        restart_pending = false;
        if (!control_word_for_channel_2(port, value)) trace_tone(speaker_tone(ports));
    }
    bool sounding_before = speaker_tone(ports) != 0;
    speaker_model_write(ports, machine::now_ns(), port, value);
    uint32_t tone = speaker_tone(ports);
    if (port == 0x61 && tone != 0 && !sounding_before) {
        restart_pending = true;
        return;
    }
    // A control word and a count's first byte stop the channel for a moment;
    // the whole count follows at once.
    if (tone == 0 && traced_tone != 0 && port != 0x61 && !ports.loaded) return;
    trace_tone(tone);
}

}  // namespace

namespace speaker_ports {

void reset() {
    speaker_model_reset(ports);
    traced_tone = 0;
    restart_pending = false;
}

uint8_t in(uint16_t port) {
    uint8_t value = port == 0x61 ? ports.port61 : 0;
    machine::spend(machine::cost::port_io);
    return value;
}

void out(uint16_t port, uint8_t value) {
    if (port == 0x61 || port == 0x42 || port == 0x43) {
        trace_write(port, value);
        machine::speaker_port_written(port, value);
    }
    machine::spend(machine::cost::port_io);
}

}  // namespace speaker_ports
