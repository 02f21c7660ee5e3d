// The window backend: the game in an SDL2 window, paced by the wall clock.
#pragma once

struct platform_options;

// Runs the game (game_main with word_count words) in a window until it ends;
// gives the process's exit status.
int window_run(const platform_options& options, int word_count);
