// SPDX-License-Identifier: GPL-2.0-or-later
// The window backend's entry as a shared object: the program loads it to open a window.
#include <cstdio>

#include "platform/program/options.h"
#include "platform/program/window_module.h"
#include "platform/window/window.h"

extern "C" __attribute__((visibility("default"))) int zambrelo_window_main(int options_size,
                                                                           const platform_options* options,
                                                                           void (*game)(int word_count)) {
    // Another build's backend would read the options with another layout.
    if (options_size != static_cast<int>(sizeof(platform_options))) {
        std::fprintf(stderr,
                     "zambrelo: the window backend belongs to another build of the program; use --headless "
                     "to run without a window\n");
        return 1;
    }
    return window_run(*options, game);
}
