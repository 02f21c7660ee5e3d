// SPDX-License-Identifier: GPL-2.0-or-later
// Reference time against wall time, with the jump over a stall.
#include "platform/program/pacing.h"

// Pins a reference time to a wall time; the functions below measure and convert from that pair of
// origins, and only a long stall shifts it between starts.
void pacing_start(pacing& p, int64_t ref_ns, int64_t wall_ns) {
    p.ref_origin_ns = ref_ns;
    p.wall_origin_ns = wall_ns;
}

int64_t pacing_gap(const pacing& p, int64_t ref_ns, int64_t wall_ns) {
    return (ref_ns - p.ref_origin_ns) - (wall_ns - p.wall_origin_ns);
}

int64_t pacing_ahead(pacing& p, int64_t ref_ns, int64_t wall_ns) {
    int64_t ahead = pacing_gap(p, ref_ns, wall_ns);
    if (ahead < -pacing_max_backlog_ns) {
        // Trailing by 250 ms, the wall origin moves 150 ms later, which leaves the gap at exactly
        // -100 ms.
        p.wall_origin_ns += -pacing_max_backlog_ns - ahead;
        ahead = -pacing_max_backlog_ns;
    }
    return ahead;
}

int64_t pacing_offset(const pacing& p) { return p.ref_origin_ns - p.wall_origin_ns; }

int64_t pacing_key_time(const pacing& p, int64_t now_ns, int64_t wall_ns, int64_t after_ns) {
    int64_t t = wall_ns + pacing_offset(p);
    if (t < now_ns) t = now_ns;
    return t < after_ns ? after_ns : t;
}
