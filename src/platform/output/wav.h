// SPDX-License-Identifier: GPL-2.0-or-later
// WAV files: 16-bit PCM mono, written as the samples come.
#pragma once
#include <cstdint>
#include <string>

#include "platform/output/out_file.h"

// The most samples a RIFF size field can count (16-bit mono after a 44-byte header).
constexpr int64_t wav_max_samples = (0xFFFFFFFFll - 44) / 2;

struct wav_writer {
    out_file file;
    int rate = 0;
    int64_t samples = 0;  // given to the writer, buffered ones included
    bool full = false;    // it holds wav_max_samples: later ones are dropped
    int buffered = 0;     // bytes waiting in buffer
    uint8_t buffer[1 << 16];
};

// Creates the file with a header that wav_close completes; false with
// w.file.error set when it cannot be created.
bool wav_open(wav_writer& w, const std::string& path, int rate);
// Samples past wav_max_samples are dropped, and w.full says so; the file
// stays whole and valid.
void wav_append(wav_writer& w, const int16_t* samples, int64_t count);
// count samples of silence (0), at the cost of writing them.
void wav_append_silence(wav_writer& w, int64_t count);
// Writes the sizes into the header and closes; false if anything failed.
// The header then counts the samples the file really holds, no more.
bool wav_close(wav_writer& w);
