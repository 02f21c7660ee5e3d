// SPDX-License-Identifier: GPL-2.0-or-later
// The real window under Xvfb: keys typed with xdotool, the screen it shows, closing, recording.
#include <gtest/gtest.h>

#include <algorithm>

#include <png.h>

#include "platform/machine/display_look.h"
#include "platform/machine/machine.h"
#include "support/sound_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string build_dir = ZAMBRELO_BUILD_DIR;
const std::string source_dir = ZAMBRELO_SOURCE_DIR;

struct image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool read_png(const std::string& path, image& out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

struct area {
    int x, y, w, h;
};

// Compares the picture in `where` of a window's screenshot, back at 320x200
// (the centre of each CGA pixel's window pixels), with a snapshot, in the
// columns left of `columns`; "" when every pixel is the same, else where the
// first one differs and how many.
std::string differing_pixels(const image& window, const area& where, const image& snapshot,
                             int columns = 320) {
    int wrong = 0;
    std::string first;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < columns; ++x) {
            int wx = where.x + static_cast<int>((x + 0.5) * where.w / 320);
            int wy = where.y + static_cast<int>((y + 0.5) * where.h / 200);
            const uint8_t* a = &window.rgb[(wy * window.width + wx) * 3];
            const uint8_t* b = &snapshot.rgb[(y * 320 + x) * 3];
            if (std::memcmp(a, b, 3) != 0 && wrong++ == 0)
                first = "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    return wrong ? first + " differs, " + std::to_string(wrong) + " in all" : "";
}

// How many pixels of the area are not black.
int lit_pixels(const image& window, const area& where) {
    int lit = 0;
    for (int y = where.y; y < where.y + where.h; ++y)
        for (int x = where.x; x < where.x + where.w; ++x) {
            const uint8_t* p = &window.rgb[(y * window.width + x) * 3];
            lit += (p[0] | p[1] | p[2]) != 0;
        }
    return lit;
}

std::string read_text(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Starts argv with DISPLAY set, in dir, its output into dir/stdout and dir/stderr.
pid_t spawn(const std::vector<std::string>& args, const std::string& display, const std::string& dir) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("DISPLAY", display.c_str(), 1);
    // The player's files (settings, pictures, the last session) are the test's own.
    setenv("HOME", dir.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_STATE_HOME");
    int out = open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The exit status, or -1 (and the process killed) when it did not end in time.
int wait_exit(pid_t pid, double seconds) {
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

struct xvfb_server {
    pid_t pid = -1;
    std::string display;
    std::string why_not;
};
xvfb_server server;

void start_xvfb() {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        server.why_not = "Xvfb is not installed";
        return;
    }
    for (int n = 100 + getpid() % 400, tries = 0; tries < 20; ++n, ++tries) {
        std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (exists(lock) || exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
        std::string display = ":" + std::to_string(n);
        pid_t pid =
            spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, display, "/tmp");
        for (int waited = 0; waited < 100; ++waited) {
            usleep(50000);
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // lost the race for this number
            if (exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                std::system(("DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) ==
                    0) {
                server.pid = pid;
                server.display = display;
                return;
            }
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    server.why_not = "Xvfb could not start";
}

class window_real : public ::testing::Test {
protected:
    std::string dir;
    pid_t game = -1;

    static void SetUpTestSuite() { start_xvfb(); }
    static void TearDownTestSuite() {
        if (server.pid > 0) {
            kill(server.pid, SIGTERM);
            waitpid(server.pid, nullptr, 0);
        }
        server = xvfb_server{};
    }
    void SetUp() override {
        if (server.pid < 0) GTEST_SKIP() << server.why_not << ": the real window is not tested here";
        dir = "/tmp/zambrelo_window_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    }
    void TearDown() override {
        if (pad_lines) std::fclose(pad_lines);
        if (game > 0) wait_exit(game, 0);
        if (!dir.empty() && !::testing::Test::HasFailure()) std::system(("rm -rf '" + dir + "'").c_str());
    }

    // The game in its window; gives the window's id, "" when none appeared.
    std::string start(std::vector<std::string> args) {
        args.insert(args.begin(), {build_dir + "/zambrelo", "--mute", "--scale", "2"});
        game = spawn(args, server.display, dir);
        std::string id = run("timeout 10 xdotool search --sync --onlyvisible --pid " + std::to_string(game));
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        if (id.find('\n') != std::string::npos) id = id.substr(0, id.find('\n'));
        if (!id.empty()) run("xdotool windowfocus --sync " + id);
        return id;
    }
    static std::string run(const std::string& command) {
        std::string out;
        if (std::FILE* p = popen(("DISPLAY=" + server.display + " " + command).c_str(), "r")) {
            char buf[256];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
            pclose(p);
        }
        return out;
    }
    static void keys(const std::string& names) { run("xdotool key --delay 200 " + names); }

    // The game in its window with a virtual game controller attached, which
    // pad() drives (zambrelo_virtual_pad's lines); gives the window's id.
    std::FILE* pad_lines = nullptr;
    std::string start_with_pad(std::vector<std::string> args) {
        const std::string fifo = dir + "/pad";
        if (mkfifo(fifo.c_str(), 0600) != 0) return "";
        args.insert(args.begin(), {build_dir + "/zambrelo_virtual_pad", fifo, "--mute", "--scale", "2"});
        game = spawn(args, server.display, dir);
        // Open once the program reads it; a program that died first opens nothing, and a
        // line written after it died is an error, not the end of the tests.
        std::signal(SIGPIPE, SIG_IGN);
        for (int tries = 0; tries < 1000 && !pad_lines; ++tries) {
            int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                fcntl(fd, F_SETFL, 0);
                pad_lines = fdopen(fd, "w");
            } else {
                usleep(10000);
            }
        }
        std::string id = run("timeout 10 xdotool search --sync --onlyvisible --pid " + std::to_string(game));
        id = id.substr(0, id.find('\n'));
        if (!id.empty()) run("xdotool windowfocus --sync " + id);
        return id;
    }
    void pad(const std::string& line, double then = 0.15) {
        if (pad_lines) {
            std::fputs((line + "\n").c_str(), pad_lines);
            std::fflush(pad_lines);
        }
        pause(then);
    }
    // Past the credits and the prologue with the controller's A.
    void pass_title_and_prologue_with_the_pad() {
        pause(1);
        pad("tap a", 2.5);
        pad("tap a", 3);
    }
    std::string title(const std::string& id) { return run("xdotool getwindowname " + id); }
    // The walkthrough's keys up to `cut` (a place in its text) as the
    // session kept for --resume, so that the window goes on from there.
    void keep_walkthrough_until(const std::string& walkthrough, size_t cut) {
        const std::string version = run("'" + build_dir + "/zambrelo' --version");
        const size_t open = version.find(" (island "), close = version.rfind(')');
        ASSERT_NE(open, std::string::npos) << version;
        std::string session = "# kept\n# session: zambrelo " + version.substr(9, open - 9) + ", island " +
                              version.substr(open + 9, close - open - 9) + ", language fr, words 0\n";
        std::istringstream lines(walkthrough.substr(0, cut));
        for (std::string line; std::getline(lines, line);)
            if (line.compare(0, 5, "snap ") != 0 && line.compare(0, 1, "#") != 0) session += line + "\n";
        session += "wait 0.5\nend\n";
        std::system(("mkdir -p '" + dir + "/.local/state/zambrelo'").c_str());
        std::ofstream(dir + "/.local/state/zambrelo/last-session") << session;
    }
    // --resume: the window once it is live.
    std::string resume_with_pad(const std::vector<std::string>& more) {
        std::vector<std::string> args = {"--resume"};
        args.insert(args.end(), more.begin(), more.end());
        std::string id = start_with_pad(args);
        for (int i = 0; i < 600 && !id.empty() && title(id) != "Zambrelo\n"; ++i) pause(0.05);
        return id;
    }
    static void pause(double seconds) { usleep(static_cast<useconds_t>(seconds * 1e6)); }
    int headless(const std::string& script_text, const std::string& out) {
        std::string script = dir + "/script.txt";
        if (std::FILE* f = std::fopen(script.c_str(), "wb")) {
            std::fputs(script_text.c_str(), f);
            std::fclose(f);
        }
        return headless_script(script, out);
    }
    int headless_script(const std::string& script, const std::string& out) {
        pid_t pid = spawn({build_dir + "/zambrelo", "--headless", "--script", script, "--out", out}, "", dir);
        return wait_exit(pid, 60);
    }
    // A key ends the credits and then the prologue; the day has begun
    // when this returns.
    void pass_title_and_prologue() {
        pause(1);
        keys("space");
        pause(2.5);
        keys("space");
        pause(3);
    }
    int end_game(double seconds) {
        int status = wait_exit(game, seconds);
        game = -1;
        return status;
    }
};

TEST_F(window_real, shows_what_the_headless_run_shows_and_closes_with_exit_zero) {
    std::string id = start({});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    // Past the credits and the prologue, three steps east, one north from
    // the keypad (NumLock off), then the clock set on two minutes: a screen
    // that stays as it is, whatever the wall-clock times of the keys were.
    pass_title_and_prologue();
    keys("Right Right Right KP_Up");
    pause(0.5);
    keys("h");
    pause(0.5);
    keys("Right Right");
    pause(1);
    run("import -window " + id + " '" + dir + "/window.png'");
    ASSERT_EQ(headless("wait 1\nkey Space\nwait 2.5\nkey Space\nwait 3\nkey Right\nwait 0.2\nkey Right\n"
                       "wait 0.2\nkey Right\nwait 0.2\nkey Up\nwait 0.5\nkey h\nwait 0.5\nkey Right\n"
                       "wait 0.2\nkey Right\nwait 1\nsnap same\nend\n",
                       dir + "/headless"),
              0);

    image shown, expected;
    ASSERT_TRUE(read_png(dir + "/window.png", shown)) << "no screenshot of the window";
    ASSERT_TRUE(read_png(dir + "/headless/same.png", expected));
    ASSERT_EQ(shown.width, 640);  // --scale 2: 2 x 320x240
    ASSERT_EQ(shown.height, 480);
    ASSERT_EQ(expected.width, 320);
    EXPECT_EQ(differing_pixels(shown, {0, 0, 640, 480}, expected), "") << "see " << dir;

    // The window's close button (what a window manager sends).
    ASSERT_EQ(std::system(("DISPLAY=" + server.display + " python3 '" + source_dir +
                           "/tests/platform/window/close_window.py' " + id)
                              .c_str()),
              0);
    EXPECT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
}

TEST_F(window_real, a_recorded_session_replays_headless_to_the_same_screen) {
    std::string id = start({"--record", "session.txt", "--screenshot-dir", "."});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    // Steps, a background colour and the coordinates, typed fast so that
    // keys also arrive while the game is busy.
    run("xdotool key --delay 30 Right Down Down KP_Left e c Up");
    pause(0.7);
    keys("F12");
    pause(0.3);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");

    std::string said = read_text(dir + "/stderr");
    size_t at = said.find("screenshot written to " + dir + "/zambrelo-");
    ASSERT_NE(at, std::string::npos) << said;
    std::string name = said.substr(at + std::strlen("screenshot written to ") + dir.size() + 1);
    name = name.substr(0, name.find(".png"));
    std::string session = read_text(dir + "/session.txt");
    EXPECT_NE(session.find("snap " + name + "\n"), std::string::npos) << session;
    EXPECT_EQ(session.substr(session.size() - 4), "end\n");

    ASSERT_EQ(headless_script(dir + "/session.txt", dir + "/replay"), 0) << read_text(dir + "/stderr");
    // By default the picture as the window shows it, at its size there (2
    // times 320x240, square pixels: no pHYs), the same pixels as the replay's.
    image shown, replayed;
    ASSERT_TRUE(read_png(dir + "/" + name + ".png", shown));
    ASSERT_TRUE(read_png(dir + "/replay/" + name + ".png", replayed));
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 480);
    EXPECT_EQ(read_text(dir + "/" + name + ".png").find("pHYs"), std::string::npos);
    EXPECT_EQ(differing_pixels(shown, {0, 0, shown.width, shown.height}, replayed), "")
        << "the replay's snapshot differs from the window's screenshot; see " << dir;
}

// The window writes the transcript line by line, as its headless replay does.
TEST_F(window_real, writes_the_transcript_its_headless_replay_writes) {
    std::string id = start({"--record", "session.txt", "--transcript", "window.txt"});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    keys("f c");
    pause(0.5);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    const std::string shown = read_text(dir + "/window.txt");
    EXPECT_NE(shown.find("11:00 Il y a un embarcad\u00e8re.\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("11:00 Coordonn\u00e9es : 136 - 137\n"), std::string::npos) << shown;

    pid_t replay = spawn({build_dir + "/zambrelo", "--headless", "--script", dir + "/session.txt", "--out",
                          dir + "/replay", "--transcript", dir + "/replay.txt"},
                         "", dir);
    ASSERT_EQ(wait_exit(replay, 60), 0) << read_text(dir + "/stderr");
    EXPECT_EQ(read_text(dir + "/replay.txt"), shown);
}

// The reference time a recorded session covers: the sum of its waits.
double recorded_seconds(const std::string& session) {
    double total = 0;
    std::istringstream lines(session);
    std::string word;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        double seconds = 0;
        if (words >> word && word == "wait" && words >> seconds) total += seconds;
    }
    return total;
}

// Paused by the Pause key, by minimising (what a window manager sets on the
// window) or by the focus going elsewhere with --inactive pause: the title
// says so, the game's clock stands still, keys typed then are dropped, and
// the recording replays to the screen the window shows after.
TEST_F(window_real, pausing_stops_the_clock_and_the_session_replays_to_the_same_screen) {
    std::string id = start({"--record", "session.txt", "--inactive", "pause", "--screenshot-dir", ".",
                            "--screenshot-size", "game"});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    const auto started = std::chrono::steady_clock::now();
    pass_title_and_prologue();
    auto title = [&] { return run("xdotool getwindowname " + id); };
    EXPECT_EQ(title(), "Zambrelo\n");
    keys("Pause");
    pause(0.3);
    EXPECT_EQ(title(), "Zambrelo (pause)\n");
    keys("Right e");  // dropped: the game does not see them
    pause(1.5);
    keys("Pause");
    pause(0.3);
    EXPECT_EQ(title(), "Zambrelo\n");
    run("xprop -id " + id + " -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN");
    pause(0.3);
    EXPECT_EQ(title(), "Zambrelo (pause)\n");
    pause(1.5);
    run("xprop -id " + id + " -remove _NET_WM_STATE");
    pause(0.3);
    EXPECT_EQ(title(), "Zambrelo\n");
    const std::string root = run("xwininfo -root | awk '/Window id/{print $4}'");
    run("xdotool mousemove 0 0 windowfocus " + root);
    pause(0.3);
    EXPECT_EQ(title(), "Zambrelo (pause)\n");
    pause(1.5);
    run("xdotool windowfocus --sync " + id);
    pause(0.3);
    EXPECT_EQ(title(), "Zambrelo\n");
    keys("Down c");
    pause(0.5);
    keys("F12");
    pause(0.5);
    EXPECT_EQ(title().rfind("Zambrelo - screenshot zambrelo-", 0), 0u) << title();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");

    const std::string session = read_text(dir + "/session.txt");
    EXPECT_EQ(session.find("key Right\n"), std::string::npos) << session;
    EXPECT_EQ(session.find("key e\n"), std::string::npos) << session;
    EXPECT_NE(session.find("key Down\n"), std::string::npos) << session;
    // Three pauses of about two seconds each are missing from the game's
    // time (a loaded machine only makes them longer).
    const double played = recorded_seconds(session);
    EXPECT_LT(played, wall - 4.5) << session;

    std::string err = read_text(dir + "/stderr");
    size_t at = err.find("screenshot written to ");
    ASSERT_NE(at, std::string::npos) << err;
    std::string file = err.substr(at + std::strlen("screenshot written to "));
    file = file.substr(0, file.find('\n'));
    std::string name = file.substr(file.rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    EXPECT_NE(session.find("snap " + name + "\n"), std::string::npos) << session;
    ASSERT_EQ(headless_script(dir + "/session.txt", dir + "/replay"), 0) << read_text(dir + "/stderr");
    // The game's own 320x200, its pixels' shape (5 wide by 6 high) in pHYs.
    image shown, replayed;
    ASSERT_TRUE(read_png(file, shown)) << file;
    ASSERT_TRUE(read_png(dir + "/replay/" + name + ".png", replayed));
    EXPECT_EQ(shown.width, 320);
    EXPECT_EQ(shown.height, 200);
    EXPECT_NE(read_text(file).find(std::string("pHYs\0\0\0\x06\0\0\0\x05", 12)), std::string::npos);
    EXPECT_EQ(differing_pixels(shown, {0, 0, 320, 200}, replayed), "") << "see " << dir;
}

// Closed, then resumed: the window goes on from the last session, which is
// kept again with the keys of both, and replays to the screen shown after.
TEST_F(window_real, a_closed_session_resumes_and_is_kept_again_whole) {
    std::string id = start({});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    keys("Right Right e");
    pause(0.5);
    ASSERT_EQ(std::system(("DISPLAY=" + server.display + " python3 '" + source_dir +
                           "/tests/platform/window/close_window.py' " + id)
                              .c_str()),
              0);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    const std::string kept = dir + "/.local/state/zambrelo/last-session";
    const std::string first = read_text(kept);
    ASSERT_NE(first.find("\nkey e\n"), std::string::npos) << first;
    struct stat st;
    ASSERT_EQ(stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    id = start({"--resume", "--screenshot-dir", "."});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pause(1);
    EXPECT_EQ(run("xdotool getwindowname " + id), "Zambrelo\n");
    keys("c");
    pause(0.5);
    keys("F12");
    pause(0.3);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    const std::string again = read_text(kept);
    EXPECT_NE(again.find("\nkey e\n"), std::string::npos) << again;
    EXPECT_NE(again.find("\nkey c\n"), std::string::npos) << again;
    std::string err = read_text(dir + "/stderr");
    size_t at = err.find("screenshot written to ");
    ASSERT_NE(at, std::string::npos) << err;
    std::string file = err.substr(at + std::strlen("screenshot written to "));
    file = file.substr(0, file.find('\n'));
    std::string name = file.substr(file.rfind('/') + 1);
    name = name.substr(0, name.size() - 4);
    ASSERT_EQ(headless_script(kept, dir + "/replay"), 0) << read_text(dir + "/stderr");
    image shown, replayed;
    ASSERT_TRUE(read_png(file, shown)) << file;
    ASSERT_TRUE(read_png(dir + "/replay/" + name + ".png", replayed));
    EXPECT_EQ(differing_pixels(shown, {0, 0, shown.width, shown.height}, replayed), "") << "see " << dir;

    // Damaged: refused in one line, before any window.
    {
        std::ofstream cut(kept, std::ios::binary | std::ios::trunc);
        cut << again.substr(0, again.size() - 2);
    }
    game = spawn({build_dir + "/zambrelo", "--mute", "--resume"}, server.display, dir);
    EXPECT_EQ(end_game(10), 1);
    err = read_text(dir + "/stderr");
    EXPECT_NE(err.find("cannot be resumed: it is damaged"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
}

// A long session: the title shows the replay's progress, then the game's name once it is live.
TEST_F(window_real, a_resume_shows_its_progress_in_the_title_until_live) {
    std::string version = run("'" + build_dir + "/zambrelo' --version");
    const size_t open = version.find(" (island "), close = version.rfind(')');
    ASSERT_NE(open, std::string::npos) << version;
    std::string session = "# kept\n# session: zambrelo " + version.substr(9, open - 9) + ", island " +
                          version.substr(open + 9, close - open - 9) + ", language fr, words 0\n" +
                          "wait 1\nkey Space\nwait 2.5\nkey Space\n";
    for (int hour = 0; hour < 12; ++hour) session += "wait 3600\nkey Right\n";
    session += "wait 1\nend\n";
    std::system(("mkdir -p '" + dir + "/.local/state/zambrelo'").c_str());
    std::ofstream(dir + "/.local/state/zambrelo/last-session") << session;
    game = spawn({build_dir + "/zambrelo", "--mute", "--scale", "2", "--resume", "--no-keep-session"},
                 server.display, dir);
    std::string id;
    for (int i = 0; i < 200 && id.empty(); ++i) {
        id = run("xdotool search --pid " + std::to_string(game) + " 2>/dev/null | head -1");
        while (!id.empty() && id.back() == '\n') id.pop_back();
        if (id.empty()) pause(0.02);
    }
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    // The window may show its plain name for a moment before the replay's
    // first progress: the title counts as back only once progress was seen.
    std::string title, seen;
    for (int i = 0; i < 1500 && (seen.empty() || title != "Zambrelo\n"); ++i) {
        title = run("xdotool getwindowname " + id);
        if (title.find("reprise\u2026 [") != std::string::npos) seen = title;
        pause(0.01);
    }
    EXPECT_EQ(seen.rfind("Zambrelo - reprise\u2026 [", 0), 0u) << "no progress seen; last title " << title;
    EXPECT_EQ(title, "Zambrelo\n");
    kill(game, SIGTERM);
    EXPECT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
}

// The notebook piped to a reader that leaves at once: the window plays on,
// the transcript stops with one line, and the end says so by its status.
TEST_F(window_real, a_notebook_whose_reader_leaves_stops_alone_and_the_window_plays_on) {
    const std::string pipe_path = dir + "/notes.fifo";
    ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
    // Not inherited by the game: its own copy would keep a reader there.
    const int reader = open(pipe_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string id = start({"--transcript", pipe_path});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();  // the notebook open, its reader there
    close(reader);
    keys("f");  // a search writes its lines
    pause(1);
    EXPECT_EQ(run("xdotool getwindowname " + id), "Zambrelo\n") << "the window is gone";
    kill(game, SIGTERM);
    EXPECT_EQ(end_game(5), 1);
    EXPECT_EQ(read_text(dir + "/stderr"), "zambrelo: --transcript " + pipe_path +
                                              ": stopped (Broken pipe); the game goes on without it\n");
}

// Closed during "reprise...", the session being resumed is left as it was:
// what was replayed so far replaces nothing, and no file is left beside it.
TEST_F(window_real, a_window_closed_while_it_resumes_leaves_the_last_session_as_it_was) {
    std::string version = run("'" + build_dir + "/zambrelo' --version");
    const size_t open = version.find(" (island "), close = version.rfind(')');
    ASSERT_NE(open, std::string::npos) << version;
    std::string session = "# kept\n# session: zambrelo " + version.substr(9, open - 9) + ", island " +
                          version.substr(open + 9, close - open - 9) + ", language fr, words 0\n" +
                          "wait 1\nkey Space\nwait 2.5\nkey Space\n";
    for (int hour = 0; hour < 48; ++hour) session += "wait 3600\nkey Right\n";
    session += "wait 1\nend\n";
    const std::string folder = dir + "/.local/state/zambrelo";
    std::system(("mkdir -p '" + folder + "'").c_str());
    std::ofstream(folder + "/last-session") << session;
    game = spawn({build_dir + "/zambrelo", "--mute", "--scale", "2", "--resume"}, server.display, dir);
    std::string id, title;
    for (int i = 0; i < 200 && id.empty(); ++i) {
        id = run("xdotool search --pid " + std::to_string(game) + " 2>/dev/null | head -1");
        while (!id.empty() && id.back() == '\n') id.pop_back();
        if (id.empty()) pause(0.02);
    }
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    for (int i = 0; i < 500 && title.find("reprise\u2026 [") == std::string::npos; ++i) {
        title = run("xdotool getwindowname " + id);
        pause(0.01);
    }
    ASSERT_NE(title.find("reprise\u2026 ["), std::string::npos)
        << "the replay was over before it could be closed";
    ASSERT_EQ(std::system(("DISPLAY=" + server.display + " python3 '" + source_dir +
                           "/tests/platform/window/close_window.py' " + id)
                              .c_str()),
              0);
    ASSERT_EQ(end_game(10), 0) << read_text(dir + "/stderr");
    EXPECT_EQ(read_text(folder + "/last-session"), session);
    EXPECT_EQ(run("ls -A '" + folder + "'"), "last-session\n");
}

// Out of focus, by default, the game plays on unheard: the sound device
// gets silence while the focus is away, and the music again when it is back.
TEST_F(window_real, out_of_focus_the_music_goes_on_unheard) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir + "/sound.raw").c_str(), 1);
    game = spawn({build_dir + "/zambrelo", "--scale", "1"}, server.display, dir);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::string id = run("timeout 10 xdotool search --sync --onlyvisible --pid " + std::to_string(game));
    id = id.substr(0, id.find('\n'));
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    run("xdotool windowfocus --sync " + id);
    pass_title_and_prologue();  // the day's music plays
    const size_t before = read_text(dir + "/sound.raw").size();
    const std::string root = run("xwininfo -root | awk '/Window id/{print $4}'");
    run("xdotool mousemove 0 0 windowfocus " + root);
    pause(2);
    const size_t away = read_text(dir + "/sound.raw").size();
    run("xdotool windowfocus --sync " + id);
    pause(1.5);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    const std::string sound = read_text(dir + "/sound.raw");
    auto loudest = [&](size_t from, size_t to) {
        int most = 0;
        for (size_t at = from & ~size_t(1); at + 1 < to && at + 1 < sound.size(); at += 2) {
            int16_t v = int16_t(uint8_t(sound[at]) | uint8_t(sound[at + 1]) << 8);
            most = std::max(most, std::abs(int(v)));
        }
        return most;
    };
    // Half a second in, after the device's buffer played out, to half a second before the end.
    const size_t half_second = 48000 * 2 / 2;
    ASSERT_GT(away, before + 3 * half_second);
    EXPECT_GT(loudest(before - half_second, before), 0) << "no music before";
    EXPECT_EQ(loudest(before + half_second, away - half_second), 0) << "sound while out of focus";
    EXPECT_GT(loudest(away + half_second, sound.size()), 0) << "no music after";
}

// The notes of a sound: runs of periods (rising edge to rising edge) within
// 2.5 samples of the run's first, each as its mean period in samples and
// its number of periods; a silence between two notes is a run of its own.
struct heard_note {
    double period;
    int periods;
};

std::vector<heard_note> notes_of(const std::vector<int16_t>& x) {
    std::vector<heard_note> notes;
    double first = 0, sum = 0;
    for (double seconds : sound_test::rising_periods(sound_test::find_edges(x))) {
        const double p = seconds * sound_test::rate;
        if (notes.empty() || std::abs(p - first) > 2.5) {
            notes.push_back({p, 1});
            first = sum = p;
        } else {
            sum += p;
            notes.back().periods += 1;
            notes.back().period = sum / notes.back().periods;
        }
    }
    return notes;
}

// The window plays the music the headless run writes, note for note, from
// the first, each at its pitch and for its length: the demonstration's
// music on the disk driver (whose file begins again when the device wakes
// for the music after the credits' silence) against the headless run's
// audio.wav.
TEST_F(window_real, the_demonstrations_music_is_the_headless_runs_note_for_note) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir + "/sound.raw").c_str(), 1);
    game = spawn({build_dir + "/zambrelo", "--scale", "1", "--inactive", "run", "demo"}, server.display, dir);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    pause(15);  // the music begins 9.3 s in
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    pid_t headless_demo =
        spawn({build_dir + "/zambrelo", "--headless", "--out", dir + "/headless", "--until", "20", "demo"},
              "", dir);
    ASSERT_EQ(wait_exit(headless_demo, 60), 0) << read_text(dir + "/stderr");

    const std::string raw = read_text(dir + "/sound.raw");
    std::vector<int16_t> window_sound(raw.size() / 2);
    std::memcpy(window_sound.data(), raw.data(), window_sound.size() * 2);
    const std::vector<heard_note> shown = notes_of(window_sound);
    const std::vector<heard_note> written =
        notes_of(sound_test::read_wav(dir + "/headless/audio.wav").samples);
    ASSERT_GT(shown.size(), 20u) << "too little music from the window";
    ASSERT_GE(written.size(), shown.size());
    // All but the last, which the end cut short: each at its pitch, and as
    // long as written within 10 ms. The disk driver's clock is a thread
    // that sleeps a buffer's time, fast when the machine is quiet (each of
    // its buffers then doubles a sample where the wave is flattest, mostly
    // in the silences between the notes), slow when it is loaded, and the
    // sound follows the game's clock through its drift.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        const double length = shown[i].period * shown[i].periods;
        EXPECT_NEAR(length, written[i].period * written[i].periods, 480) << "note " << i;
        if (shown[i].period > 1000) continue;  // a silence between two notes
        EXPECT_NEAR(shown[i].period, written[i].period, 1.5 + (length / 1024 + 1) / shown[i].periods)
            << "note " << i;
    }
}

TEST_F(window_real, a_resized_window_keeps_the_aspect_with_black_borders) {
    std::string id = start({});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    // The credits stay as they are for about eleven seconds.
    run("xdotool windowmove --sync " + id + " 0 0 windowsize --sync " + id + " 1000 600");
    pause(1.5);
    run("import -window " + id + " '" + dir + "/window.png'");
    ASSERT_EQ(headless("wait 2\nsnap credits\nend\n", dir + "/headless"), 0);
    kill(game, SIGTERM);
    EXPECT_EQ(end_game(5), 0);

    image shown, expected;
    ASSERT_TRUE(read_png(dir + "/window.png", shown)) << "no screenshot of the window";
    ASSERT_TRUE(read_png(dir + "/headless/credits.png", expected));
    ASSERT_EQ(shown.width, 1000);
    ASSERT_EQ(shown.height, 600);
    // 800x600 in the middle: 2.5 window pixels a CGA pixel across, 3 down.
    EXPECT_EQ(lit_pixels(shown, {0, 0, 100, 600}), 0);
    EXPECT_EQ(lit_pixels(shown, {900, 0, 100, 600}), 0);
    EXPECT_GT(lit_pixels(shown, {100, 0, 800, 600}), 1000);
    EXPECT_EQ(differing_pixels(shown, {100, 0, 800, 600}, expected), "") << "see " << dir;
}

// Square pixels at twice their size, then whole multiples in a resized
// window: each CGA pixel a block of window pixels, black around; and the
// window carries its icon.
TEST_F(window_real, square_and_integer_pictures_show_every_pixel_whole) {
    std::string id = start({"--aspect", "square", "--scaling", "integer"});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    EXPECT_NE(run("xprop -id " + id + " _NET_WM_ICON | head -c 200").find("Icon (64 x 64)"),
              std::string::npos);
    pause(1.5);
    run("import -window " + id + " '" + dir + "/square.png'");
    run("xdotool windowmove --sync " + id + " 0 0 windowsize --sync " + id + " 1000 700");
    pause(1);
    run("import -window " + id + " '" + dir + "/integer.png'");
    ASSERT_EQ(headless("wait 2.5\nsnap credits\nend\n", dir + "/headless"), 0);
    kill(game, SIGTERM);
    EXPECT_EQ(end_game(5), 0);

    image square, integer, expected;
    ASSERT_TRUE(read_png(dir + "/square.png", square)) << "no screenshot of the window";
    ASSERT_TRUE(read_png(dir + "/integer.png", integer));
    ASSERT_TRUE(read_png(dir + "/headless/credits.png", expected));
    ASSERT_EQ(square.width, 640);  // --scale 2 of 320x200
    ASSERT_EQ(square.height, 400);
    EXPECT_EQ(differing_pixels(square, {0, 0, 640, 400}, expected), "") << "see " << dir;
    ASSERT_EQ(integer.width, 1000);
    ASSERT_EQ(integer.height, 700);
    // Three times: 960x600 in the middle.
    EXPECT_EQ(lit_pixels(integer, {0, 0, 20, 700}), 0);
    EXPECT_EQ(lit_pixels(integer, {0, 0, 1000, 50}), 0);
    EXPECT_EQ(lit_pixels(integer, {0, 650, 1000, 50}), 0);
    EXPECT_EQ(differing_pixels(integer, {20, 50, 960, 600}, expected), "") << "see " << dir;
}

TEST_F(window_real, a_killed_session_keeps_every_key_it_recorded) {
    std::string id = start({"--record", "session.txt"});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    keys("Right Down e");
    pause(0.5);
    kill(game, SIGKILL);
    end_game(5);
    std::string session = read_text(dir + "/session.txt");
    EXPECT_NE(session.find("key Right\n"), std::string::npos) << session;
    EXPECT_NE(session.find("key Down\n"), std::string::npos) << session;
    EXPECT_EQ(session.substr(session.size() - 6), "key e\n") << session;
}

TEST_F(window_real, a_game_that_refuses_to_start_leaves_an_earlier_recording_whole) {
    std::ofstream(dir + "/session.txt") << "an earlier session\n";
    std::system(("mkdir -p '" + dir + "/empty'").c_str());
    game = spawn({build_dir + "/zambrelo", "--mute", "--record", "session.txt", "--data", dir + "/empty"},
                 server.display, dir);
    EXPECT_EQ(end_game(10), 1) << read_text(dir + "/stderr");
    EXPECT_EQ(read_text(dir + "/session.txt"), "an earlier session\n");
    EXPECT_EQ(run("ls -A '" + dir + "' | grep -c session"), "1\n");
}

TEST_F(window_real, ctrl_c_sigterm_and_sighup_end_in_order) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::string id = start({});
        ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
        pause(0.5);
        kill(game, signal);
        EXPECT_EQ(end_game(5), 0) << "signal " << signal << ": " << read_text(dir + "/stderr");
    }
}

// A headless snapshot's memory shown under a look, as the window shows it:
// the play screen, background 0 and palette 0.
image under_look(const std::string& bin_path, const display_look::look& look) {
    machine::display d{};
    d.mode = 4;
    const std::string bytes = read_text(bin_path);
    std::memcpy(d.memory, bytes.data(), bytes.size() < sizeof d.memory ? bytes.size() : sizeof d.memory);
    image out;
    out.width = 320;
    out.height = 200;
    out.rgb.resize(320 * 200 * 3);
    uint32_t row[320];
    for (int y = 0; y < 200; ++y) {
        display_look::row_pixels(d, look, y, row);
        for (int x = 0; x < 320; ++x)
            for (int c = 0; c < 3; ++c)
                out.rgb[(y * 320 + x) * 3 + c] = static_cast<uint8_t>(row[x] >> (16 - 8 * c));
    }
    return out;
}

const char* const to_the_day_headless = "wait 1\nkey Space\nwait 2.5\nkey Space\nwait 3\nsnap day\nend\n";

struct look_case {
    const char* name;
    std::vector<std::string> options;
    display_look::look look;
};

void PrintTo(const look_case& c, std::ostream* out) { *out << c.name; }

class window_real_look : public window_real, public ::testing::WithParamInterface<look_case> {};

// The window shows the play screen in the look's colours, pixel for pixel
// at the centre of each CGA pixel; with scanlines, the last window row of
// each screen row is darker than its centre.
TEST_P(window_real_look, shows_the_play_screen_under_its_look) {
    std::vector<std::string> options = GetParam().options;
    options.insert(options.end(), {"--scale", "3"});
    std::string id = start(options);
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    run("import -window " + id + " '" + dir + "/window.png'");
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    ASSERT_EQ(headless(to_the_day_headless, dir + "/headless"), 0);

    image shown;
    ASSERT_TRUE(read_png(dir + "/window.png", shown)) << "no screenshot of the window";
    ASSERT_EQ(shown.width, 960);
    ASSERT_EQ(shown.height, 720);
    image expected = under_look(dir + "/headless/day.bin", GetParam().look);
    // The player's pixel blinks by the wall clock: taken as the window shows it.
    const int player = (62 * 320 + 136) * 3, shown_player = ((62 * 720 / 200 + 1) * 960 + 136 * 3 + 1) * 3;
    std::memcpy(&expected.rgb[player], &shown.rgb[shown_player], 3);
    EXPECT_EQ(differing_pixels(shown, {0, 0, 960, 720}, expected), "") << "see " << dir;

    const bool lines = std::find(options.begin(), options.end(), "--scanlines") != options.end();
    int darker = 0, lit = 0;
    for (int y = 0; y + 1 < 200; ++y) {
        // The window rows of screen row y run to its last, before row y + 1's first.
        const int centre = static_cast<int>((y + 0.5) * 720 / 200), last = ((y + 1) * 720 + 199) / 200 - 1;
        const int next = static_cast<int>((y + 1.5) * 720 / 200);
        for (int x = 0; x < 320; x += 7) {
            const int wx = static_cast<int>((x + 0.5) * 960 / 320);
            const uint8_t* c = &shown.rgb[(centre * 960 + wx) * 3];
            const uint8_t* l = &shown.rgb[(last * 960 + wx) * 3];
            // Where rows y and y + 1 are one lit colour, the line between them shows.
            if ((c[0] | c[1] | c[2]) == 0 || std::memcmp(c, &shown.rgb[(next * 960 + wx) * 3], 3) != 0)
                continue;
            ++lit;
            darker += l[0] + l[1] + l[2] < c[0] + c[1] + c[2];
        }
    }
    ASSERT_GT(lit, 1000);
    if (lines)
        EXPECT_EQ(darker, lit) << "every screen row ends on a darker line";
    else
        EXPECT_EQ(darker, 0) << "no line without --scanlines";
}

using look = display_look::look;
using monitor = display_look::monitor;
using colours = display_look::colours;

INSTANTIATE_TEST_SUITE_P(
    looks, window_real_look,
    ::testing::Values(
        look_case{"green_monitor", {"--monitor", "green"}, look{monitor::green, colours::cga}},
        look_case{"amber_monitor", {"--monitor", "amber"}, look{monitor::amber, colours::cga}},
        look_case{"white_monitor_with_scanlines",
                  {"--monitor", "white", "--scanlines"},
                  look{monitor::white, colours::cga}},
        look_case{"contrast_colours", {"--colours", "contrast"}, look{monitor::colour, colours::contrast}},
        look_case{"contrast_colours_with_scanlines",
                  {"--colours=contrast", "--scanlines"},
                  look{monitor::colour, colours::contrast}}),
    [](const ::testing::TestParamInfo<look_case>& info) { return std::string(info.param.name); });

// With every display and reading option on, the session's recording replays
// headless to the screen the window showed, and the replay with the same
// options writes what a replay without them writes; F12 keeps the look when
// asked to, and key E still changes the background under the contrast colours.
TEST_F(window_real, every_option_on_leaves_the_game_and_its_recording_as_they_were) {
    const std::vector<std::string> every = {"--monitor", "amber",       "--colours",
                                            "contrast",  "--scanlines", "--screenshot-look"};
    std::vector<std::string> options = {"--record", "session.txt",       "--screenshot-dir",
                                        ".",        "--screenshot-size", "game"};
    options.insert(options.end(), every.begin(), every.end());
#ifdef ZAMBRELO_SPEECH
    // SDL's dummy sound device takes the samples in real time, so the speech
    // is heard out and speak-wait holds the game while it is.
    options.insert(options.end(), {"--speak", "--speak-wait", "--speak-rate", "300"});
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#endif
    std::string id = start(options);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    // The voice's library leaves the program's locale alone: the title is
    // still one that window tools read.
    EXPECT_NE(run("xdotool search --name '^Zambrelo$'").find(id), std::string::npos);
    pass_title_and_prologue();
    run("xdotool key --delay 30 Right Down e f c");
    pause(1.5);
    keys("F12");
    pause(0.3);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");

    std::string said = read_text(dir + "/stderr");
    EXPECT_EQ(said.find("not available"), std::string::npos) << said;
    size_t at = said.find("screenshot written to " + dir + "/zambrelo-");
    ASSERT_NE(at, std::string::npos) << said;
    std::string name = said.substr(at + std::strlen("screenshot written to ") + dir.size() + 1);
    name = name.substr(0, name.find(".png"));

    ASSERT_EQ(headless_script(dir + "/session.txt", dir + "/plain"), 0) << read_text(dir + "/stderr");
    std::vector<std::string> replay = {build_dir + "/zambrelo", "--headless", "--script",
                                       dir + "/session.txt",    "--out",      dir + "/every"};
    replay.insert(replay.end(), every.begin(), every.end());
    ASSERT_EQ(wait_exit(spawn(replay, "", dir), 60), 0) << read_text(dir + "/stderr");
    for (const std::string& file :
         {std::string("trace.txt"), std::string("audio.wav"), name + ".png", name + ".bin", name + ".txt"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(read_text(dir + "/every/" + file) == read_text(dir + "/plain/" + file));
    }

    // The screenshot is the replay's screen under the window's look; the
    // background changed by E is the CGA's colour 1 under the contrast colours.
    image shot;
    ASSERT_TRUE(read_png(dir + "/" + name + ".png", shot));
    const std::string memory = read_text(dir + "/plain/" + name + ".bin");
    machine::display d{};
    d.mode = 4;
    d.background = 1;
    std::memcpy(d.memory, memory.data(), memory.size() < sizeof d.memory ? memory.size() : sizeof d.memory);
    const display_look::look amber_contrast{monitor::amber, colours::contrast};
    int wrong = 0;
    uint32_t row[320];
    for (int y = 0; y < 200; ++y) {
        display_look::row_pixels(d, amber_contrast, y, row);
        for (int x = 0; x < 320; ++x) {
            const uint8_t* p = &shot.rgb[(y * 320 + x) * 3];
            wrong += (uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) != row[x];
        }
    }
    EXPECT_EQ(wrong, 0) << "the screenshot is not the screen under the amber monitor and contrast colours";
}

// ---- keys at their own time -------------------------------------------------

// The keys of a recorded session: each one's reference time and name.
struct recorded_key {
    int64_t t_ns;
    std::string name;
    size_t at;  // where its line starts
};
std::vector<recorded_key> recorded_keys(const std::string& session) {
    std::vector<recorded_key> keys;
    int64_t t = 0;
    for (size_t at = 0, end; at < session.size(); at = end + 1) {
        end = session.find('\n', at);
        if (end == std::string::npos) end = session.size();
        const std::string line = session.substr(at, end - at);
        if (line.rfind("wait ", 0) == 0)
            t += static_cast<int64_t>(std::llround(std::stod(line.substr(5)) * 1e9));
        else if (line.rfind("key ", 0) == 0)
            keys.push_back({t, line.substr(4), at});
    }
    return keys;
}

// What the probe printed as "WORD T" lines, the times in order.
std::vector<int64_t> probe_times(const std::string& out, const std::string& word) {
    std::vector<int64_t> times;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(word + " ", 0) == 0) times.push_back(std::stoll(line.substr(word.size() + 1)));
    return times;
}

// The same sessions with the speaker silenced and with the music playing on
// a sound device (SDL's dummy one): the pacing may not depend on either.
struct sound_case {
    const char* name;
    bool music;
};

class window_real_paced : public window_real, public ::testing::WithParamInterface<sound_case> {
protected:
    std::string probe_path = build_dir + "/zambrelo_xprobe";

    void SetUp() override {
        window_real::SetUp();
        if (IsSkipped()) return;
        if (access(probe_path.c_str(), X_OK) != 0)
            GTEST_SKIP() << "zambrelo_xprobe was not built (libxtst-dev)";
        if (GetParam().music) setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        window_real::TearDown();
    }
    std::string start_paced(std::vector<std::string> args) {
        if (GetParam().music) args.insert(args.begin(), "--no-mute");
        return start(args);
    }
    // Keys sent by XTEST at their pace, the screen watched meanwhile: the
    // probe's "key-ns" and "change-ns" lines.
    // The rectangle watched is of the 320x200 screen: by default the
    // credits' first lines.
    static std::string probe(const std::string& keys, int count, int gap_ms, double seconds,
                             const std::string& rect = "16 52 143 67") {
        return run(build_dir + "/zambrelo_xprobe paced Zambrelo " + keys + " " + std::to_string(count) + " " +
                   std::to_string(gap_ms) + " " + std::to_string(seconds) + " " + rect);
    }
    std::string end_session() {
        kill(game, SIGTERM);
        EXPECT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
        return read_text(dir + "/session.txt");
    }
};

TEST_P(window_real_paced, keys_pressed_at_a_pace_during_a_testimony_are_recorded_at_that_pace) {
    ASSERT_FALSE(start_paced({"--record", "session.txt"}).empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    keys("r");
    pause(3);
    keys("i");  // the first testimony, typed out for a minute
    pause(1);
    // A key the testimony does not take, 50 times, 0.145 s apart.
    const std::vector<int64_t> sent = probe_times(probe("F1", 50, 145, 7.4), "key-ns");
    ASSERT_EQ(sent.size(), 50u);
    const std::vector<recorded_key> keys = recorded_keys(end_session());
    ASSERT_GE(keys.size(), 50u);
    const double ref_span = static_cast<double>(keys.back().t_ns - keys[keys.size() - 50].t_ns);
    const double wall_span = static_cast<double>(sent.back() - sent.front());
    EXPECT_NEAR(ref_span / wall_span, 1.0, 0.02)
        << "reference " << ref_span / 1e9 << " s for " << wall_span / 1e9 << " s of wall time";
}

TEST_P(window_real_paced, a_step_in_the_day_loop_shows_at_once_whenever_the_key_comes) {
    ASSERT_FALSE(start_paced({"--stats"}).empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    // Steps to and fro at a pace that lands each key at another point of
    // the empty polls between two blinks; the zoom panel shows each step.
    const std::string out = probe("Right,Left", 8, 370, 3.2, "24 107 39 116");
    const std::vector<int64_t> sent = probe_times(out, "key-ns");
    const std::vector<int64_t> changes = probe_times(out, "change-ns");
    ASSERT_EQ(sent.size(), 8u);
    for (size_t i = 0; i < sent.size(); ++i) {
        auto shown = std::find_if(changes.begin(), changes.end(), [&](int64_t t) { return t > sent[i]; });
        ASSERT_NE(shown, changes.end()) << "step " << i << " never shown";
        // The step's first bytes are drawn within a few milliseconds of
        // reference time after the key.
        EXPECT_LT((*shown - sent[i]) / 1e6, 30.0) << "step " << i;
    }
    kill(game, SIGTERM);
    EXPECT_EQ(end_game(5), 0);
    // Each step's answer is presented as it is drawn, a few pictures, not
    // one for each byte: the whole session, its blinks and its steps, comes
    // to about 10 presents a second, a picture per byte drawn to 45.
    const std::string stats = read_text(dir + "/stderr");
    const size_t at = stats.find("stats: presents ");
    ASSERT_NE(at, std::string::npos) << stats;
    const long presents = std::stol(stats.substr(at + 16));
    const double seconds = (sent.back() - sent.front()) / 1e9 + 12;  // the title, the prologue and the day
    EXPECT_LT(presents / seconds, 25.0) << presents << " presents in " << seconds << " s";
}

TEST_P(window_real_paced, the_travel_menu_throws_away_a_key_as_the_headless_run_does) {
    ASSERT_FALSE(start_paced({"--record", "session.txt"}).empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue();
    keys("space");
    pause(1);
    // A second Down 0.23 s after the first, while the menu waits its 0.3
    // to 0.4 s and then throws away what came.
    ASSERT_EQ(probe_times(probe("Down", 2, 230, 0.4), "key-ns").size(), 2u);
    pause(1);
    keys("space");
    pause(0.5);
    std::string session = end_session();
    const std::vector<recorded_key> keys = recorded_keys(session);
    ASSERT_GE(keys.size(), 4u);
    const recorded_key& menu = keys[keys.size() - 4];
    const recorded_key& down = keys[keys.size() - 3];
    const recorded_key& chosen = keys.back();
    EXPECT_NEAR((keys[keys.size() - 2].t_ns - down.t_ns) / 1e9, 0.23, 0.0167);

    // The window's keys as they were recorded, and the same keys at their
    // intended times, each to a snapshot of the menu's outcome.
    const std::string tail = "snap outcome\nend\n";
    ASSERT_EQ(session.substr(session.size() - 4), "end\n");
    std::ofstream(dir + "/replay.txt") << session.substr(0, session.size() - 4) << tail;
    std::string intended = session.substr(0, menu.at);
    intended += "key " + menu.name + "\nwait 1\nkey " + down.name + "\nwait 0.23\nkey " + down.name +
                "\nwait 1\nkey " + chosen.name + "\nwait 0.5\n" + tail;
    std::ofstream(dir + "/intended.txt") << intended;
    ASSERT_EQ(headless_script(dir + "/replay.txt", dir + "/replay"), 0);
    ASSERT_EQ(headless_script(dir + "/intended.txt", dir + "/intended"), 0);
    const std::string outcome = read_text(dir + "/intended/outcome.txt");
    EXPECT_NE(outcome.find("pied sur la route"), std::string::npos) << outcome;
    EXPECT_EQ(read_text(dir + "/replay/outcome.txt"), outcome);
}

TEST_P(window_real_paced, keys_without_meaning_leave_the_credits_as_long_as_the_headless_run_gives_them) {
    ASSERT_FALSE(start_paced({"--record", "session.txt"}).empty()) << read_text(dir + "/stderr");
    pause(1);
    // F1 means nothing there: the credits wait on, 8 presses 0.526 s apart.
    const std::string out = probe("F1", 8, 526, 11.5);
    const std::vector<int64_t> sent = probe_times(out, "key-ns");
    ASSERT_EQ(sent.size(), 8u);
    std::vector<int64_t> changes;
    for (int64_t t : probe_times(out, "change-ns"))
        if (t > sent.back()) changes.push_back(t);
    ASSERT_FALSE(changes.empty()) << "the credits never ended";
    const std::string session = end_session();
    const std::vector<recorded_key> keys = recorded_keys(session);
    ASSERT_GE(keys.size(), 8u);
    ASSERT_EQ(headless_script(dir + "/session.txt", dir + "/replay"), 0);
    // The credits end where the graphics mode is set again for the prologue.
    std::istringstream trace(read_text(dir + "/replay/trace.txt"));
    int64_t ended_ns = -1;
    int modes = 0;
    for (std::string line; std::getline(trace, line);)
        if (line.find(" video-mode 4") != std::string::npos && ++modes == 2) {
            ended_ns = static_cast<int64_t>(std::llround(std::stod(line) * 1e6));
            break;
        }
    ASSERT_GT(ended_ns, 0);
    const double headless_s = (ended_ns - keys[0].t_ns) / 1e9;
    const double window_s = (changes.front() - sent.front()) / 1e9;
    EXPECT_NEAR(window_s, headless_s, 0.0167) << "from the first key to the credits' end";
}

INSTANTIATE_TEST_SUITE_P(sound, window_real_paced,
                         ::testing::Values(sound_case{"muted", false},
                                           sound_case{"music_on_a_dummy_device", true}),
                         [](const ::testing::TestParamInfo<sound_case>& info) {
                             return std::string(info.param.name);
                         });

// The name of the screenshot F12 wrote, as standard error gives it, without ".png".
std::string screenshot_named(const std::string& dir) {
    const std::string said = read_text(dir + "/stderr");
    const size_t at = said.find("screenshot written to " + dir + "/zambrelo-");
    if (at == std::string::npos) return "";
    std::string name = said.substr(at + std::strlen("screenshot written to ") + dir.size() + 1);
    return name.substr(0, name.find(".png"));
}

// The keys of a recorded session, in order, by their names.
std::string recorded_key_names(const std::string& session) {
    std::string list;
    for (const recorded_key& k : recorded_keys(session)) list += (list.empty() ? "" : " ") + k.name;
    return list;
}

// The opening of the walkthrough (look, search, four steps south-east and
// three south-west, the travel menu) played with the controller alone:
// what the game read are the keyboard's keys, the session replays headless
// to the screen the window showed, and its texts are those of a headless
// run of the same keys.
TEST_F(window_real, the_walkthroughs_opening_played_by_the_controller_alone_is_the_headless_runs) {
    std::string id =
        start_with_pad({"--record", "session.txt", "--screenshot-dir", ".", "--transcript", "window.txt"});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue_with_the_pad();
    EXPECT_EQ(title(id).rfind("Zambrelo - controller: A Space, B Escape, X f, Y i", 0), 0u) << title(id);
    pad("tap b", 0.5);
    pad("tap x", 2.5);
    for (int i = 0; i < 4; ++i) {
        pad("press dpdown", 0.01);
        pad("press dpright", 0.1);
        pad("release dpdown", 0.01);
        pad("release dpright", 0.15);
    }
    for (int i = 0; i < 3; ++i) {
        pad("stick -23000 23000", 0.1);
        pad("stick 0 0", 0.15);
    }
    pad("tap a", 0.8);
    pad("tap dpdown", 0.8);
    pad("tap a", 0.8);
    keys("F12");
    pause(0.3);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");

    const std::string session = read_text(dir + "/session.txt");
    const std::string name = screenshot_named(dir);
    ASSERT_FALSE(name.empty()) << read_text(dir + "/stderr");
    EXPECT_EQ(recorded_key_names(session),
              "Space Space Esc f PgDn PgDn PgDn PgDn End End End Space Down Space")
        << session;
    ASSERT_EQ(headless_script(dir + "/session.txt", dir + "/replay"), 0) << read_text(dir + "/stderr");
    image shown, replayed;
    ASSERT_TRUE(read_png(dir + "/" + name + ".png", shown));
    ASSERT_TRUE(read_png(dir + "/replay/" + name + ".png", replayed));
    EXPECT_EQ(differing_pixels(shown, {0, 0, shown.width, shown.height}, replayed), "") << "see " << dir;

    // The walkthrough's keys (0 past the credits and the prologue, R, F, the
    // keypad's digits, Enter) at its own times.
    std::ofstream(dir + "/script.txt")
        << "wait 1\nkey 0\nwait 3\nkey 0\nwait 3\nkey R\nwait 0.5\nkey F\nwait 2.5\n"
           "key 3\nwait 0.2\nkey 3\nwait 0.2\nkey 3\nwait 0.2\nkey 3\nwait 0.2\n"
           "key 1\nwait 0.2\nkey 1\nwait 0.2\nkey 1\nwait 0.2\n"
           "key Enter\nwait 0.8\nkey Down\nwait 0.8\nkey Enter\nwait 0.8\nend\n";
    pid_t walkthrough = spawn({build_dir + "/zambrelo", "--headless", "--script", dir + "/script.txt",
                               "--out", dir + "/walkthrough", "--transcript", dir + "/walkthrough.txt"},
                              "", dir);
    ASSERT_EQ(wait_exit(walkthrough, 60), 0);
    const std::string texts = read_text(dir + "/window.txt");
    EXPECT_NE(texts.find("Il y a un embarcad\u00e8re."), std::string::npos) << texts;
    EXPECT_EQ(texts, read_text(dir + "/walkthrough.txt"));
}

// "Entrez le code :" at the scanner, where the walkthrough leaves the
// resumed session: the code typed with the letter picker alone opens it.
TEST_F(window_real, a_code_typed_with_the_letter_picker_is_read_by_the_game) {
    const std::string walkthrough = read_text(source_dir + "/content/roziz/walkthrough.script");
    const size_t scanner = walkthrough.find("snap w03_scanner");
    ASSERT_NE(scanner, std::string::npos);
    const size_t act = walkthrough.rfind("\nkey A\n", scanner);
    ASSERT_NE(act, std::string::npos);
    keep_walkthrough_until(walkthrough, act + 1);

    std::string id = resume_with_pad({"--record", "session.txt", "--transcript", "window.txt"});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    ASSERT_EQ(title(id), "Zambrelo\n");
    pad("tap rightshoulder", 0.8);  // act: the prompt, and the picker for its line
    EXPECT_EQ(title(id).rfind("Zambrelo - letters: Up/Down choose", 0), 0u) << title(id);
    pad("tap dpright");  // the digits, from 0
    pad("tap dpdown");
    pad("tap a");
    for (int i = 0; i < 6; ++i) pad("tap dpdown");
    pad("tap a");
    pad("tap dpdown");
    pad("tap a");
    pad("tap dpdown");
    pad("tap a");
    pad("tap start", 1.5);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    const std::string texts = read_text(dir + "/window.txt");
    EXPECT_NE(texts.find("Entrez le code : 1789\n"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Un scanner r\u00e8gl\u00e9 sur 87.4 Mhz"), std::string::npos) << texts;
    // The resumed session's keys come first in the recording.
    const std::string typed = recorded_key_names(read_text(dir + "/session.txt"));
    const std::string code = " a 1 7 8 9 Enter";
    EXPECT_EQ(typed.substr(typed.size() < code.size() ? 0 : typed.size() - code.size()), code) << typed;
}

// The evening in the boat, where the walkthrough leaves the resumed
// session: the controller alone opens the questionnaire (its O with the
// picker of one key), answers the first question right and the others
// with nothing, and leaves it after its closing text.
TEST_F(window_real, the_questionnaire_is_answered_to_its_end_with_the_controller_alone) {
    const std::string walkthrough = read_text(source_dir + "/content/roziz/walkthrough.script");
    const size_t evening = walkthrough.find("snap w16_evening\nkey O\n");
    ASSERT_NE(evening, std::string::npos);
    keep_walkthrough_until(walkthrough, evening);
    std::string id = resume_with_pad({"--record", "session.txt", "--transcript", "window.txt"});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    ASSERT_EQ(title(id), "Zambrelo\n");
    pad("axis lefttrigger 32767");
    pad("tap leftshoulder");
    pad("axis lefttrigger -32768");  // a trigger at rest, as SDL maps the whole axis
    auto taps = [&](const char* button, int n) {
        for (int i = 0; i < n; ++i) pad(std::string("tap ") + button, 0.12);
    };
    taps("dpdown", 14);  // A to O
    pad("tap a");
    // The instructions, then the first question and the picker for its line.
    for (int i = 0; i < 200 && title(id).find("Start ends the line") == std::string::npos; ++i) pause(0.05);
    ASSERT_NE(title(id).find("Start ends the line"), std::string::npos) << title(id);
    // 9H50: the digits' 9, the capitals' H, the digits' 5 and 0.
    taps("dpright", 1);
    taps("dpdown", 9);
    pad("tap a");
    taps("dpleft", 1);
    taps("dpdown", 7);
    pad("tap a");
    taps("dpright", 1);
    taps("dpdown", 5);
    pad("tap a");
    taps("dpup", 5);
    pad("tap a");
    for (int question = 0; question < 22; ++question) pad("tap start", 0.4);
    // The closing text's key, once the picker has waited in vain for another line.
    pause(1.2);
    pad("tap a", 1);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");

    const std::string texts = read_text(dir + "/window.txt");
    auto count = [&](const std::string& what) {
        int n = 0;
        for (size_t at = texts.find(what); at != std::string::npos; at = texts.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_NE(texts.find("PROGRAMME DE TEST"), std::string::npos) << texts;
    EXPECT_NE(texts.find("mort ? 9H50\n"), std::string::npos) << texts;
    EXPECT_EQ(count("REPONSE VRAIE"), 1) << texts;
    EXPECT_EQ(count("REPONSE FAUSSE"), 21) << texts;
    EXPECT_NE(texts.find("Pour relancer le test tapez T, sinon"), std::string::npos) << texts;
    const std::string typed = recorded_key_names(read_text(dir + "/session.txt"));
    std::string answers = " O 9 H 5 0";
    for (int question = 0; question < 22; ++question) answers += " Enter";
    answers += " Space";
    EXPECT_EQ(typed.substr(typed.size() < answers.size() ? 0 : typed.size() - answers.size()), answers)
        << typed;
}

// Taken away and attached again while playing, the controller plays on,
// and the keyboard with it; the session replays to the same screen.
TEST_F(window_real, a_controller_removed_and_attached_again_keeps_playing) {
    std::string id = start_with_pad({"--record", "session.txt", "--screenshot-dir", "."});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue_with_the_pad();
    pad("tap dpright", 0.3);
    pad("detach", 0.5);
    EXPECT_EQ(title(id), "Zambrelo - controller removed\n");
    keys("Down");
    pad("attach", 0.5);
    EXPECT_EQ(title(id), "Zambrelo - controller Zambrelo test pad plays\n");
    pad("tap dpright", 0.3);
    pad("tap x", 1.5);
    keys("F12");
    pause(0.3);
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    const std::string session = read_text(dir + "/session.txt");
    EXPECT_EQ(recorded_key_names(session), "Space Space Right Down Right f") << session;
    const std::string name = screenshot_named(dir);
    ASSERT_FALSE(name.empty()) << read_text(dir + "/stderr");
    ASSERT_EQ(headless_script(dir + "/session.txt", dir + "/replay"), 0) << read_text(dir + "/stderr");
    image shown, replayed;
    ASSERT_TRUE(read_png(dir + "/" + name + ".png", shown));
    ASSERT_TRUE(read_png(dir + "/replay/" + name + ".png", replayed));
    EXPECT_EQ(differing_pixels(shown, {0, 0, shown.width, shown.height}, replayed), "") << "see " << dir;
}

// The letter picker is drawn over the window's picture, beside the screen
// the game drew: video memory (F12, the replay) is the game's alone, and
// the window shows the game's screen again once the picker is closed.
TEST_F(window_real, the_letter_picker_leaves_the_games_video_memory_untouched) {
    std::string id = start_with_pad({"--record", "session.txt", "--screenshot-dir", "."});
    ASSERT_FALSE(id.empty()) << read_text(dir + "/stderr");
    pass_title_and_prologue_with_the_pad();
    pad("axis lefttrigger 32767");
    pad("tap leftshoulder");
    pad("axis lefttrigger -32768");  // a trigger at rest, as SDL maps the whole axis
    pad("tap dpdown");
    pad("tap dpdown", 0.5);
    EXPECT_EQ(title(id).rfind("Zambrelo - letters:", 0), 0u) << title(id);
    run("import -window " + id + " '" + dir + "/with.png'");
    keys("F12");
    pause(0.3);
    pad("tap b", 0.5);
    run("import -window " + id + " '" + dir + "/without.png'");
    kill(game, SIGTERM);
    ASSERT_EQ(end_game(5), 0) << read_text(dir + "/stderr");
    EXPECT_EQ(recorded_key_names(read_text(dir + "/session.txt")), "Space Space");

    const std::string name = screenshot_named(dir);
    ASSERT_FALSE(name.empty()) << read_text(dir + "/stderr");
    ASSERT_EQ(headless_script(dir + "/session.txt", dir + "/replay"), 0) << read_text(dir + "/stderr");
    image shot, replayed, with, without;
    ASSERT_TRUE(read_png(dir + "/" + name + ".png", shot));
    ASSERT_TRUE(read_png(dir + "/replay/" + name + ".png", replayed));
    ASSERT_TRUE(read_png(dir + "/with.png", with));
    ASSERT_TRUE(read_png(dir + "/without.png", without));
    EXPECT_EQ(differing_pixels(shot, {0, 0, shot.width, shot.height}, replayed), "") << "see " << dir;
    // The window: the picker over the right edge (24x144 at --scale 2), the
    // game's screen everywhere else; the player's pixel blinks by the wall clock.
    ASSERT_EQ(with.width, 640);
    ASSERT_EQ(with.height, 480);
    const int player = (62 * 320 + 136) * 3;
    image expected = replayed;
    auto take_player = [&](const image& window) {
        std::memcpy(&expected.rgb[player], &window.rgb[((62 * 480 / 200 + 1) * 640 + 136 * 2 + 1) * 3], 3);
    };
    take_player(without);
    EXPECT_EQ(differing_pixels(without, {0, 0, 640, 480}, expected), "") << "see " << dir;
    take_player(with);
    EXPECT_EQ(differing_pixels(with, {0, 0, 640, 480}, expected, 308), "") << "see " << dir;
    EXPECT_NE(differing_pixels(with, {0, 0, 640, 480}, expected), "") << "no picker in the window";
}

TEST(window_no_display, one_line_that_suggests_headless) {
    std::string dir = "/tmp/zambrelo_nodisplay_" + std::to_string(getpid());
    std::system(("mkdir -p '" + dir + "'").c_str());
    pid_t pid = spawn({build_dir + "/zambrelo", "--mute"}, ":9999", dir);
    EXPECT_EQ(wait_exit(pid, 20), 1);
    std::string err = read_text(dir + "/stderr");
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
