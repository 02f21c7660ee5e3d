// SPDX-License-Identifier: GPL-2.0-or-later
// Reading aloud on the run's own timeline: each line of the text window said
// from the reference time it is given, at the speaker's sample rate, for a
// headless run's audio.wav. The same text gives the same samples every run.
#pragma once
#include <cstdint>
#include <string>

#include "platform/speech/spoken.h"

// Loads the voice and listens to the window's lines, said in the edition's
// spoken forms by `voice` ("": the edition's own); volume in percent of the
// reading level (below the speaker's), rate in words a minute. False with a
// reason when the voice cannot be loaded.
bool speech_track_open(const spoken_forms& edition, const std::string& voice, int rate, int volume,
                       std::string& error);
void speech_track_close();

// What was said, one line each: the reference time in milliseconds at which
// its text began to be written, then the words as the voice was given them.
const std::string& speech_track_said();

// The first sample from `from` on where speech sounds (INT64_MAX: none), and
// the speech of samples [first, first + count) added to out; samples before
// `first` are forgotten.
int64_t speech_track_next(int64_t from);
void speech_track_mix(int64_t first, int16_t* out, int count);
