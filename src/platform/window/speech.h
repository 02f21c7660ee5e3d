// SPDX-License-Identifier: GPL-2.0-or-later
// Reading aloud in the window: each line of the text window said in the
// edition's language as it is given, mixed into the speaker's sound below its level.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/speech/spoken.h"

// How reading aloud will speak: the edition's spoken forms, by `voice` ("":
// the edition's own), rate in words a minute, volume in percent of
// the reading level; with `wait`, a new text does not cut short the old one
// and the game holds (window_speech_holding) until the old one is heard.
// Nothing is loaded yet.
void window_speech_setup(const spoken_forms& edition, const std::string& voice, int rate, int volume,
                         bool wait);
// --speak and F9: reading aloud on or off (what is being said stops); true
// when now on. The voice is loaded when first turned on; when it cannot be,
// or there is no sound to mix it into, one line on standard error says why,
// and it stays off.
bool window_speech_toggle();
// speak_wait: a new text came while the old one is still being said; the
// backend holds the game (serving the window) until this turns false.
bool window_speech_holding();
// For each line given while nothing was being said (the first of a new
// text), the wall time from then to its first sample mixed into the sound.
std::vector<int64_t> window_speech_latencies_ns();
void window_speech_close();
