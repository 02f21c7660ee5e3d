// SPDX-License-Identifier: GPL-2.0-or-later
// The hashes of the frames a 60 Hz display would present.
#include "platform/headless/frame_hashes.h"

#include <cstdio>

namespace {

// Keeps a log of screen hashes, sampled at 60 Hz boundaries of the reference clock. A look before
// the next boundary returns at once. At a boundary the screen's change counter decides whether to
// hash, and the hash decides whether to write a line. The close takes one last look before it
// closes the file.
constexpr int64_t frames_per_second = 60;

void write_line(frame_hashes& f, int64_t k, uint64_t hash) {
    const int64_t us = frame_time_ns(k) / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%03lld %016llx", static_cast<long long>(us / 1000),
                  static_cast<long long>(us % 1000), static_cast<unsigned long long>(hash));
    f.file.line(text);
    f.last_hash = hash;
    f.written = true;
}

void look_at(frame_hashes& f, int64_t k, const machine::display& screen) {
    // The counter only saves hashing: a screen that changed and changed back hashes the same and
    // adds no line. With no line written yet, the first look goes on regardless.
    if (screen.changes == f.seen_changes && f.written) return;
    f.seen_changes = screen.changes;
    const uint64_t hash = screen_hash(screen);
    if (!f.written || hash != f.last_hash) write_line(f, k, hash);
}

}  // namespace

// Adding 59 before dividing rounds up: boundary 1 is 1000000059 / 60 = 16666667 ns, printed as
// 16.666.
int64_t frame_time_ns(int64_t k) { return (k * 1'000'000'000 + frames_per_second - 1) / frames_per_second; }

uint64_t screen_hash(const machine::display& screen) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](uint8_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (uint8_t byte : screen.memory) add(byte);
    add(static_cast<uint8_t>(screen.mode));
    add(static_cast<uint8_t>(screen.background));
    add(static_cast<uint8_t>(screen.palette));
    return h;
}

bool frame_hashes_open(frame_hashes& f, const std::string& path) {
    f = frame_hashes{};
    return trace_open(f.file, path);
}

int64_t frame_hashes_due_ns(const frame_hashes& f) { return frame_time_ns(f.next_frame); }

void frame_hashes_look(frame_hashes& f, int64_t now_ns, const machine::display& screen) {
    if (now_ns < frame_time_ns(f.next_frame)) return;
    look_at(f, f.next_frame, screen);
    // The boundaries passed within one stretch of time saw no other screen.
    while (frame_time_ns(f.next_frame) <= now_ns) ++f.next_frame;
}

bool frame_hashes_close(frame_hashes& f, const machine::display& screen) {
    look_at(f, f.next_frame, screen);
    return trace_close(f.file);
}
