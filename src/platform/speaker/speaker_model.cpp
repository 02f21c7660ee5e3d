// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker hardware model: port 0x61 bits 0 and 1, timer channel 2 in mode 3.
#include "platform/speaker/speaker_model.h"

namespace {

constexpr int64_t ns_per_s = 1000000000;

bool gate(const speaker_model& m) { return (m.port61 & 1) != 0; }
bool data(const speaker_model& m) { return (m.port61 & 2) != 0; }

// Counting in mode 3 with a count that toggles (a count of 1 is not allowed
// on the part; the output then simply stays high).
bool squares(const speaker_model& m) { return gate(m) && m.loaded && m.mode == 3 && m.count >= 2; }

int64_t clocks_since_origin(const speaker_model& m, int64_t t_ns) {
    __int128 elapsed = t_ns - m.origin_ns;
    return static_cast<int64_t>(elapsed * pit_clock_hz / ns_per_s);
}

// The first nanosecond at or after input clock k of the current run.
int64_t clock_time(const speaker_model& m, int64_t k) {
    __int128 num = static_cast<__int128>(k) * ns_per_s;
    return m.origin_ns + static_cast<int64_t>((num + pit_clock_hz - 1) / pit_clock_hz);
}

uint32_t high_clocks(uint32_t n) { return (n + 1) / 2; }

void load_count(speaker_model& m, int64_t t_ns, uint32_t value) {
    m.count = value == 0 ? 65536 : value;
    m.loaded = true;
    // Simplification: a count written without a control word restarts the
    // cycle at once, where the part would finish its half-cycle first.
    m.origin_ns = t_ns;
}

}  // namespace

void speaker_model_reset(speaker_model& m) { m = speaker_model{}; }

void speaker_model_write(speaker_model& m, int64_t t_ns, uint16_t port, uint8_t value) {
    switch (port) {
    case 0x61: {
        bool gate_was = gate(m);
        m.port61 = value;
        // A rising gate restarts mode 3 from a full count, output high.
        if (!gate_was && gate(m)) m.origin_ns = t_ns;
        break;
    }
    case 0x43: {
        if ((value >> 6) != 2) break;  // another channel, or read-back
        uint8_t access = (value >> 4) & 3;
        if (access == 0) break;  // counter latch: no change
        m.access = access;
        m.mode = (value >> 1) & 7;
        if (m.mode > 5) m.mode -= 4;  // 6 and 7 are 2 and 3
        m.high_next = false;
        m.loaded = false;  // output high until a count comes
        break;
    }
    case 0x42:
        if (m.access == 1) {
            load_count(m, t_ns, value);
        } else if (m.access == 2) {
            load_count(m, t_ns, static_cast<uint32_t>(value) << 8);
        } else if (!m.high_next) {
            m.low_byte = value;
            m.high_next = true;
        } else {
            m.high_next = false;
            load_count(m, t_ns, m.low_byte | (static_cast<uint32_t>(value) << 8));
        }
        break;
    default:
        break;
    }
}

bool speaker_channel_output(const speaker_model& m, int64_t t_ns) {
    if (!squares(m)) return true;
    int64_t phase = clocks_since_origin(m, t_ns) % m.count;
    return phase < high_clocks(m.count);
}

bool speaker_input(const speaker_model& m, int64_t t_ns) {
    return data(m) && speaker_channel_output(m, t_ns);
}

int64_t speaker_next_edge(const speaker_model& m, int64_t t_ns) {
    if (!data(m) || !squares(m)) return no_edge;
    int64_t c = clocks_since_origin(m, t_ns);
    int64_t phase = c % m.count;
    int64_t boundary = phase < high_clocks(m.count) ? c - phase + high_clocks(m.count) : c - phase + m.count;
    return clock_time(m, boundary);
}

uint32_t speaker_tone(const speaker_model& m) { return data(m) && squares(m) ? m.count : 0; }
