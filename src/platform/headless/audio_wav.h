// SPDX-License-Identifier: GPL-2.0-or-later
// The headless run's sound: the speaker rendered into a WAV file.
#pragma once
#include <cstdint>
#include <string>

// Creates the file (mono, 16-bit, 48 kHz) and takes the machine's speaker
// writes from now on; volume as for the renderer. False with the reason in
// error (naming the file) if it cannot be created.
bool audio_wav_open(const std::string& path, int volume, std::string& error);

// Renders what is settled up to t_ns, so that the file keeps up with the
// run and its end costs little; silence is written without rendering. True
// once, when the file has just become full: a WAV file holds
// audio_wav_longest_s() seconds, and the sound after that is dropped.
bool audio_wav_advance(int64_t t_ns);
double audio_wav_longest_s();

// Another sound mixed into the file over the speaker's (reading aloud):
// `next` gives the first sample from `from` on where it sounds (INT64_MAX
// for none), `mix` adds its samples [first, first + count) to out.
struct audio_wav_source {
    int64_t (*next)(int64_t from);
    void (*mix)(int64_t first, int16_t* out, int count);
};
void audio_wav_mix(const audio_wav_source* source);  // nullptr: none

// Renders the sound up to end_ns, completes the file and lets go of the
// speaker. False with the reason in error if the file could not be written whole.
bool audio_wav_close(int64_t end_ns, std::string& error);
