// A stand-in for the window backend until it lands: says how to run headless.
#include "platform/window/window.h"

#include <cstdio>

int window_run(const platform_options& /*options*/, int /*word_count*/) {
    std::fprintf(stderr, "zambrelo: the window is not built yet; run with --headless (see --help)\n");
    return 1;
}
