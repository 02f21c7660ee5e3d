// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker hardware: port 0x61's gate and data bits and timer channel 2.
#pragma once
#include <cstdint>

constexpr int64_t pit_clock_hz = 1193182;
constexpr int64_t no_edge = INT64_MAX;

// Channel 2 of the interval timer as the speaker uses it. Mode 3 is the only
// mode that makes a tone; in the others the output stays high.
struct speaker_model {
    uint8_t port61 = 0;  // bit 0 gate of channel 2, bit 1 speaker data
    uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
    uint8_t mode = 3;
    bool high_next = false;  // access 3: the next data byte is the high byte
    uint8_t low_byte = 0;
    bool loaded = false;    // a count stands (a control word clears it)
    uint32_t count = 0;     // 1..65536
    int64_t origin_ns = 0;  // when the channel began its current run of periods
};

void speaker_model_reset(speaker_model& m);

// A write to port 0x61, 0x43 or 0x42 at reference time t_ns (other ports are
// ignored). Times must not go backwards.
void speaker_model_write(speaker_model& m, int64_t t_ns, uint16_t port, uint8_t value);

// Channel 2's output at t_ns (high while the gate is low or no count stands).
bool speaker_channel_output(const speaker_model& m, int64_t t_ns);

// The speaker's input at t_ns: the data bit AND the channel's output.
bool speaker_input(const speaker_model& m, int64_t t_ns);

// The first time after t_ns at which the input changes by itself (the
// channel's square wave), or no_edge.
int64_t speaker_next_edge(const speaker_model& m, int64_t t_ns);

// The divisor of the timer tone the speaker sounds now, 0 when none.
uint32_t speaker_tone(const speaker_model& m);
