// WAV files: 16-bit PCM mono, written as the samples come.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct wav_writer {
    std::FILE* file = nullptr;
    int rate = 0;
    uint32_t samples = 0;
    bool failed = false;   // a write went wrong or the file grew too big
};

// Creates the file with a header that wav_close completes.
bool wav_open(wav_writer& w, const std::string& path, int rate);
void wav_append(wav_writer& w, const int16_t* samples, int count);
// Writes the sizes into the header and closes; false if anything failed.
bool wav_close(wav_writer& w);
