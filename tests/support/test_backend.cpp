// SPDX-License-Identifier: GPL-2.0-or-later
// The test backend: timed keys, watchers, a time limit, and recorders of the trace and speaker.
#include "support/test_backend.h"
#include "platform/machine/machine.h"
#include "platform/output/readback.h"
#include "platform/services/power_on.h"

#include <algorithm>

namespace test_backend {
namespace {

// One object plays all three machine roles, so the keys, watchers, limit and recordings share one
// state. Outside a run the limit stays at INT64_MAX, which no clock value can exceed.
struct recording_backend : machine::backend, machine::trace_sink, machine::speaker_sink {
    std::vector<timed_key> keys;  // in time order
    std::vector<std::function<void()>> watchers;
    bool watching = false;
    int64_t limit_ns = INT64_MAX;
    bool timed_out = false;
    std::vector<std::string> lines;
    std::vector<port_write> writes;

    // Due keys go in first, so a watcher sees them already delivered; the limit comes last. A
    // nested call, from a watcher that spends time, skips the watchers but still delivers keys and
    // checks the limit.
    void after_spend() override {
        const int64_t now = machine::now_ns();
        size_t typed = 0;
        // A refused key stops the loop and stays at the front, so later keys can't overtake it;
        // the next spend tries again.
        while (typed < keys.size() && keys[typed].t_ns <= now &&
               machine::push_key(keys[typed].key.extended, keys[typed].key.code))
            ++typed;
        keys.erase(keys.begin(), keys.begin() + long(typed));
        if (!watching && !watchers.empty()) {
            // Clears the flag even when a watcher throws, as end_run does; otherwise no watcher
            // would be called in later runs.
            struct guard {
                bool& flag;
                explicit guard(bool& f) : flag(f) { flag = true; }
                ~guard() { flag = false; }
            } g(watching);
            for (size_t i = 0; i < watchers.size(); ++i) watchers[i]();
        }
        if (now > limit_ns) end_run();
    }
    void line(const std::string& text) override { lines.push_back(text); }
    void port_written(int64_t t, uint16_t port, uint8_t value) override {
        writes.push_back({t, port, value});
    }
};

recording_backend support;

}  // namespace

void reset(const std::string& start_dir) {
    support.keys.clear();
    support.watchers.clear();
    support.lines.clear();
    support.writes.clear();
    support.limit_ns = INT64_MAX;
    support.timed_out = false;
    // The country as it stands: a test may have chosen the edition's.
    services::start_machine({start_dir, machine::country(), 1.0, &support, &support});
    machine::set_speaker_sink(&support);
}

bool key(uint8_t code) { return machine::push_char(code); }
bool key_extended(uint8_t scan_code) { return machine::push_extended(scan_code); }
void key_at(const timed_key& k) {
    // upper_bound places a key after those of equal time, so "ab" typed at one instant arrives as
    // a, then b.
    auto at = std::upper_bound(support.keys.begin(), support.keys.end(), k,
                               [](const timed_key& a, const timed_key& b) { return a.t_ns < b.t_ns; });
    support.keys.insert(at, k);
}
void key_at(int64_t t_ns, uint8_t code) { key_at({t_ns, {false, code}}); }
void key_extended_at(int64_t t_ns, uint8_t scan_code) { key_at({t_ns, {true, scan_code}}); }
std::vector<timed_key> take_keys() {
    std::vector<timed_key> waiting;
    // The swap empties the queue, so handing the keys back through key_at doesn't double them.
    waiting.swap(support.keys);
    return waiting;
}

void each_spend(std::function<void()> watch) { support.watchers.push_back(std::move(watch)); }

void end_run() {
    // Must be set before the throw: run tells a time limit from the program's own exit by this
    // flag alone, not by the code -1.
    support.timed_out = true;
    throw machine::run_end{-1};
}

result run(const std::function<void()>& fn, int64_t limit_ns) {
    machine::backend* const previous = machine::get_backend();
    machine::set_backend(&support);
    // The limit is relative to the current clock: at 2 s with a limit of 5 s, the run ends once
    // the clock is past 7 s.
    support.limit_ns = machine::now_ns() + limit_ns;
    support.timed_out = false;
    result r{outcome::returned, 0};
    try {
        fn();
    } catch (const machine::run_end& end) {
        r = support.timed_out ? result{outcome::time_limit, 0} : result{outcome::exited, end.exit_code};
    }
    support.limit_ns = INT64_MAX;
    support.timed_out = false;
    support.watchers.clear();
    machine::set_backend(previous);
    return r;
}

const std::vector<std::string>& trace_lines() { return support.lines; }

std::vector<std::string> trace_events() {
    std::vector<std::string> events;
    // Drops the time stamp: "120 beep" gives "beep". Without a space, find gives npos, which wraps
    // to 0 when 1 is added, so the whole line is kept.
    for (const std::string& l : support.lines) events.push_back(l.substr(l.find(' ') + 1));
    return events;
}

// Matches a whole event, not a part of one.
bool traced(const std::string& event) {
    std::vector<std::string> events = trace_events();
    return std::find(events.begin(), events.end(), event) != events.end();
}

const std::vector<port_write>& speaker_writes() { return support.writes; }

std::string screen_text() { return readback::screen_text(machine::screen_state().memory); }

std::string screen_line(int row) {
    // Rows run from 0 to 24; others give an empty string instead of reading outside the screen.
    if (row < 0 || row >= 25) return std::string();
    const uint8_t* memory = machine::screen_state().memory;
    std::string line;
    for (int column = 0; column < 40; ++column) line += readback::cell_text(memory, column, row);
    return line;
}

}  // namespace test_backend
