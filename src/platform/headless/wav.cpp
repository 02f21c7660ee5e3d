// WAV writer: a RIFF header whose sizes are filled in at close.
#include "platform/headless/wav.h"

namespace {

// The header is written twice at this fixed size: with zero sizes at open, then over itself at
// close, so the samples after it never move.
constexpr long header_bytes = 44;
// Keeps both 32-bit sizes from wrapping: at the limit of 2147483625 samples the data size is
// 4294967250 and the RIFF size 36 more.
constexpr uint32_t max_samples = (0xFFFFFFFFu - header_bytes) / 2;

// Low byte first whatever the host's byte order; bits above 16 are dropped.
void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

void make_header(uint8_t* h, int rate, uint32_t samples) {
    uint32_t data = samples * 2;
    const char* tags = "RIFF----WAVEfmt ";
    for (int i = 0; i < 16; ++i) h[i] = static_cast<uint8_t>(tags[i]);
    // The RIFF size leaves out its own 8 leading bytes: 1000 samples give 2000 data bytes and 2036
    // here.
    put32(h + 4, 36 + data);
    put32(h + 16, 16);      // fmt chunk size
    put16(h + 20, 1);       // PCM
    put16(h + 22, 1);       // mono
    put32(h + 24, static_cast<uint32_t>(rate));
    put32(h + 28, static_cast<uint32_t>(rate) * 2);
    put16(h + 32, 2);       // block align
    put16(h + 34, 16);      // bits per sample
    h[36] = 'd'; h[37] = 'a'; h[38] = 't'; h[39] = 'a';
    put32(h + 40, data);
}

}  // namespace

bool wav_open(wav_writer& w, const std::string& path, int rate) {
    w = wav_writer{};
    w.rate = rate;
    w.file = std::fopen(path.c_str(), "wb");
    if (!w.file) return false;
    uint8_t h[header_bytes];
    make_header(h, rate, 0);
    // A failed header write still returns true; the flag stops later appends and makes wav_close
    // return false.
    if (std::fwrite(h, 1, header_bytes, w.file) != header_bytes) w.failed = true;
    return true;
}

void wav_append(wav_writer& w, const int16_t* samples, int count) {
    if (!w.file || w.failed || count <= 0) return;
    // Compared in 64 bits before writing, so a block that would pass the limit is refused whole.
    if (count > static_cast<int64_t>(max_samples) - w.samples) {
        w.failed = true;   // past what a RIFF size can say
        return;
    }
    uint8_t bytes[2 * 1024];
    while (count > 0) {
        int n = count < 1024 ? count : 1024;
        for (int i = 0; i < n; ++i) put16(bytes + 2 * i, static_cast<uint16_t>(samples[i]));
        if (std::fwrite(bytes, 2, n, w.file) != static_cast<size_t>(n)) {
            w.failed = true;
            return;
        }
        // Counted only after the whole chunk is written, so the header's sizes never include a
        // partial one.
        w.samples += n;
        samples += n;
        count -= n;
    }
}

bool wav_close(wav_writer& w) {
    if (!w.file) return false;
    uint8_t h[header_bytes];
    make_header(h, w.rate, w.samples);
    if (std::fseek(w.file, 0, SEEK_SET) != 0 || std::fwrite(h, 1, header_bytes, w.file) != header_bytes)
        w.failed = true;
    if (std::fclose(w.file) != 0) w.failed = true;
    // A second close then returns false, and later appends do nothing.
    w.file = nullptr;
    return !w.failed;
}
