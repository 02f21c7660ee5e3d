// Test support: drive the machine model from a unit test and look at what it did.
//
//   headless::reset();                        // power-on, before each test
//   headless::key('m');                       // a key pending now
//   headless::key_at(machine::now_ns() + 500'000'000, 13);   // Enter in 0.5 s
//   auto r = headless::run([] { read_line(answer_buffer); }, 5'000'000'000);
//   EXPECT_EQ(r.how, headless::outcome::returned);
//   EXPECT_EQ(headless::screen_text().substr(0, 41), "...\n");
//
// run() puts a limit of reference time on anything that may wait for keys:
// past it, the next service call throws and run() reports time_limit, so no
// test can hang. The game's own state (game_state, the console's window)
// is the test's to reset; reset() covers only the machine.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// The machine at power-on (clock 0, no keys, video memory 0 in mode 2, the
// power-on tick vector, no open files, the current directory at start_dir),
// with this support's backend installed and the trace and speaker recorded
// from here on.
void reset(const std::string& start_dir = ".");

// Keys into the type-ahead buffer now; false when the 15 places were full.
bool key(uint8_t code);               // an ordinary character, 1 to 255
bool key_extended(uint8_t scan_code); // an extended key: 0, then this scan code
// Keys that enter the buffer when the reference clock reaches t_ns.
void key_at(int64_t t_ns, uint8_t code);
void key_extended_at(int64_t t_ns, uint8_t scan_code);

enum class outcome { returned, exited, time_limit };
struct result {
    outcome how;
    int exit_code;   // for exited: the code given to dos::exit_process
};
// Calls fn; when the reference clock passes now + limit_ns it is stopped
// from inside its next service call.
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

}  // namespace headless
