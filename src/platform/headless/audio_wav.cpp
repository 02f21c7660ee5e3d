// SPDX-License-Identifier: GPL-2.0-or-later
// Headless sound: a speaker sink that renders each write's timeline to WAV.
#include "platform/headless/audio_wav.h"

#include "platform/machine/machine.h"
#include "platform/output/wav.h"
#include "platform/speaker/audio_render.h"

namespace {

audio_renderer renderer;
wav_writer file;
bool open = false;
bool full_told = false;  // audio_wav_advance has said the file is full
int16_t chunk[audio_render_max];

const audio_wav_source* source = nullptr;

// Appends count samples from sample `first` on: the rendered ones (silence
// when samples is nullptr) with the other source mixed over them.
void append(int64_t first, const int16_t* samples, int64_t count) {
    while (count > 0) {
        const int64_t sound = source ? source->next(first) : INT64_MAX;
        if (sound >= first + count) {
            if (samples)
                wav_append(file, samples, count);
            else
                wav_append_silence(file, count);
            return;
        }
        if (sound > first) {
            append(first, samples, sound - first);
            if (samples) samples += sound - first;
            count -= sound - first;
            first = sound;
        }
        int16_t mixed[audio_render_max];
        const int n = static_cast<int>(count < audio_render_max ? count : audio_render_max);
        for (int i = 0; i < n; ++i) mixed[i] = samples ? samples[i] : 0;
        source->mix(first, mixed, n);
        wav_append(file, mixed, n);
        if (samples) samples += n;
        first += n;
        count -= n;
    }
}

// Renders up to t_ns, keeping only samples before sample `end`.
void render_to(int64_t t_ns, int64_t end) {
    while (renderer.time_ns < t_ns) {
        int64_t first = renderer.next_sample;
        int64_t n = audio_render_silence(renderer, t_ns);
        bool silent = n > 0;
        if (!silent) n = audio_render(renderer, t_ns, chunk, audio_render_max);
        int64_t keep = end - first;
        if (keep > n) keep = n;
        if (keep <= 0) continue;
        append(first, silent ? nullptr : chunk, keep);
    }
}

struct wav_sink : machine::speaker_sink {
    void port_written(int64_t t_ns, uint16_t port, uint8_t value) override {
        render_to(t_ns, INT64_MAX);
        audio_renderer_write(renderer, port, value);
    }
} sink;

}  // namespace

bool audio_wav_open(const std::string& path, int volume, std::string& error) {
    open = wav_open(file, path, audio_rate);
    if (!open) {
        error = out_failure(file.file);
        return false;
    }
    full_told = false;
    audio_renderer_init(renderer, volume, 0);
    machine::set_speaker_sink(&sink);
    return true;
}

bool audio_wav_advance(int64_t t_ns) {
    if (!open || full_told) return false;
    render_to(t_ns, INT64_MAX);
    full_told = file.full;
    return full_told;
}

void audio_wav_mix(const audio_wav_source* s) { source = s; }

double audio_wav_longest_s() { return static_cast<double>(wav_max_samples) / audio_rate; }

bool audio_wav_close(int64_t end_ns, std::string& error) {
    if (!open) {
        error = file.file.path + ": was not opened";
        return false;
    }
    open = false;
    machine::set_speaker_sink(nullptr);
    int64_t end = audio_sample_at(end_ns);
    // Run on past the end until every sample before it is settled.
    render_to(end_ns + 2 * (audio_kernel_half_width + 1) * 1000000000LL / audio_rate, end);
    if (wav_close(file)) return true;
    error = out_failure(file.file);
    return false;
}
