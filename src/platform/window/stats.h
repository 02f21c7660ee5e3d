// SPDX-License-Identifier: GPL-2.0-or-later
// --stats: timestamps of a windowed session (keys, frames, sound, pacing) and their summary.
#pragma once
#include <cstdint>
#include <string>

// Wall times are wall_clock_ns() (platform/program/wall_clock.h), the clock the pacing uses.

// Recording starts here (nothing is kept while off: the hooks cost a test).
void stats_start();
bool stats_on();

// A key entered the type-ahead buffer; event_wall_ns is when the system
// queued its event (earlier than now when it waited in the queue).
void stats_key_entered(int64_t event_wall_ns);
// The type-ahead buffer now holds `pending` keys, with the screen at change
// count `changes`: keys that left it were taken by the game.
void stats_keys_pending(int pending, uint64_t changes);
// A frame showing the screen at change count `changes` was presented; one
// display frame lasts frame_ns.
void stats_presented(uint64_t changes);
void stats_display(int64_t frame_ns);
// The sound device's buffer, and how far the sound trails the game.
void stats_audio(int buffer_samples, int rate, int64_t trail_ns);
// The reference clock against the wall clock, where the pacing looked: the
// times reached (for the rate over the run), and how far the reference time
// is ahead of the wall time mapped onto it (negative: behind).
void stats_paced(int64_t ref_ns, int64_t wall_ns, int64_t ahead_ns);

// The summary printed at exit: one "stats: name value" line per figure.
std::string stats_summary();
