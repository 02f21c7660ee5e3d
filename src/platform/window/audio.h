// The window's sound: the speaker's stamped writes played on an SDL2 audio device.
#pragma once
#include <cstdint>

// Opens the default audio device (48 kHz mono, about 21 ms a buffer) and
// takes the machine's speaker writes from now on. Volume in percent of the
// default level (0 to 200). False when muted or when no device could be
// opened: the game then runs silent.
bool window_audio_open(int volume, bool mute);

// The reference time the game has reached; the backend calls this after it
// paced the clock, so that the sound keeps about 20 ms behind it.
void window_audio_clock(int64_t now_ns);

// The reference time due at wall time w (CLOCK_MONOTONIC) is w + offset_ns:
// the sound keeps to it while the game runs ahead of the wall clock.
void window_audio_pacing(int64_t offset_ns);

// True when nothing sounds at now_ns nor will until the game writes the
// speaker again: no tone and no write for a while, or no device.
bool window_audio_quiet(int64_t now_ns);

// Stops the device and lets go of the speaker; safe to call when not open.
void window_audio_close();
