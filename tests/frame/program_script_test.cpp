// SPDX-License-Identifier: GPL-2.0-or-later
// The program as built, run headless from scripts on the small island: the
// game from its start to the quit key, and the demonstration.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/frame_island.h"

namespace {

struct frame_script : frame_test::small_island {
    // Runs the program on the island with a script; gives its exit status.
    int run_program(const std::string& script_text, const std::string& words = "") {
        std::ofstream(dir / "script.txt") << script_text;
        std::filesystem::create_directories(dir / "out");
        const std::string command = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo --headless --data '" +
                                    dir.string() + "' --script '" + (dir / "script.txt").string() +
                                    "' --out '" + (dir / "out").string() + "' --until 300 " + words + " 2>'" +
                                    (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out(const std::string& name) { return read_file(dir / "out" / name); }
};

TEST_F(frame_script, the_game_from_its_start_to_the_quit_key) {
    // Two keys typed during the loading end the credits and the prologue a
    // second each after they show; the day's start discards keys typed ahead.
    const int status = run_program(
        "key Space\n"
        "key Space\n"
        "wait 40\n"
        "snap day\n"
        "key c\n"
        "wait 1\n"
        "snap coordinates\n"
        "key !\n"
        "wait 5\n");
    EXPECT_EQ(status, 0) << read_file(dir / "stderr.txt");
    EXPECT_NE(out("day.txt").find("PAYSAGE 0"), std::string::npos) << out("day.txt");
    EXPECT_NE(out("coordinates.txt").find("Coordonnées : 136 - 137"), std::string::npos)
        << out("coordinates.txt");
    const std::string trace = out("trace.txt");
    const size_t restored = trace.find("tick-vector restored");
    const size_t text_mode = trace.find("video-mode 2");
    ASSERT_NE(restored, std::string::npos) << trace;
    ASSERT_NE(text_mode, std::string::npos) << trace;
    EXPECT_LT(restored, text_mode);
    EXPECT_NE(trace.find("exit 0"), std::string::npos);
}

TEST_F(frame_script, any_word_runs_the_demonstration_until_a_key) {
    const int status = run_program("wait 12\nsnap demo\nkey x\nwait 5\n", "demo");
    EXPECT_EQ(status, 0) << read_file(dir / "stderr.txt");
    EXPECT_NE(out("demo.txt").find("QUELQUES PAYSAGES CARACTERISTIQUES"), std::string::npos)
        << out("demo.txt");
    const std::string trace = out("trace.txt");
    EXPECT_NE(trace.find("exit 0"), std::string::npos) << trace;
    EXPECT_NE(trace.find("video-mode 2"), std::string::npos);
}

}  // namespace
