// SPDX-License-Identifier: GPL-2.0-or-later
// The test backend: timed keys, a time limit, and recorders of the trace and speaker.
#include "support/test_backend.h"
#include "platform/headless/readback.h"
#include "platform/machine/machine.h"
#include "platform/services/power_on.h"

#include <algorithm>

namespace test_backend {
namespace {

struct timed_key {
    int64_t t_ns;
    bool extended;
    uint8_t code;
};

struct recording_backend : limited_backend, machine::trace_sink, machine::speaker_sink {
    std::vector<timed_key> keys;     // in time order
    std::vector<std::string> lines;
    std::vector<port_write> writes;

    void after_spend() override {
        int64_t now = machine::now_ns();
        while (!keys.empty() && keys.front().t_ns <= now) {
            timed_key k = keys.front();
            keys.erase(keys.begin());
            machine::push_key(k.extended, k.code);
        }
        end_past_limit(now);
    }
    void line(const std::string& text) override { lines.push_back(text); }
    void port_written(int64_t t, uint16_t port, uint8_t value) override {
        writes.push_back({t, port, value});
    }
};

recording_backend support;

void add_timed(int64_t t, bool extended, uint8_t code) {
    timed_key k{t, extended, code};
    auto at = std::upper_bound(support.keys.begin(), support.keys.end(), k,
                               [](const timed_key& a, const timed_key& b) { return a.t_ns < b.t_ns; });
    support.keys.insert(at, k);
}

}  // namespace

void reset(const std::string& start_dir) {
    support.keys.clear();
    support.lines.clear();
    support.writes.clear();
    support.limit_ns = INT64_MAX;
    support.timed_out = false;
    machine::set_backend(&support);
    machine::set_trace_sink(&support);
    machine::set_speaker_sink(&support);
    machine::set_speed(1.0);
    machine::set_start_directory(start_dir);
    services::power_on();
}

bool key(uint8_t code) { return machine::push_char(code); }
bool key_extended(uint8_t scan_code) { return machine::push_extended(scan_code); }
void key_at(int64_t t_ns, uint8_t code) { add_timed(t_ns, false, code); }
void key_extended_at(int64_t t_ns, uint8_t scan_code) { add_timed(t_ns, true, scan_code); }

result run_limited(limited_backend& backend, int64_t limit_ns, const std::function<void()>& fn) {
    backend.limit_ns = machine::now_ns() + limit_ns;
    backend.timed_out = false;
    result r{outcome::returned, 0};
    try {
        fn();
    } catch (const machine::run_end& end) {
        r = backend.timed_out ? result{outcome::time_limit, 0} : result{outcome::exited, end.exit_code};
    }
    backend.limit_ns = INT64_MAX;
    return r;
}

result run(const std::function<void()>& fn, int64_t limit_ns) { return run_limited(support, limit_ns, fn); }

const std::vector<std::string>& trace_lines() { return support.lines; }

std::vector<std::string> trace_events() {
    std::vector<std::string> events;
    for (const std::string& l : support.lines) events.push_back(l.substr(l.find(' ') + 1));
    return events;
}

bool traced(const std::string& event) {
    std::vector<std::string> events = trace_events();
    return std::find(events.begin(), events.end(), event) != events.end();
}

const std::vector<port_write>& speaker_writes() { return support.writes; }

std::string screen_text() { return readback::screen_text(machine::screen_state().memory); }

std::string screen_line(int row) {
    if (row < 0 || row >= 25) return std::string();
    const uint8_t* memory = machine::screen_state().memory;
    std::string line;
    for (int column = 0; column < 40; ++column) line += readback::cell_text(memory, column, row);
    return line;
}

}  // namespace test_backend
