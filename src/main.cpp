// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry: platform options, then the headless or the window backend.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/headless/headless_run.h"
#include "platform/program/options.h"
#include "platform/program/settings.h"
#include "platform/program/window_module.h"

int main(int argc, char** argv) {
    // A reader that goes away (a pipe to `head`, a FIFO) fails the one
    // output it read as a write error, never the whole program.
    std::signal(SIGPIPE, SIG_IGN);
    platform_options options;
    std::string error;
    std::vector<std::string> warnings;
    bool parsed = parse_options_with_settings(argc, argv, settings_path(), options, error, warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "zambrelo: %s\n", warning.c_str());
    if (!parsed) {
        std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(options_help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zambrelo %s (island %s)\n", platform_version(), platform_island_build());
        return 0;
    }
    if (options.print_settings) {
        std::fputs(settings_report(options).c_str(), stdout);
        return 0;
    }
    if (options.headless) return headless_run(options, game_main);
    return run_window_module(options, game_main);
}
