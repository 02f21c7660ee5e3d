// SPDX-License-Identifier: GPL-2.0-or-later
// The machine model under the platform services: one reference clock (the
// time the original 8088 at 4.77 MHz would have spent), the timer tick run
// from that clock, the type-ahead buffer, video memory and the speaker's
// port timeline. Backends, the harness and tests use this; game code never
// includes it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/machine/cga.h"

namespace machine {

// ---- the reference clock ----------------------------------------------------

// Nanoseconds of reference time since the last reset.
int64_t now_ns();

// What each service costs on the reference machine (costs.cpp holds the one
// table). Every service spends its cost through spend().
enum class cost {
    key_poll,     // INT 21h AH=06h
    key_flush,    // INT 21h AH=0Ch
    clock_read,   // INT 21h AH=2Ch
    file_call,    // change directory, open, close
    file_read,    // one read call (the game reads a byte per call)
    file_byte,    // one byte read from a file
    video_byte,   // one byte of video memory read or written
    glyph_write,  // INT 10h AH=0Ah, one 8x8 cell
    cursor_call,  // INT 10h AH=02h / 03h
    scroll_cell,  // INT 10h AH=06h, per cell moved
    mode_set,     // INT 10h AH=00h / 0Bh
    port_io,      // one IN or OUT
    vector_call,  // INT 21h AH=35h / 25h
};
int64_t cost_ns(cost kind);

// All costs (busy loops included) are divided by this factor; 1 is the
// reference machine.
void set_speed(double factor);

// Advances the reference clock, runs the tick routine once for every tick
// boundary crossed (never from inside the tick routine itself), then lets the
// backend act (run its script, pace against the wall clock, take events).
void spend(int64_t ns);
void spend(cost kind);

// A reference-machine duration divided by the speed factor (exact at 1).
int64_t scaled_ns(int64_t reference_ns);

// The reference time of tick boundary k (k * 65536 / 1193182 s, rounded up
// to the nanosecond); boundary 0 is time 0 and is never dispatched.
int64_t tick_time_ns(int64_t k);
// The reference time of the next tick boundary to be dispatched.
int64_t next_tick_ns();

// The routine the tick runs (timer_tick.cpp keeps the vector here; none at
// power-on, where the BIOS has one that returns at once).
void set_tick_routine(void (*routine)());
void (*tick_routine())();

// Thrown from inside a service call when the run must stop: the game exited
// (dos::exit_process), the script ended, the time limit passed, or the window
// was closed. main() catches it; nothing in the game catches it.
struct run_end {
    int exit_code;
};

// ---- backends ---------------------------------------------------------------------

struct backend {
    virtual ~backend() = default;
    // After the clock moved (outside the tick routine). May push keys, present
    // the screen, sleep, or throw run_end.
    virtual void after_spend() = 0;
    // after_spend is not called while the clock is below this: a backend
    // with nothing due before a time says so, and the busy loops in between
    // cost it nothing. 0: called after every advance.
    int64_t quiet_until_ns = 0;
    // While the game spends empty keyboard polls (services/idle_polls.h):
    // the reference time they run to, nothing but a key able to happen
    // before it; -1 otherwise.
    int64_t idle_until_ns = -1;
    // INT 10h AH=00h: mode 2 ends the display.
    virtual void video_mode_set(int /*mode*/) {}
};
void set_backend(backend* b);  // nullptr: no backend (plain tests)
// Has after_spend called at the next advance whatever quiet_until_ns says;
// safe in a signal handler.
void wake_backend();
backend* get_backend();

// Receives every write to ports 0x42, 0x43 and 0x61 with its reference time.
struct speaker_sink {
    virtual ~speaker_sink() = default;
    virtual void port_written(int64_t t_ns, uint16_t port, uint8_t value) = 0;
};
void set_speaker_sink(speaker_sink* sink);
// The speaker port service reports each write here; it reaches the sink
// stamped with the current reference time.
void speaker_port_written(uint16_t port, uint8_t value);

// ---- display state ------------------------------------------------------------------

struct display {
    uint8_t memory[cga::memory_size];
    int mode;                       // last video mode set (2 at power-on)
    int background;                 // background register, 0..15
    int palette;                    // 0 or 1
    uint64_t changes;               // grows with every change of what is shown
    int cursor_column, cursor_row;  // the BIOS cursor (INT 10h AH=02h)
};
display& screen_state();

// ---- keyboard ---------------------------------------------------------------------

// The DOS type-ahead buffer: at most 15 keys pending; an extended key is one
// key (its 0 prefix and scan code). A key that does not fit is dropped and
// the call returns false.
constexpr int type_ahead_size = 15;
bool push_char(uint8_t code);  // code 1..255
bool push_extended(uint8_t scan_code);
bool push_key(bool extended, uint8_t code);  // either of the two
int pending_keys();
// Whether the next INT 21h AH=06h would find something: a key, or the scan
// code of an extended key half read.
bool key_byte_pending();
// The reference time since which every read of the buffer found it empty
// (the game waits for a key); -1 when the last read took a key, or a key is
// waiting to be read.
int64_t keyboard_idle_since_ns();
// What INT 21h AH=06h reads: -1 when nothing is pending, else the next byte
// (an extended key gives 0, then its scan code on the next call).
int read_key_byte();
// Empties the buffer, a half-read extended key included.
void flush_key_buffer();
// Whether the game is reading a typed line (as it tells through the
// window_text service), so that a backend can offer a way to type one.
void set_line_input(bool reading);
bool line_input();

// ---- trace ---------------------------------------------------------------------------

// One line per platform event, "<milliseconds> <event>", to the sink if any.
struct trace_sink {
    virtual ~trace_sink() = default;
    virtual void line(const std::string& text) = 0;
};
void set_trace_sink(trace_sink* sink);
void trace(const std::string& event);

// ---- files ------------------------------------------------------------------------------

// The directory the program behaves as if started in; DOS paths are relative
// to the current directory, which starts here.
void set_start_directory(const std::string& dir);
const std::string& start_directory();
// The country the machine is set up for (DOS's COUNTRY=, a telephone
// prefix: 33 France, 44 the United Kingdom); it outlives reset().
void set_country(int code);
int country();
const std::string& current_directory();  // a host path
void set_current_directory(const std::string& dir);
// Closes every file the DOS services opened (reset() does this).
void close_all_files();

// ---- power-on ---------------------------------------------------------------------------

// The machine back to power-on: clock 0, no keys, video memory 0 in mode 2,
// no tick routine of the game's, the current directory at the start
// directory, no text window or clock told (text_lines.h). Backend, sinks and
// line listeners stay as they are; open files are closed.
// services::power_on (services/power_on.h) also resets the services' state.
void reset();

}  // namespace machine
