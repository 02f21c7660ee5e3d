// SPDX-License-Identifier: GPL-2.0-or-later
// The machine model: reference clock, timer tick, type-ahead buffer, display, trace.
#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"

#include <cmath>
#include <csignal>
#include <cstdio>

namespace machine {
namespace {

// The PIT's input clock and the tick's divisor: one tick every 65536 input
// clocks, so tick k falls at k * 65536e9 / 1193182 ns.
constexpr int64_t pit_hz = 1193182;
constexpr int64_t tick_clocks = 65536;

struct key_entry {
    uint8_t code;  // 0 for an extended key
    uint8_t scan;
};

struct state_t {
    int64_t clock_ns = 0;
    int64_t ticks_done = 0;  // tick boundaries already dispatched
    bool in_tick = false;
    double speed = 1.0;
    void (*tick_routine)() = nullptr;  // none: the BIOS's own, which returns
    key_entry keys[type_ahead_size];
    int key_head = 0, key_count = 0;
    int pending_scan = -1;                // second byte of an extended key being read
    int64_t keyboard_idle_since_ns = -1;  // every read since found no key; -1 after a key
    display screen{};
    std::string start_dir = ".";
    std::string current_dir = ".";
    int country = 33;
    bool line_input = false;
};

state_t state;
backend* current_backend = nullptr;
volatile std::sig_atomic_t backend_woken = 0;  // set by wake_backend, maybe from a signal handler
speaker_sink* current_speaker = nullptr;
trace_sink* current_trace = nullptr;

// Tick boundaries at or before t; exact, as an integer ratio.
int64_t ticks_by(int64_t t_ns) {
    if (t_ns <= 0) return 0;
    return static_cast<int64_t>(static_cast<__int128>(t_ns) * pit_hz /
                                (static_cast<__int128>(tick_clocks) * 1000000000));
}

}  // namespace

int64_t tick_time_ns(int64_t k) {
    // ceil(k * 65536e9 / 1193182): the first nanosecond at or past boundary k.
    __int128 num = static_cast<__int128>(k) * tick_clocks * 1000000000;
    return static_cast<int64_t>((num + pit_hz - 1) / pit_hz);
}

namespace {

// The time of the next boundary to dispatch, worked out again only when a
// tick was dispatched: every service call asks, and the exact 128-bit
// division would cost more than the rest of the call. t reaches boundary
// ticks_done + 1 exactly when ticks_by(t) > ticks_done.
int64_t next_boundary_ns() {
    static int64_t for_ticks = -1, at_ns = 0;
    if (for_ticks != state.ticks_done) {
        for_ticks = state.ticks_done;
        at_ns = tick_time_ns(for_ticks + 1);
    }
    return at_ns;
}

}  // namespace

int64_t now_ns() { return state.clock_ns; }
int64_t next_tick_ns() { return next_boundary_ns(); }

void set_speed(double factor) { state.speed = (factor > 0 && std::isfinite(factor)) ? factor : 1.0; }

int64_t scaled_ns(int64_t reference_ns) {
    if (state.speed == 1.0) return reference_ns;
    return static_cast<int64_t>(std::llround(static_cast<double>(reference_ns) / state.speed));
}

void spend(cost kind) { spend(cost_ns(kind)); }

namespace {

// Runs the routine once for each boundary crossed on the way to target, at
// its own time; the routine's time delays the interrupted code, so the new
// target comes back. Boundaries that pass while the routine itself runs are
// lost, as a busy PIC line would lose them. Kept out of spend(): few calls
// cross a boundary, and every call pays for what spend() holds.
[[gnu::noinline]] int64_t dispatch_ticks(int64_t target) {
    while (target >= next_boundary_ns()) {
        int64_t k = state.ticks_done + 1;
        int64_t at = tick_time_ns(k);
        if (at > state.clock_ns) state.clock_ns = at;
        state.ticks_done = k;
        if (state.tick_routine) {
            state.in_tick = true;
            int64_t before = state.clock_ns;
            try {
                state.tick_routine();
            } catch (...) {
                state.in_tick = false;
                throw;
            }
            state.in_tick = false;
            target += state.clock_ns - before;
            int64_t passed = ticks_by(state.clock_ns);
            if (passed > state.ticks_done) state.ticks_done = passed;
        }
    }
    return target;
}

}  // namespace

void spend(int64_t ns) {
    if (ns < 0) ns = 0;
    if (state.in_tick) {  // an interrupt routine's own time: no nesting
        state.clock_ns += ns;
        return;
    }
    int64_t target = state.clock_ns + ns;
    if (target >= next_boundary_ns()) target = dispatch_ticks(target);
    state.clock_ns = target;
    if (current_backend && (target >= current_backend->quiet_until_ns || backend_woken)) {
        backend_woken = 0;
        current_backend->after_spend();
    }
}

void wake_backend() { backend_woken = 1; }

void set_tick_routine(void (*routine)()) { state.tick_routine = routine; }
void (*tick_routine())() { return state.tick_routine; }

void set_backend(backend* b) { current_backend = b; }
backend* get_backend() { return current_backend; }

void set_speaker_sink(speaker_sink* sink) { current_speaker = sink; }
void speaker_port_written(uint16_t port, uint8_t value) {
    if (current_speaker) current_speaker->port_written(state.clock_ns, port, value);
}

display& screen_state() { return state.screen; }

// ---- keyboard ----------------------------------------------------------------

static bool push_entry(key_entry e) {
    if (state.key_count >= type_ahead_size) return false;
    state.keys[(state.key_head + state.key_count) % type_ahead_size] = e;
    ++state.key_count;
    state.keyboard_idle_since_ns = -1;
    return true;
}

bool push_char(uint8_t code) {
    if (code == 0) return false;  // 0 is the extended prefix, never a character
    return push_entry({code, 0});
}

bool push_extended(uint8_t scan_code) { return push_entry({0, scan_code}); }
bool push_key(bool extended, uint8_t code) { return extended ? push_extended(code) : push_char(code); }

int pending_keys() { return state.key_count; }
bool key_byte_pending() { return state.key_count > 0 || state.pending_scan >= 0; }
int64_t keyboard_idle_since_ns() { return state.keyboard_idle_since_ns; }

int read_key_byte() {
    if (state.pending_scan >= 0) {
        int scan = state.pending_scan;
        state.pending_scan = -1;
        return scan;
    }
    if (state.key_count == 0) {
        if (state.keyboard_idle_since_ns < 0) state.keyboard_idle_since_ns = state.clock_ns;
        return -1;
    }
    state.keyboard_idle_since_ns = -1;
    key_entry e = state.keys[state.key_head];
    state.key_head = (state.key_head + 1) % type_ahead_size;
    --state.key_count;
    if (e.code == 0) {
        state.pending_scan = e.scan;
        return 0;
    }
    return e.code;
}

void flush_key_buffer() {
    state.key_head = 0;
    state.key_count = 0;
    state.pending_scan = -1;
}

void set_line_input(bool reading) { state.line_input = reading; }
bool line_input() { return state.line_input; }

// ---- trace --------------------------------------------------------------------

void set_trace_sink(trace_sink* sink) { current_trace = sink; }

void trace(const std::string& event) {
    if (!current_trace) return;
    // Milliseconds with three decimals: exact, and the same on every host.
    int64_t us = state.clock_ns / 1000;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%lld.%03lld ", static_cast<long long>(us / 1000),
                  static_cast<long long>(us % 1000));
    current_trace->line(stamp + event);
}

// ---- files ----------------------------------------------------------------------

void set_start_directory(const std::string& dir) {
    state.start_dir = dir.empty() ? "." : dir;
    state.current_dir = state.start_dir;
}

const std::string& start_directory() { return state.start_dir; }
void set_country(int code) { state.country = code; }
int country() { return state.country; }
const std::string& current_directory() { return state.current_dir; }
void set_current_directory(const std::string& dir) { state.current_dir = dir; }

// ---- power-on ---------------------------------------------------------------------

void reset() {
    state.clock_ns = 0;
    state.ticks_done = 0;
    state.in_tick = false;
    state.tick_routine = nullptr;
    flush_key_buffer();
    state.keyboard_idle_since_ns = -1;
    state.line_input = false;
    state.screen = display{};
    state.screen.mode = 2;
    state.current_dir = state.start_dir;
    close_all_files();
    text_lines::reset();
}

}  // namespace machine
