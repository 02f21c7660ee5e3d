// Test support: backends that end a run of game code past a limit of
// reference time, from inside its service calls, and the run under them.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/machine/machine.h"

namespace test_run {

enum class outcome { returned, exited, time_limit };

struct limited_backend : machine::backend {
    int64_t limit_ns;
    bool timed_out = false;

    explicit limited_backend(int64_t limit = INT64_MAX) : limit_ns(limit) {}

    // For after_spend: once the clock is past the limit, the run ends.
    void end_past_limit(int64_t now_ns) {
        if (now_ns > limit_ns) {
            timed_out = true;
            throw machine::run_end{-1};
        }
    }
};

// Runs fn for at most limit_s seconds of reference time, the backend
// (already installed) watching the limit; exit_code is the run's end code
// when the run ended.
inline outcome run_limited(limited_backend& backend, double limit_s, const std::function<void()>& fn,
                           int& exit_code) {
    backend.limit_ns = machine::now_ns() + int64_t(limit_s * 1e9);
    backend.timed_out = false;
    try {
        fn();
    } catch (const machine::run_end& end) {
        exit_code = end.exit_code;
        return backend.timed_out ? outcome::time_limit : outcome::exited;
    }
    return outcome::returned;
}

}  // namespace test_run
