// SPDX-License-Identifier: GPL-2.0-or-later
// The headless backend: the game on reference time, driven by a script.
#pragma once

#include "platform/program/options.h"

// Runs game (game_main with the number of the game's words) headless as the
// options say: keys and snapshots from --script, outputs into --out. Gives
// the process's exit status: the game's exit code, 0 at the script's end or
// at --until, 2 for a bad script or option, 1 when an output cannot be written.
int headless_run(const platform_options& options, void (*game)(int word_count));
