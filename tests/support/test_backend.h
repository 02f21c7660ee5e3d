// SPDX-License-Identifier: GPL-2.0-or-later
// The test backend: drive the machine model from a test, fuzz target or
// benchmark and look at what it did.
//
//   test_backend::reset();                        // power-on, before each test
//   test_backend::key('m');                       // a key pending now
//   test_backend::key_at(machine::now_ns() + 500'000'000, 13);   // Enter in 0.5 s
//   auto r = test_backend::run([] { read_line(answer_buffer); }, 5'000'000'000);
//   EXPECT_EQ(r.how, test_backend::outcome::returned);
//   EXPECT_EQ(test_backend::screen_text().substr(0, 41), "...\n");
//
// A run has a limit of reference time on anything that may wait for keys:
// past it, the next service call throws and the run reports time_limit, so
// no test can hang. A test that feeds keys its own way derives its backend
// from limited_backend and runs under run_limited. The game's own state
// (game_state, the console's window) is the test's to reset; reset() covers
// only the machine.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace test_backend {

enum class outcome { returned, exited, time_limit };
struct result {
    outcome how;
    int exit_code;   // for exited: the code given to dos::exit_process
};

// A backend that ends a run past its limit of reference time, from inside
// the run's next service call.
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

// Runs fn for at most limit_ns of reference time from now, the backend
// (already installed) watching the limit, which is lifted afterwards.
result run_limited(limited_backend& backend, int64_t limit_ns, const std::function<void()>& fn);

// The same, limit in seconds; exit_code is the run's end code when it ended.
inline outcome run_limited(limited_backend& backend, double limit_s, const std::function<void()>& fn,
                           int& exit_code) {
    const result r = run_limited(backend, int64_t(limit_s * 1e9), fn);
    if (r.how == outcome::exited) exit_code = r.exit_code;
    return r.how;
}

// The machine at power-on (clock 0, no keys, video memory 0 in mode 2, the
// power-on tick vector, no open files, the current directory at start_dir),
// with this backend installed and the trace and speaker recorded from here on.
void reset(const std::string& start_dir = ".");

// Keys into the type-ahead buffer now; false when the 15 places were full.
bool key(uint8_t code);               // an ordinary character, 1 to 255
bool key_extended(uint8_t scan_code); // an extended key: 0, then this scan code
// Keys that enter the buffer when the reference clock reaches t_ns.
void key_at(int64_t t_ns, uint8_t code);
void key_extended_at(int64_t t_ns, uint8_t scan_code);

// Calls fn under this backend; when the reference clock passes now +
// limit_ns it is stopped from inside its next service call.
result run(const std::function<void()>& fn, int64_t limit_ns);

// What the platform traced since reset(): "<ms> <event>" lines, and the
// events alone.
const std::vector<std::string>& trace_lines();
std::vector<std::string> trace_events();
bool traced(const std::string& event);

// Every write to ports 0x42, 0x43, 0x61 since reset(), with its time.
struct port_write {
    int64_t t_ns;
    uint16_t port;
    uint8_t value;
};
const std::vector<port_write>& speaker_writes();

// The screen read back as text: 25 lines of 40 cells, each ending in "\n"
// (see readback.h); and one line, without its newline.
std::string screen_text();
std::string screen_line(int row);

}  // namespace test_backend
