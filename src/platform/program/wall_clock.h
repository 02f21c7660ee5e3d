// SPDX-License-Identifier: GPL-2.0-or-later
// The one wall clock of the window: the host's monotonic clock in
// nanoseconds, which the pacing, the sound, the statistics and the title's
// messages all read, so that their times compare.
#pragma once
#include <time.h>

#include <cstdint>

inline int64_t wall_clock_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
