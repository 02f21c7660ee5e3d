// SPDX-License-Identifier: GPL-2.0-or-later
// The level of reading aloud, below the speaker's, and its samples at the
// output's rate: one place for the window and the headless run.
#pragma once
#include <cstdint>
#include <vector>

// The factor the voice's samples are scaled by at `volume` percent (0 to 100).
float speech_gain(int volume);

// The voice's samples at rate `from`, resampled to `to` and scaled.
std::vector<int16_t> resampled(const std::vector<int16_t>& samples, int from, int to, float gain);

// How many of the first samples are the voice's lead-in silence, below any
// sound one hears: an utterance starts where the voice does.
int lead_in(const int16_t* samples, int count);

// Two samples added, held within 16 bits.
int16_t mix_sample(int16_t a, int16_t b);
