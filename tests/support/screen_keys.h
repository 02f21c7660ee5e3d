// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: keys typed at reference times, and a time limit for code that waits.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"
#include "support/test_backend.h"

namespace screen_test {

// The keys a player types at times of reference time, for run_with to hand
// to the test backend.
struct key_typist {
    std::vector<test_backend::timed_key> keys;

    // Keys at a time in seconds of reference time.
    void key(double at_s, uint8_t code) { keys.push_back({ns(at_s), {false, code}}); }
    void extended(double at_s, uint8_t scan) { keys.push_back({ns(at_s), {true, scan}}); }
    void text(double at_s, const char* s) {
        for (; *s; ++s) key(at_s, uint8_t(*s));
    }
    static int64_t ns(double s) { return int64_t(s * 1e9); }
};

// Runs fn under the test backend with the typist's keys for at most limit_s
// of reference time; false when the run hit the time limit. The keys not
// typed yet go back to the typist for a later run; the game's own end goes
// on as the machine's run_end.
template <class F>
bool run_with(key_typist& typist, double limit_s, F fn) {
    for (const test_backend::timed_key& k : typist.keys) test_backend::key_at(k);
    const test_backend::result r = test_backend::run(fn, int64_t(limit_s * 1e9));
    typist.keys = test_backend::take_keys();
    if (r.how == test_backend::outcome::exited) throw machine::run_end{r.exit_code};
    return r.how == test_backend::outcome::returned;
}

}  // namespace screen_test
