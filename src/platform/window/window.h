// SPDX-License-Identifier: GPL-2.0-or-later
// The window backend: the game in an SDL2 window, paced by the wall clock.
#pragma once

struct platform_options;

// Runs game (game_main with the number of the game's words) in a window
// until it ends; gives the process's exit status: the game's exit code, 0
// when the window was closed or the process was told to stop, 1 when there
// is no display or --record could not be written, 2 for a bad option.
int window_run(const platform_options& options, void (*game)(int word_count));
