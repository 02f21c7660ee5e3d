// Test support: keys typed at reference times, and a time limit for code that waits.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"
#include "support/test_backend.h"

namespace screen_test {

struct timed_key {
    int64_t at_ns;
    bool extended;
    uint8_t code;   // the character, or the scan code of an extended key
};

// A backend that types its keys once their time has come (waiting while the
// type-ahead buffer is full) and ends the run past its time limit.
struct key_typist : test_backend::limited_backend {
    std::vector<timed_key> keys;
    size_t next = 0;

    key_typist() : limited_backend(60'000'000'000) {}

    void after_spend() override {
        int64_t now = machine::now_ns();
        while (next < keys.size() && keys[next].at_ns <= now) {
            const timed_key& k = keys[next];
            bool typed = machine::push_key(k.extended, k.code);
            if (!typed) break;
            ++next;
        }
        end_past_limit(now);
    }

    // Keys at a time in seconds of reference time.
    void key(double at_s, uint8_t code) { keys.push_back({ns(at_s), false, code}); }
    void extended(double at_s, uint8_t scan) { keys.push_back({ns(at_s), true, scan}); }
    void text(double at_s, const char* s) {
        for (; *s; ++s) key(at_s, uint8_t(*s));
    }
    static int64_t ns(double s) { return int64_t(s * 1e9); }
};

// Runs fn with the typist in place; false when the run hit the time limit.
template <class F>
bool run_with(key_typist& typist, double limit_s, F fn) {
    machine::set_backend(&typist);
    int exit_code = 0;
    const test_backend::outcome how = test_backend::run_limited(typist, limit_s, fn, exit_code);
    machine::set_backend(nullptr);
    if (how == test_backend::outcome::exited) throw machine::run_end{exit_code};
    return how == test_backend::outcome::returned;
}

}  // namespace screen_test
