// SPDX-License-Identifier: GPL-2.0-or-later
// The window's reading aloud: a worker thread makes the speech of each line
// and queues it at the sound's rate; the audio callback adds it to the
// speaker's samples. A new text empties the queue and cuts the worker short.
#include "platform/window/speech.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/machine/text_lines.h"
#include "platform/speaker/audio_render.h"
#include "platform/speech/level.h"
#include "platform/speech/spoken.h"
#include "platform/speech/voice.h"
#include "platform/window/audio.h"

namespace {

using wall_clock = std::chrono::steady_clock;

struct queued_line {
    int number;  // in the order lines were given
    std::string text;
};

std::mutex lock;
std::condition_variable wake;
// Under lock: what waits to be said, what is said and heard.
std::deque<queued_line> pending;
std::vector<int16_t> samples;  // made and not yet heard, from `heard_at` on
size_t heard_at = 0;
int next_number = 0;  // the number of the next line given
int lines_made = 0;   // lines whose speech is all in `samples` (or cut)
int hold_for = -1;    // speak_wait: lines before this one are to be heard out
int64_t made_total = 0, heard_total = 0, hold_end = -1;  // samples, since the start
wall_clock::time_point first_given{};                    // the line whose first sample is awaited
bool awaiting_first = false;
std::vector<int64_t> latencies_ns;  // each text's time from given to its first sample heard
bool stopping = false;

std::thread worker;
std::atomic<int> generation{0};  // changes when what is said must stop
std::atomic<bool> speaking_on{false};
bool started = false;
bool failed = false;  // the voice could not be loaded: not tried again
float gain = 0;
int voice_speed = 175;
bool wait_for_speech = false;
const spoken_forms* forms = &french_speech;
std::string voice_name;  // "": the edition's own

struct saying {
    int generation;
    bool started;  // the voice's lead-in is behind
};

void queue_samples(const int16_t* made, int count, void* context) {
    saying& said = *static_cast<saying*>(context);
    if (generation.load(std::memory_order_acquire) != said.generation) return;
    const int skip = said.started ? 0 : lead_in(made, count);
    if (skip == count) return;
    said.started = true;
    const std::vector<int16_t> voice(made + skip, made + count);
    const std::vector<int16_t> out = resampled(voice, voice_rate(), audio_rate, gain);
    std::lock_guard<std::mutex> held(lock);
    if (generation.load(std::memory_order_acquire) != said.generation) return;
    samples.insert(samples.end(), out.begin(), out.end());
    made_total += static_cast<int64_t>(out.size());
}

void work() {
    for (;;) {
        queued_line line;
        {
            std::unique_lock<std::mutex> held(lock);
            wake.wait(held, [] { return stopping || !pending.empty(); });
            if (stopping) return;
            line = std::move(pending.front());
            pending.pop_front();
        }
        saying said{generation.load(std::memory_order_acquire), false};
        voice_say(line.text, queue_samples, &said, &generation);
        std::lock_guard<std::mutex> held(lock);
        if (line.number + 1 > lines_made) lines_made = line.number + 1;
        if (lines_made == hold_for) hold_end = made_total;
    }
}

// Stops what is being said and what waits to be said.
void silence() {
    generation.fetch_add(1, std::memory_order_acq_rel);
    std::lock_guard<std::mutex> held(lock);
    pending.clear();
    lines_made = next_number;
    samples.clear();
    heard_at = 0;
    made_total = heard_total;
    hold_for = -1;
    awaiting_first = false;
}

// Runs on the audio thread: the queued speech added to the speaker's.
void mix(int16_t* out, int count) {
    std::lock_guard<std::mutex> held(lock);
    const size_t left = samples.size() - heard_at;
    const size_t n = left < static_cast<size_t>(count) ? left : static_cast<size_t>(count);
    if (n > 0 && awaiting_first) {
        latencies_ns.push_back(
            std::chrono::duration_cast<std::chrono::nanoseconds>(wall_clock::now() - first_given).count());
        awaiting_first = false;
    }
    for (size_t i = 0; i < n; ++i) out[i] = mix_sample(out[i], samples[heard_at + i]);
    heard_at += n;
    heard_total += static_cast<int64_t>(n);
    // Forget what was heard once it is a good part of the queue.
    if (heard_at > 1 << 16 && heard_at * 2 > samples.size()) {
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(heard_at));
        heard_at = 0;
    }
}

struct window_listener : text_lines::listener {
    void line_written(const text_lines::line& l) override {
        if (!speaking_on.load(std::memory_order_relaxed)) return;
        const utterance u = utterance_of(l, *forms);
        if (u.interrupts) {
            if (!wait_for_speech)
                silence();
            else {
                // The game holds until what was given before this text is heard.
                std::lock_guard<std::mutex> held(lock);
                hold_for = next_number;
                hold_end = lines_made >= hold_for ? made_total : -1;
            }
        }
        if (u.text.empty()) return;
        {
            std::lock_guard<std::mutex> held(lock);
            if (!awaiting_first && samples.size() == heard_at) {
                first_given = wall_clock::now();
                awaiting_first = true;
            }
            pending.push_back({next_number++, u.text});
        }
        wake.notify_one();
    }
} listener;

bool start(std::string& error) {
    if (!voice_open(voice_speed, voice_name.empty() ? forms->voice : voice_name, error)) return false;
    if (!window_audio_set_mix(mix)) {
        error = "there is no sound (no audio device, or --mute)";
        return false;
    }
    stopping = false;
    worker = std::thread(work);
    text_lines::add_listener(&listener);
    return true;
}

}  // namespace

void window_speech_setup(const spoken_forms& edition, const std::string& voice, int rate, int volume,
                         bool wait) {
    forms = &edition;
    voice_name = voice;
    voice_speed = rate;
    gain = speech_gain(volume);
    wait_for_speech = wait;
}

bool window_speech_toggle() {
    if (!started) {
        std::string why;
        if (failed || !start(why)) {
            if (!failed) std::fprintf(stderr, "zambrelo: reading aloud is not available: %s\n", why.c_str());
            failed = true;
            return false;
        }
        started = true;
    }
    const bool on = !speaking_on.load();
    speaking_on.store(on);
    if (!on) silence();
    return on;
}

bool window_speech_holding() {
    if (!speaking_on.load(std::memory_order_relaxed)) return false;
    std::lock_guard<std::mutex> held(lock);
    if (hold_for < 0) return false;
    if (hold_end >= 0 && heard_total >= hold_end) {
        hold_for = -1;
        return false;
    }
    return true;
}

std::vector<int64_t> window_speech_latencies_ns() {
    std::lock_guard<std::mutex> held(lock);
    return latencies_ns;
}

void window_speech_close() {
    if (!started) return;
    text_lines::remove_listener(&listener);
    window_audio_set_mix(nullptr);
    silence();
    {
        std::lock_guard<std::mutex> held(lock);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
    started = false;
    speaking_on.store(false);
}
