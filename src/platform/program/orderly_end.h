// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a run that the platform decides (the window closed, Ctrl-C, SIGTERM).
#pragma once
#include <functional>
#include <string>

// Does what the game's own exit does, since the platform cannot call the
// game: the power-on routine back on the tick (so the music stops), the
// speaker silenced (port 0x61 bits 0 and 1 cleared), text mode 2; then the
// run ends with exit code 0 (dos::exit_process). Meant for a backend's
// after_spend: the backend is not called meanwhile, except video_mode_set(2).
[[noreturn]] void end_run_orderly();

// Runs the game until its run ends; gives the run's exit code, or 1 with
// error set when the run stopped on an exception. The text window's line
// still being written is given to its listeners at the end.
int run_to_end(const std::function<void()>& run, std::string& error);
