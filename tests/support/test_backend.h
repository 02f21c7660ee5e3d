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
// no test can hang. Keys typed at their times and watchers called after
// every spend of time are how a test plays the player's part; the game's
// own state (game_state, the console's window) is the test's to reset
// (reset_program); reset() covers only the machine.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/services/keys.h"

namespace test_backend {

enum class outcome { returned, exited, time_limit };
struct result {
    outcome how;
    int exit_code;  // for exited: the code given to dos::exit_process
};

// A key that enters the type-ahead buffer once the reference clock reaches t_ns.
struct timed_key {
    int64_t t_ns;
    dos_key key;
};

// The machine at power-on (clock 0, no keys, video memory 0 in mode 2, the
// power-on tick vector, no open files, the current directory at start_dir),
// with this backend installed and the trace and speaker recorded from here on.
void reset(const std::string& start_dir = ".");

// Keys into the type-ahead buffer now; false when the 15 places were full.
bool key(uint8_t code);                // an ordinary character, 1 to 255
bool key_extended(uint8_t scan_code);  // an extended key: 0, then this scan code
// Keys that enter the buffer when the reference clock reaches t_ns, in time
// order; while the buffer is full the next one waits, as a typist would.
void key_at(int64_t t_ns, uint8_t code);
void key_extended_at(int64_t t_ns, uint8_t scan_code);
void key_at(const timed_key& key);
// Takes the keys given but not typed yet back, in time order.
std::vector<timed_key> take_keys();

// Calls watch after every spend of time until the end of the next run: it
// may look at the screen, type keys or end the run. It is not called again
// while it runs (reading the screen spends time too).
void each_spend(std::function<void()> watch);

// From inside a run: ends it now, as its time limit would.
[[noreturn]] void end_run();

// Calls fn under this backend (installed for the run, whatever was installed
// before put back afterwards); when the reference clock passes now +
// limit_ns it is stopped from inside its next service call. The watchers
// are dropped when it ends; keys not typed yet wait for the next run.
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
