// SPDX-License-Identifier: GPL-2.0-or-later
// Keeping the reference clock in step with the wall clock.
#pragma once
#include <cstdint>

// The reference time ref_origin_ns is due at wall time wall_origin_ns; from
// there one reference nanosecond is due each wall nanosecond.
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

// Gives up a lead: when the reference clock is ahead, the origin moves so
// that ref_ns is due at wall_ns; the reference clock keeps what it gained.
void pacing_give_up_lead(pacing& p, int64_t ref_ns, int64_t wall_ns);

// The reference time due at wall time w is w + pacing_offset(p).
int64_t pacing_offset(const pacing& p);
