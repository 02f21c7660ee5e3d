// SPDX-License-Identifier: GPL-2.0-or-later
// Reference time against wall time, with the jump over a stall.
#include "platform/program/pacing.h"

// Maps reference time to wall time through a pair of origins; once started, corrections move only
// the wall origin, so the reference clock is never altered.
void pacing_start(pacing& p, int64_t ref_ns, int64_t wall_ns) {
    p.ref_origin_ns = ref_ns;
    p.wall_origin_ns = wall_ns;
}

int64_t pacing_ahead(pacing& p, int64_t ref_ns, int64_t wall_ns) {
    int64_t ahead = (ref_ns - p.ref_origin_ns) - (wall_ns - p.wall_origin_ns);
    if (ahead < -pacing_max_backlog_ns) {
        // 250 ms behind, the wall origin moves 150 ms later, so asking again at the same times
        // gives -100 ms.
        p.wall_origin_ns += -pacing_max_backlog_ns - ahead;
        ahead = -pacing_max_backlog_ns;
    }
    return ahead;
}

void pacing_give_up_lead(pacing& p, int64_t ref_ns, int64_t wall_ns) {
    int64_t ahead = (ref_ns - p.ref_origin_ns) - (wall_ns - p.wall_origin_ns);
    if (ahead > 0) p.wall_origin_ns -= ahead;
}

int64_t pacing_offset(const pacing& p) { return p.ref_origin_ns - p.wall_origin_ns; }
