// The program's entry: platform options, then the headless or the window backend.
#include <cstdio>
#include <string>

#include "frame/program.h"
#include "platform/headless_run.h"
#include "platform/options.h"
#include "platform/window/window.h"

// Parses the command line and ends early on a bad option (message on stderr, status 2) or when
// help or the version is asked for; otherwise the chosen backend runs game_main and its result
// becomes the exit status.
int main(int argc, char** argv) {
    platform_options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(options_help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zambrelo %s\n", platform_version());
        return 0;
    }
    if (options.headless) return headless_run(options, game_main);
    return window_run(options, game_main);
}
