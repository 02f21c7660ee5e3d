// SPDX-License-Identifier: GPL-2.0-or-later
// What the tests of the installed game and of its package share: running a
// command, scratch directories, and a headless run of an installed program.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/shell.h"

namespace install_support {

namespace fs = std::filesystem;

// Runs a shell command; its exit status, and its stdout and stderr together.
inline int run(const std::string& command, std::string* output = nullptr) {
    if (output) output->clear();
    return run_shell(command, output);
}

inline bool have_tool(const std::string& name) { return run("command -v " + name + " >/dev/null") == 0; }

inline std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Where the installed program and its islands are, under a prefix.
inline fs::path installed_program(const fs::path& prefix) {
    return prefix / ZAMBRELO_INSTALL_BINDIR / "zambrelo";
}
inline fs::path installed_island(const fs::path& prefix, const char* name = "roziz") {
    return prefix / ZAMBRELO_INSTALL_GAMEDATADIR / name;
}

// Runs program headless for two seconds of game time from an empty directory,
// with its options (such as --language en); its exit status and trace.
inline int run_headless_from_elsewhere(const fs::path& program, std::string& trace, std::string& log,
                                       const std::string& options = "") {
    const scratch_dir elsewhere{"elsewhere"};
    int status = run("cd " + quoted(elsewhere.path) + " && " + quoted(program) +
                         " --headless --until 2 --out . " + options,
                     &log);
    trace = read_file(elsewhere.path / "trace.txt");
    return status;
}

// The program opens the game data and the score of the island at island, not
// those of the build tree (which is still there): with the score taken from
// island, the trace must show it missing.
inline void expect_program_reads_island(const fs::path& program, const fs::path& island,
                                        const std::string& options = "") {
    std::string trace, log;
    EXPECT_EQ(run_headless_from_elsewhere(program, trace, log, options), 0) << log;
    EXPECT_NE(trace.find("open data.bin ok"), std::string::npos) << trace;
    EXPECT_NE(trace.find("open tavro.cmp ok"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("missing"), std::string::npos) << trace;

    fs::path score = island / "tavro.cmp", aside = island / "tavro.cmp.aside";
    fs::rename(score, aside);
    int status = run_headless_from_elsewhere(program, trace, log, options);
    fs::rename(aside, score);
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(trace.find("open data.bin ok"), std::string::npos) << trace;
    EXPECT_NE(trace.find("open tavro.cmp missing"), std::string::npos) << trace;
}

// The installed program names no SDL among the libraries it needs (a
// headless run loads none), its window backend does, and the program loads
// it: with no display, the message is the backend's own.
inline void expect_window_backend_apart_and_loaded(const fs::path& program, const fs::path& backend) {
    ASSERT_TRUE(fs::is_regular_file(backend)) << backend;
    std::string needed;
    ASSERT_EQ(run("readelf -d " + quoted(program), &needed), 0) << needed;
    EXPECT_NE(needed.find("libpng"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libSDL2"), std::string::npos) << needed;
    ASSERT_EQ(run("readelf -d " + quoted(backend), &needed), 0) << needed;
    EXPECT_NE(needed.find("libSDL2"), std::string::npos) << needed;
    const scratch_dir elsewhere{"nodisplay"};
    std::string log;
    int status =
        run("cd " + quoted(elsewhere.path) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                quoted(program) + " --mute --no-settings",
            &log);
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("no display available"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot be loaded"), std::string::npos) << log;
}

}  // namespace install_support
