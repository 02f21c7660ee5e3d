// SPDX-License-Identifier: GPL-2.0-or-later
// The window's sound: the speaker's stamped writes played on an SDL2 audio device.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Opens the sound device named (48 kHz mono, about 21 ms a buffer; "" or a
// name that is not there: the default one) and takes the machine's speaker
// writes from now on. Volume in percent of the default level (0 to 200).
// False when muted or when no device could be opened: then "no sound
// device: playing silently" on standard error, and the game runs silent.
bool window_audio_open(int volume, bool mute, const std::string& device_name);

// The reference time the game has reached; the backend calls this after it
// paced the clock, so that the sound keeps about 20 ms behind it.
void window_audio_clock(int64_t now_ns);

// The reference time due at wall time w (CLOCK_MONOTONIC) is w + offset_ns:
// the sound keeps to it while the game runs ahead of the wall clock.
void window_audio_pacing(int64_t offset_ns);

// True when nothing sounds at now_ns nor will until the game writes the
// speaker again: no tone and no write for a while, or no device.
bool window_audio_quiet(int64_t now_ns);

// Paused: the device is let go (silence, and no thread left running); let
// go of the pause, it is opened again where the game's sound stands.
void window_audio_hold(bool held);
// Silenced (the window out of focus): the sound goes on in time, unheard.
void window_audio_silence(bool silenced);

// The library says the device `which` is gone: it is let go, and
// window_audio_serve looks for one again.
void window_audio_device_removed(uint32_t which);
// The device playing now (0: none).
uint32_t window_audio_device();
// Sound is wanted and there is no device for it now.
bool window_audio_lost();
// Samples taken out or doubled since the opening, to keep the device's
// clock in step with the game's: a device that keeps time needs none.
uint64_t window_audio_corrections();
// Called often: while lost, tries the device again four times a second
// (the one asked for, else the default), the music going on where it is.
void window_audio_serve();

// The names of the sound devices, as --audio-device takes them.
std::vector<std::string> window_audio_devices();

// Another sound added to the speaker's as the device takes its samples
// (reading aloud): `mix` adds its next `count` samples to out, on the audio
// thread. nullptr takes it away. False when no device is open.
bool window_audio_set_mix(void (*mix)(int16_t* out, int count));

// Stops the device and lets go of the speaker; safe to call when not open.
void window_audio_close();
