// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: the busy-loop tones among the recorded speaker writes, with
// their length in half-periods and their pitch measured from the writes' times.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "support/test_backend.h"

namespace speaker_tones {

// One tone: a run of writes to port 0x61, each one toggle of the data bit.
struct tone {
    int64_t start_ns;
    int64_t end_ns;    // the last toggle
    int half_periods;  // the toggles
    double hz;         // from the median time between toggles
};

// The tones in the writes from index `from` on. A pause longer than twice
// the run's last half-period, or than `gap_ns`, starts a new tone; so
// effects called back to back without a pause sound as one tone, as they do.
inline std::vector<tone> tones(const std::vector<test_backend::port_write>& w, size_t from = 0,
                               int64_t gap_ns = 20'000'000) {
    std::vector<tone> out;
    std::vector<int64_t> steps;  // of the tone being read
    auto close = [&out, &steps] {
        if (out.empty()) return;
        std::vector<int64_t> s = steps;
        std::sort(s.begin(), s.end());
        out.back().hz = s.empty() ? 0.0 : 1e9 / (2.0 * double(s[s.size() / 2]));
        steps.clear();
    };
    for (size_t i = from; i < w.size(); ++i) {
        if (w[i].port != 0x61) continue;
        const int64_t t = w[i].t_ns;
        const bool continues = !out.empty() && t - out.back().end_ns <= gap_ns &&
                               (steps.empty() || t - out.back().end_ns <= 2 * steps.back());
        if (continues) {
            steps.push_back(t - out.back().end_ns);
            out.back().end_ns = t;
            ++out.back().half_periods;
        } else {
            close();
            out.push_back({t, t, 1, 0.0});
        }
    }
    close();
    return out;
}

// The tones that test_backend::reset's recorder heard from index `from` on.
inline std::vector<tone> tones(size_t from = 0) { return tones(test_backend::speaker_writes(), from); }

// Records the speaker's writes while it lives, for tests that run without
// test_backend::reset's recorder.
struct recorder : machine::speaker_sink {
    std::vector<test_backend::port_write> writes;
    recorder() { machine::set_speaker_sink(this); }
    ~recorder() override { machine::set_speaker_sink(nullptr); }
    void port_written(int64_t t_ns, uint16_t port, uint8_t value) override {
        writes.push_back({t_ns, port, value});
    }
};

// A tone as "N at F Hz", F rounded to the hertz, to compare in one line.
inline std::string described(int half_periods, double hz) {
    return std::to_string(half_periods) + " at " + std::to_string(std::lround(hz)) + " Hz";
}
inline std::string described(const std::vector<tone>& ts) {
    std::string out;
    for (const tone& t : ts) out += (out.empty() ? "" : ", ") + described(t.half_periods, t.hz);
    return out;
}

// What the reference machine sounds for `square_tone` (loop_turns,
// half_periods): 3.56 us a loop turn and 5 us of toggle and loop control
// each half-period.
inline std::string square_tone_sound(int loop_turns, int half_periods) {
    return described(half_periods, 1e6 / (2.0 * (3.56 * loop_turns + 5.0)));
}

}  // namespace speaker_tones
