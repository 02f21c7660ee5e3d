// SPDX-License-Identifier: GPL-2.0-or-later
// A voice of espeak-ng, synthesised in the program.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// Loads espeak-ng and the voice named (espeak-ng's names: "fr", "en-gb") at
// `rate` words a minute (80 to 450); false with a reason a player can act
// on. Its samples come at voice_rate().
bool voice_open(int rate, const std::string& voice, std::string& error);
// The voice stays loaded for the rest of the process (voice.cpp says why).
// Its samples depend a little on what it said before: the same texts in the
// same order give the same samples.
int voice_rate();

// Says text, giving the samples to `take` as they are made; stops early,
// giving no more, once `cancel` differs from the value it had at the start.
// One caller at a time.
void voice_say(const std::string& text, void (*take)(const int16_t* samples, int count, void* context),
               void* context, const std::atomic<int>* cancel);
