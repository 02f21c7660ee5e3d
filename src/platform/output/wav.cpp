// SPDX-License-Identifier: GPL-2.0-or-later
// WAV writer: a RIFF header whose sizes are filled in at close.
#include "platform/output/wav.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int header_bytes = 44;

void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

void make_header(uint8_t* h, int rate, int64_t samples) {
    uint32_t data = static_cast<uint32_t>(samples * 2);
    const char* tags = "RIFF----WAVEfmt ";
    for (int i = 0; i < 16; ++i) h[i] = static_cast<uint8_t>(tags[i]);
    put32(h + 4, 36 + data);
    put32(h + 16, 16);  // fmt chunk size
    put16(h + 20, 1);   // PCM
    put16(h + 22, 1);   // mono
    put32(h + 24, static_cast<uint32_t>(rate));
    put32(h + 28, static_cast<uint32_t>(rate) * 2);
    put16(h + 32, 2);   // block align
    put16(h + 34, 16);  // bits per sample
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    put32(h + 40, data);
}

void flush(wav_writer& w) {
    if (w.buffered > 0) out_write(w.file, w.buffer, static_cast<size_t>(w.buffered));
    w.buffered = 0;
}

// How many of count more samples the file takes: those the format can still count.
int64_t room_for(wav_writer& w, int64_t count) {
    if (w.file.fd < 0 || w.file.error != 0 || w.full || count <= 0) return 0;
    if (count >= wav_max_samples - w.samples) {
        w.full = true;
        count = wav_max_samples - w.samples;
    }
    w.samples += count;
    return count;
}

}  // namespace

bool wav_open(wav_writer& w, const std::string& path, int rate) {
    w.rate = rate;
    w.samples = 0;
    w.full = false;
    w.buffered = 0;
    if (!out_open(w.file, path)) return false;
    make_header(w.buffer, rate, 0);
    w.buffered = header_bytes;
    return true;
}

void wav_append(wav_writer& w, const int16_t* samples, int64_t count) {
    count = room_for(w, count);
    while (count > 0) {
        if (w.buffered + 2 > static_cast<int>(sizeof w.buffer)) flush(w);
        int64_t n = std::min<int64_t>(count, (static_cast<int64_t>(sizeof w.buffer) - w.buffered) / 2);
        uint8_t* p = w.buffer + w.buffered;
        // WAV samples are little-endian, as this host's are: copied as they stand.
        if (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
            std::memcpy(p, samples, static_cast<size_t>(2 * n));
        else
            for (int64_t i = 0; i < n; ++i) put16(p + 2 * i, static_cast<uint16_t>(samples[i]));
        w.buffered += static_cast<int>(2 * n);
        samples += n;
        count -= n;
    }
}

void wav_append_silence(wav_writer& w, int64_t count) {
    count = room_for(w, count);
    int64_t bytes = 2 * count;
    while (bytes > 0 && w.file.error == 0) {
        if (w.buffered == static_cast<int>(sizeof w.buffer)) flush(w);
        int64_t n = std::min<int64_t>(bytes, static_cast<int64_t>(sizeof w.buffer) - w.buffered);
        std::memset(w.buffer + w.buffered, 0, static_cast<size_t>(n));
        w.buffered += static_cast<int>(n);
        bytes -= n;
    }
}

bool wav_close(wav_writer& w) {
    if (w.file.fd < 0) return false;
    flush(w);
    // After a failed write the header counts only the whole samples that
    // reached the file, and the file is cut to them.
    int64_t held = w.samples;
    if (w.file.error != 0 && w.file.size >= header_bytes) {
        held = std::min(held, (w.file.size - header_bytes) / 2);
        out_truncate(w.file, header_bytes + 2 * held);
    }
    if (w.file.size >= header_bytes) {
        uint8_t h[header_bytes];
        make_header(h, w.rate, held);
        out_write_at(w.file, 0, h, header_bytes);
    }
    return out_close(w.file);
}
