// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker renderer: the port timeline into 48 kHz mono samples.
#pragma once
#include <cstdint>

#include "platform/speaker/audio_kernel.h"
#include "platform/speaker/speaker_model.h"

constexpr int audio_rate = 48000;
constexpr int audio_ring = 4096;  // pending impulses, a power of two
// The most samples one audio_render call gives.
constexpr int audio_render_max = audio_ring - 2 * audio_kernel_half_width - 2;
constexpr int audio_default_volume = 100;

// Owns a speaker model; its time only moves forward. Plain data, no
// allocation: the audio callback may own one.
struct audio_renderer {
    speaker_model model;
    int64_t time_ns;      // the timeline is known up to here
    int64_t next_sample;  // index of the next sample to give out
    bool level;           // the speaker's input at time_ns
    float amplitude;      // output units for the input's full swing
    double integrator;
    int64_t pending_end;  // one past the last sample an impulse reaches
    float impulses[audio_ring];
};

// Power-on speaker at start_ns; volume in percent of the default level
// (0 silent, 100 the default, 200 at most).
void audio_renderer_init(audio_renderer& r, int volume, int64_t start_ns);

// The sample index that reference time t_ns falls in.
int64_t audio_sample_at(int64_t t_ns);
// The reference time of sample n, in whole nanoseconds (n * 125000 / 6).
int64_t audio_sample_time_ns(int64_t n);

// Moves the timeline to t_ns (or less, so that at most `max` samples come out)
// and writes the samples that are settled by then. Returns how many; call
// again while r.time_ns < t_ns.
int audio_render(audio_renderer& r, int64_t t_ns, int16_t* out, int max);

// Where the output is silent from here to t_ns (no impulse pending, the
// integrator at rest, no edge of the speaker's own up to t_ns), moves the
// timeline to t_ns at no cost and gives how many samples are settled, all
// exactly 0, as audio_render would have given them; else 0 and no change.
int64_t audio_render_silence(audio_renderer& r, int64_t t_ns);

// A port write at r.time_ns (bring the time there with audio_render first).
void audio_renderer_write(audio_renderer& r, uint16_t port, uint8_t value);

// Forgets everything pending and jumps to t_ns, output resuming there (the
// window's way out when the game stalled).
void audio_renderer_jump(audio_renderer& r, int64_t t_ns);

// Fits `have` samples into `want` when they are one more or one fewer: the
// sample taken out or doubled is where the wave is flattest, so that a
// device's drift is corrected without steepening or holding an edge.
// Gives the index in `in` of that sample, or -1 when the counts are equal
// or further apart (the first `want` copied, the last one repeated).
int audio_fit(const int16_t* in, int have, int16_t* out, int want);
