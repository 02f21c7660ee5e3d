// The headless run's sound: the speaker rendered into a WAV file.
#pragma once
#include <cstdint>
#include <string>

// Creates the file (mono, 16-bit, 48 kHz) and takes the machine's speaker
// writes from now on; volume as for the renderer. False if the file cannot
// be created (the run then goes on without sound).
bool audio_wav_open(const std::string& path, int volume);

// Renders the sound up to end_ns, completes the file and lets go of the
// speaker. False if the file could not be written whole.
bool audio_wav_close(int64_t end_ns);
