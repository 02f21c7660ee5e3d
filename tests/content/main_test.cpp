// SPDX-License-Identifier: GPL-2.0-or-later
// The zambrelo-content command line: exit statuses and what each command writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>

#include "content/png_io.h"
#include "island_sources.h"

namespace {

// Runs the built command-line tool through the shell and judges it by its exit status, its output
// and the files it leaves. run_tool sends both output streams to tool.log among the scratch
// island's files and reads it back, so a run replaces the log of the one before. The tests break
// copies of the island's files and compare the complaints.
struct run_result {
    int status;
    std::string output;
};

run_result run_tool(const std::string& arguments, const island_sources& scratch) {
    std::string log = scratch.path("tool.log");
    std::string command = ZAMBRELO_BUILD_DIR "/zambrelo-content " + arguments + " >" + log + " 2>&1";
    // std::system gives a wait status, not an exit status. A tool that dies by other means becomes
    // -1, which no exit status equals.
    int raw = std::system(command.c_str());
    run_result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.read("tool.log")};
    return r;
}

}  // namespace

TEST(content_tool, build_check_and_dump_from_the_command_line) {
    island_sources src;
    run_result help = run_tool("--help", src);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("score.txt"), std::string::npos);

    EXPECT_EQ(run_tool("check " + src.dir.string(), src).status, 0);
    // The dump below reads what this build leaves in out, so the order matters.
    std::string out = src.path("out"), puzzle = src.path("puzzle.cpp");
    EXPECT_EQ(run_tool("build " + src.dir.string() + " " + out + " --puzzle " + puzzle, src).status, 0);
    EXPECT_TRUE(std::filesystem::exists(src.dir / "out/roziz/data.bin"));
    EXPECT_NE(src.read("puzzle.cpp").find("const puzzle_constants french_puzzle = {"), std::string::npos);
    EXPECT_EQ(run_tool("dump " + out + " " + src.path("dumped"), src).status, 0);
    EXPECT_TRUE(std::filesystem::exists(src.dir / "dumped/world.toml"));

    EXPECT_EQ(run_tool("build " + src.dir.string(), src).status, 2);  // usage
}

TEST(content_tool, check_prints_one_line_per_broken_rule_and_fails) {
    island_sources src;
    colour_image map = sample_data_directory().map;
    // Rows count from 1 and hold 144 pixels: (110, 62) is index 61 * 144 + 110 = 8894.
    map.pixels[size_t(62 - 1) * 144 + 110] = 1;  // bicycle 0 on grass
    map.pixels[size_t(2 - 1) * 144 + 90] = 2;    // land on the moving boat's course
    write_colour_png(src.path("carte.png"), map);
    run_result r = run_tool("check " + src.dir.string(), src);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "carte.png: bicycle 0 at (110, 62) is off the road\n"
              "carte.png: the moving boat's course crosses land at (90, 2)\n");

    // The map is still broken, so this complaint is searched for among the others.
    src.write("testimonies/00.txt", "Ça va.\n");
    r = run_tool("check " + src.dir.string(), src);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("testimonies/00.txt:1:1: character '\xC3\x87' (U+00C7) cannot be shown"),
              std::string::npos)
        << r.output;
}
