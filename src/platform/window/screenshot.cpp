// SPDX-License-Identifier: GPL-2.0-or-later
// F12: a PNG of the screen into the pictures directory, under a name that is new.
#include "platform/window/session.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/machine/text_lines.h"
#include "platform/output/snapshot.h"
#include "platform/program/options.h"
#include "platform/program/wall_clock.h"
#include "platform/window/user_dirs.h"

namespace {

// zambrelo-YYYY-MM-DD-HHMMSS.png, with -2, -3... when that name is taken:
// the file is created here, only if it did not exist, so nothing is ever
// written over. Gives the descriptor (-1 with errno) and the name.
int create_new(const std::string& dir, std::string& name) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "zambrelo-%Y-%m-%d-%H%M%S", &local);
    for (int n = 1; n < 1000; ++n) {
        name = std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "");
        int fd = open((dir + "/" + name + ".png").c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string absolute(const std::string& dir) {
    if (!dir.empty() && dir[0] == '/') return dir;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) return dir;
    return dir == "." ? here : std::string(here) + "/" + dir;
}

std::string game_time_text() {
    int clock = text_lines::game_clock();
    if (clock < 0) return "before the day";
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", clock / 60 % 24, clock % 60);
    return text;
}

}  // namespace

void take_screenshot(window_session& s, int64_t now_ns) {
    // The backend's wall clock, which the title's messages are timed by.
    const int64_t wall = wall_clock_ns();
    std::string dir = s.screenshot_dir.empty() ? pictures_directory() + "/zambrelo" : s.screenshot_dir;
    std::string error;
    if (!make_directories(absolute(dir), 0755, error)) {
        std::fprintf(stderr, "zambrelo: no screenshot: %s\n", error.c_str());
        show_message(s, "no screenshot: " + error, wall);
        return;
    }
    dir = absolute(dir);
    // A folder others may write in could hold their link under the next name.
    int folder = open_private_folder(dir, error);
    if (folder < 0) {
        std::fprintf(stderr, "zambrelo: no screenshot: %s\n", error.c_str());
        show_message(s, "no screenshot: " + error, wall);
        return;
    }
    close(folder);
    std::string name;
    int fd = create_new(dir, name);
    std::string file = dir + "/" + name + ".png";
    if (fd < 0) {
        error = file + ": " + std::strerror(errno);
        std::fprintf(stderr, "zambrelo: no screenshot: %s\n", error.c_str());
        show_message(s, "no screenshot: " + error, wall);
        return;
    }
    png_notes notes;
    if (s.screenshot_look) notes.look = s.display.look;
    // The window's picture already has the monitor's shape; the game's
    // 320x200 says in pHYs what its pixels are.
    std::vector<uint32_t> picture;
    if (s.screenshot_game)
        notes.four_by_three = true;
    else {
        display_picture(s.display, machine::screen_state(), notes.look,
                        s.screenshot_look && s.display.scanlines, picture, notes.picture_w, notes.picture_h);
        notes.picture = picture.data();
    }
    notes.texts = {{"Software", std::string("zambrelo ") + platform_version()},
                   {"Comment", "game time " + game_time_text()}};
    if (!write_screen_png_to(machine::screen_state(), fd, file, notes, error)) {
        std::remove(file.c_str());
        std::fprintf(stderr, "zambrelo: no screenshot: %s\n", error.c_str());
        show_message(s, "no screenshot: " + error, wall);
        return;
    }
    std::fprintf(stderr, "zambrelo: screenshot written to %s\n", file.c_str());
    show_message(s, "screenshot " + name + ".png", wall);
    for (key_recorder* r : session_recorders(s)) recorder_snap(*r, now_ns, name);
}
