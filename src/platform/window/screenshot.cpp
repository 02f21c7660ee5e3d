// F12: a PNG of the screen into the current directory, under a name that is new.
#include "platform/window/session.h"

#include <cstdio>
#include <ctime>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/headless/snapshot.h"

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// zambrelo-YYYYMMDD-HHMMSS, with -2, -3... when taken within the same second.
std::string new_name() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "zambrelo-%Y%m%d-%H%M%S", &local);
    std::string name = stamp;
    for (int n = 2; exists(name + ".png") && n < 1000; ++n) name = std::string(stamp) + "-" + std::to_string(n);
    return name;
}

}  // namespace

void take_screenshot(window_session& s, int64_t now_ns) {
    std::string name = new_name();
    std::string file = name + ".png";
    char dir[PATH_MAX];
    std::string shown = getcwd(dir, sizeof dir) ? std::string(dir) + "/" + file : file;
    if (!write_screen_png(machine::screen_state(), file)) {
        std::fprintf(stderr, "zambrelo: screenshot %s could not be written\n", shown.c_str());
        return;
    }
    std::printf("zambrelo: screenshot written to %s\n", shown.c_str());
    std::fflush(stdout);
    if (s.recording) recorder_snap(s.recorder, now_ns, name);
}
