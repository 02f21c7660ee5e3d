// SPDX-License-Identifier: GPL-2.0-or-later
// --stats: what the window backend reports, kept and summed up at exit.
#include "platform/window/stats.h"

#include "platform/program/wall_clock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A key on its way to the screen: queued, taken by the game, shown.
struct key_trip {
    int64_t event_wall_ns;
    uint64_t taken_changes;  // the screen's change count when the game took it
};

constexpr int max_trips = 64;  // far more than the 15 the buffer holds

struct stats_state {
    bool on = false;
    int64_t start_wall_ns = 0;
    int64_t first_present_wall_ns = -1;
    int64_t frame_ns = 0;
    uint64_t presents = 0;
    // Keys entered and not yet taken, then taken and not yet shown; a ring each.
    int64_t waiting[max_trips];
    int waiting_head = 0, waiting_count = 0;
    key_trip taken[max_trips];
    int taken_head = 0, taken_count = 0;
    int keys_entered = 0, keys_lost = 0;
    std::vector<double> key_latency_ms;
    int audio_samples = 0, audio_rate = 0;
    int64_t audio_trail_ns = 0;
    int64_t first_ref_ns = -1, first_wall_ns = 0, last_ref_ns = 0, last_wall_ns = 0;
    int64_t most_ahead_ns = 0, most_behind_ns = 0;
};

stats_state st;

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

void line(std::string& out, const char* name, double value, const char* unit) {
    char text[128];
    // Counts as whole numbers; times and ratios to a millionth.
    const char* format = *unit || value != static_cast<double>(static_cast<int64_t>(value))
                             ? "stats: %s %.6f%s%s\n"
                             : "stats: %s %.0f%s%s\n";
    std::snprintf(text, sizeof text, format, name, value, *unit ? " " : "", unit);
    out += text;
}

}  // namespace

void stats_start() {
    st = stats_state{};
    st.on = true;
    st.start_wall_ns = wall_clock_ns();
}

bool stats_on() { return st.on; }

void stats_key_entered(int64_t event_wall_ns) {
    if (!st.on) return;
    ++st.keys_entered;
    if (st.waiting_count == max_trips) {  // never taken: the oldest is given up
        st.waiting_head = (st.waiting_head + 1) % max_trips;
        --st.waiting_count;
        ++st.keys_lost;
    }
    st.waiting[(st.waiting_head + st.waiting_count) % max_trips] = event_wall_ns;
    ++st.waiting_count;
}

void stats_keys_pending(int pending, uint64_t changes) {
    if (!st.on) return;
    if (pending < 0) pending = 0;
    while (st.waiting_count > pending) {
        int64_t event = st.waiting[st.waiting_head];
        st.waiting_head = (st.waiting_head + 1) % max_trips;
        --st.waiting_count;
        if (st.taken_count == max_trips) {
            st.taken_head = (st.taken_head + 1) % max_trips;
            --st.taken_count;
            ++st.keys_lost;
        }
        st.taken[(st.taken_head + st.taken_count) % max_trips] = {event, changes};
        ++st.taken_count;
    }
}

void stats_presented(uint64_t changes) {
    if (!st.on) return;
    int64_t now = wall_clock_ns();
    if (st.first_present_wall_ns < 0) st.first_present_wall_ns = now;
    ++st.presents;
    // A key's effect is the first change after the game took it.
    while (st.taken_count > 0 && changes > st.taken[st.taken_head].taken_changes) {
        st.key_latency_ms.push_back(static_cast<double>(now - st.taken[st.taken_head].event_wall_ns) / 1e6);
        st.taken_head = (st.taken_head + 1) % max_trips;
        --st.taken_count;
    }
}

void stats_display(int64_t frame_ns) {
    if (st.on) st.frame_ns = frame_ns;
}

void stats_audio(int buffer_samples, int rate, int64_t trail_ns) {
    if (!st.on) return;
    st.audio_samples = buffer_samples;
    st.audio_rate = rate;
    st.audio_trail_ns = trail_ns;
}

void stats_paced(int64_t ref_ns, int64_t wall_ns, int64_t ahead_ns) {
    if (!st.on) return;
    if (st.first_ref_ns < 0) {
        st.first_ref_ns = ref_ns;
        st.first_wall_ns = wall_ns;
    }
    st.last_ref_ns = ref_ns;
    st.last_wall_ns = wall_ns;
    st.most_ahead_ns = std::max(st.most_ahead_ns, ahead_ns);
    st.most_behind_ns = std::min(st.most_behind_ns, ahead_ns);
}

std::string stats_summary() {
    std::string out;
    if (!st.on) return out;
    char text[128];
    std::snprintf(text, sizeof text, "stats: first-present-wall-ns %lld\n",
                  static_cast<long long>(st.first_present_wall_ns));
    out += text;
    if (st.first_present_wall_ns >= 0)
        line(out, "start-to-first-present",
             static_cast<double>(st.first_present_wall_ns - st.start_wall_ns) / 1e6, "ms");
    line(out, "presents", static_cast<double>(st.presents), "");
    if (st.frame_ns > 0) line(out, "display-frame", static_cast<double>(st.frame_ns) / 1e6, "ms");
    line(out, "keys-entered", st.keys_entered, "");
    line(out, "keys-shown", static_cast<double>(st.key_latency_ms.size()), "");
    line(out, "key-latency-median", percentile(st.key_latency_ms, 0.5), "ms");
    line(out, "key-latency-p95", percentile(st.key_latency_ms, 0.95), "ms");
    line(out, "key-latency-max", percentile(st.key_latency_ms, 1.0), "ms");
    // Each key's time in the order shown, for a tool to pick the ones it sent.
    out += "stats: key-latency-list";
    for (double ms : st.key_latency_ms) {
        char one[32];
        std::snprintf(one, sizeof one, " %.3f", ms);
        out += one;
    }
    out += " ms\n";
    if (st.audio_rate > 0) {
        double buffer_ms = 1000.0 * st.audio_samples / st.audio_rate;
        line(out, "audio-buffer", buffer_ms, "ms");
        line(out, "audio-behind-game", buffer_ms + static_cast<double>(st.audio_trail_ns) / 1e6, "ms");
    }
    int64_t wall = st.last_wall_ns - st.first_wall_ns;
    if (st.first_ref_ns >= 0 && wall > 0) {
        line(out, "paced-wall", static_cast<double>(wall) / 1e9, "s");
        line(out, "paced-ref-per-wall",
             static_cast<double>(st.last_ref_ns - st.first_ref_ns) / static_cast<double>(wall), "");
        line(out, "paced-most-ahead", static_cast<double>(st.most_ahead_ns) / 1e6, "ms");
        line(out, "paced-most-behind", static_cast<double>(-st.most_behind_ns) / 1e6, "ms");
    }
    return out;
}
