// SPDX-License-Identifier: GPL-2.0-or-later
// frames.txt (--frames): what a display would present, one line per change.
#pragma once
#include <cstdint>
#include <string>

#include "platform/headless/run_outputs.h"

// A 60 Hz display watching video memory on the reference clock: at each
// frame boundary, the screen (memory, mode, background, palette) is hashed
// when it changed since the last line written, and a new hash gives the
// line "<milliseconds of the boundary> <hash>". Any visible change that
// lasts to a boundary is in the file, not only those a snapshot catches.
struct frame_hashes {
    trace_file file;
    int64_t next_frame = 0;         // index of the next boundary to look at
    uint64_t seen_changes = ~0ull;  // machine::display::changes when last looked at
    uint64_t last_hash = 0;
    bool written = false;  // a line holds last_hash
};

// The reference time of boundary k, rounded up to the nanosecond.
int64_t frame_time_ns(int64_t k);
// The 64-bit FNV-1a hash of what the screen shows.
uint64_t screen_hash(const machine::display& screen);

bool frame_hashes_open(frame_hashes& f, const std::string& path);
// The next boundary's time: nothing is due before it.
int64_t frame_hashes_due_ns(const frame_hashes& f);
// At now_ns, the boundaries reached since the last call: the screen as it
// is now stands for the first of them.
void frame_hashes_look(frame_hashes& f, int64_t now_ns, const machine::display& screen);
// The run's end: the screen as the next boundary would present it, then the close.
bool frame_hashes_close(frame_hashes& f, const machine::display& screen);
