// SPDX-License-Identifier: GPL-2.0-or-later
// Keeping the reference clock in step with the wall clock.
#pragma once
#include <cstdint>

// The reference time ref_origin_ns is due at wall time wall_origin_ns; from
// there one reference nanosecond is due each wall nanosecond. The origin
// moves only after a stall (pacing_ahead) or a pause (pacing_start), never
// to make room for a key: the reference clock stays with the wall clock.
struct pacing {
    int64_t ref_origin_ns;
    int64_t wall_origin_ns;
};

// After a stall the reference clock may trail the wall clock by this much
// at most: what is further behind is skipped, not replayed at full speed.
constexpr int64_t pacing_max_backlog_ns = 100000000;

void pacing_start(pacing& p, int64_t ref_ns, int64_t wall_ns);

// How far the reference clock is ahead of the wall clock (negative when
// behind). When it trails by more than the backlog, the origin moves so
// that it trails by exactly the backlog.
int64_t pacing_ahead(pacing& p, int64_t ref_ns, int64_t wall_ns);

// The same without the stall's jump: while the game spends polls it knows
// to be empty, trailing the wall clock is its sleep, not a stall.
int64_t pacing_gap(const pacing& p, int64_t ref_ns, int64_t wall_ns);

// The reference time due at wall time w is w + pacing_offset(p).
int64_t pacing_offset(const pacing& p);

// The reference time a key seen at wall time wall_ns enters the type-ahead
// buffer at: its own, as the keyboard's interrupt would have put it there;
// now_ns when the game is already past it (it ran ahead, at most a frame);
// never before after_ns, the time of the key seen before it.
int64_t pacing_key_time(const pacing& p, int64_t now_ns, int64_t wall_ns, int64_t after_ns);
