// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker effects: timer tones for the music and the busy-loop tones.
#include "sound/effects.h"

#include "platform/services/busy_loop.h"
#include "platform/services/speaker_ports.h"

namespace {

constexpr uint16_t system_control = 0x61;  // bit 0 timer gate, bit 1 speaker data
constexpr uint16_t timer_mode = 0x43;
constexpr uint16_t timer_channel_2 = 0x42;
constexpr uint8_t gate_and_data = 0x03;
constexpr uint8_t speaker_data = 0x02;
// Channel 2, low byte then high byte, mode 3 (square wave), binary.
constexpr uint8_t square_wave_command = 0xB6;

}  // namespace

void tone_on(uint16_t divisor) {
    uint8_t control = speaker_ports::in(system_control);
    speaker_ports::out(system_control, control | gate_and_data);
    speaker_ports::out(timer_mode, square_wave_command);
    speaker_ports::out(timer_channel_2, static_cast<uint8_t>(divisor & 0xFF));
    speaker_ports::out(timer_channel_2, static_cast<uint8_t>(divisor >> 8));
}

void tone_off() {
    uint8_t control = speaker_ports::in(system_control);
    speaker_ports::out(system_control, control & ~gate_and_data);
}

void square_tone(uint16_t half_period, uint16_t half_periods) {
    // The value is read once: the gate stays off for the whole tone, which
    // cuts off a timer tone the music may have going.
    uint8_t control = speaker_ports::in(system_control) & ~gate_and_data;
    // Both counters are decremented before they are tested: 0 counts 65536.
    uint32_t steps = half_periods == 0 ? 65536 : half_periods;
    for (uint32_t i = 0; i < steps; ++i) {
        control ^= speaker_data;
        speaker_ports::out(system_control, control);
        busy_loop::half_period(half_period);
    }
}

void long_beep() { square_tone(256, 256); }
