// SPDX-License-Identifier: GPL-2.0-or-later
// Utterances placed on the sample timeline: a new text cuts short what is
// being said, the lines after it follow one another.
#include "platform/speech/speech_track.h"

#include <cstdio>
#include <deque>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"
#include "platform/speaker/audio_render.h"
#include "platform/speech/level.h"
#include "platform/speech/spoken.h"
#include "platform/speech/voice.h"

namespace {

// Each line written to the window becomes speech at once and is queued as a segment, placed by the
// same sample index as the speaker's output. The listener fills the queue, speech_track_next drops
// what has ended, and speech_track_mix adds what overlaps a block. Segments stay in order of start
// without overlapping, and both readers rely on this.
struct segment {
    int64_t start;                 // its first sample
    std::vector<int16_t> samples;  // at audio_rate
};

std::deque<segment> segments;
float gain = 0;
const spoken_forms* forms = &french_speech;
std::string said;  // the log: one line per line said

int64_t end_of(const segment& s) { return s.start + static_cast<int64_t>(s.samples.size()); }

void collect(const int16_t* samples, int count, void* context) {
    auto* made = static_cast<std::vector<int16_t>*>(context);
    // A chunk that is all quiet leaves `made` empty, so the next one is trimmed too; pauses after
    // the first sound stay.
    const int skip = made->empty() ? lead_in(samples, count) : 0;
    made->insert(made->end(), samples + skip, samples + count);
}

struct track_listener : text_lines::listener {
    void line_written(const text_lines::line& l) override {
        const utterance u = utterance_of(l, *forms);
        const int64_t now = audio_sample_at(machine::now_ns());
        if (u.interrupts) {
            while (!segments.empty() && segments.back().start >= now) segments.pop_back();
            // At most one segment can still span now: one over 400..1600 with now at 1000 keeps
            // 600 samples.
            if (!segments.empty() && end_of(segments.back()) > now)
                segments.back().samples.resize(static_cast<size_t>(now - segments.back().start));
        }
        if (u.text.empty()) return;
        char began[32];
        std::snprintf(began, sizeof began, "%.3f ", static_cast<double>(l.began_ns) / 1e6);
        said += began + u.text + "\n";
        std::vector<int16_t> made;
        voice_say(u.text, collect, &made, nullptr);
        if (made.empty()) return;
        segment s;
        // Waits for the last segment: if that ends at 5000 and now is 4000, this one starts at
        // 5000.
        s.start = segments.empty() || end_of(segments.back()) < now ? now : end_of(segments.back());
        s.samples = resampled(made, voice_rate(), audio_rate, gain);
        segments.push_back(std::move(s));
    }
} listener;

}  // namespace

bool speech_track_open(const spoken_forms& edition, const std::string& voice, int rate, int volume,
                       std::string& error) {
    if (!voice_open(rate, voice.empty() ? edition.voice : voice, error)) return false;
    // Only the address is kept, so the edition must outlive the listening.
    forms = &edition;
    gain = speech_gain(volume);
    segments.clear();
    said.clear();
    text_lines::add_listener(&listener);
    return true;
}

// The log stays readable after closing, until the next successful open.
void speech_track_close() {
    text_lines::remove_listener(&listener);
    segments.clear();
}

const std::string& speech_track_said() { return said; }

// Ended segments are gone for good, so `from` must not go backwards.
int64_t speech_track_next(int64_t from) {
    while (!segments.empty() && end_of(segments.front()) <= from) segments.pop_front();
    if (segments.empty()) return INT64_MAX;
    return segments.front().start > from ? segments.front().start : from;
}

void speech_track_mix(int64_t first, int16_t* out, int count) {
    for (const segment& s : segments) {
        if (s.start >= first + count) break;
        // With first 100, count 50 and a segment over 120..130, this fills out[20] to out[29].
        for (int64_t i = s.start > first ? s.start : first; i < first + count && i < end_of(s); ++i)
            out[i - first] = mix_sample(out[i - first], s.samples[static_cast<size_t>(i - s.start)]);
    }
}
