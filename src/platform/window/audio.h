// The window's sound: the speaker's stamped writes played on an SDL2 audio device.
#pragma once
#include <cstdint>

// Opens the default audio device (48 kHz mono, about 11 ms a buffer) and
// takes the machine's speaker writes from now on. Volume in percent of the
// default level (0 to 200). False when muted or when no device could be
// opened: the game then runs silent.
bool window_audio_open(int volume, bool mute);

// The reference time the game has reached; the backend calls this after it
// paced the clock, so that the sound keeps about 20 ms behind it.
void window_audio_clock(int64_t now_ns);

// Stops the device and lets go of the speaker; safe to call when not open.
void window_audio_close();
