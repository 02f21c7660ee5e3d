// SPDX-License-Identifier: GPL-2.0-or-later
// The window backend loaded on demand, so that a headless run loads no display or sound library.
#pragma once
#include <string>
#include <vector>

struct platform_options;

// The name of the window backend's entry, and what it is.
#define ZAMBRELO_WINDOW_ENTRY "zambrelo_window_main"
using window_entry = int (*)(int options_size, const platform_options* options, void (*game)(int word_count));

// Where the window backend is looked for, in order, for the program in
// exe_dir: beside it (a build tree), then where the install puts it.
std::vector<std::string> window_module_paths(const std::string& exe_dir);

// Loads the window backend from the first of window_module_paths that holds
// one and runs the game in it (as window_run does); 1 with one line on
// standard error when it cannot be loaded.
int run_window_module(const platform_options& options, void (*game)(int word_count));
