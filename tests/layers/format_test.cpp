// SPDX-License-Identifier: GPL-2.0-or-later
// The format check (tools/check-format.sh): the tree's C++ sources are laid
// out as .clang-format says, and on a small planted tree the check names
// the file that is not, passes the rest, and --fix lays it out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"
#include "support/shell.h"

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = ZAMBRELO_SOURCE_DIR;

constexpr int skipped = 77;  // clang-format 14 is not installed

// Runs the checker over a tree; its output, both streams, in `output`.
int check_format(const fs::path& root, const std::string& options, std::string& output) {
    return run_shell("sh '" + (source_dir / "tools/check-format.sh").string() + "' " + options + " '" +
                         root.string() + "'",
                     &output);
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

const char* const formatted = "int twice(int x) { return 2 * x; }\n";
const char* const unformatted = "int  twice( int x )\n{\n  return 2*x;\n}\n";

TEST(layers_format, the_tree_is_laid_out_as_its_style_says) {
    std::string output;
    const int status = check_format(source_dir, "", output);
    if (status == skipped) GTEST_SKIP() << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "");
}

TEST(layers_format, an_unformatted_file_is_named_and_fix_lays_it_out) {
    const scratch_dir made{"format"};
    const fs::path root = made.path;
    fs::copy_file(source_dir / ".clang-format", root / ".clang-format");
    write(root / "src/world/a.cpp", formatted);
    write(root / "tests/world/b_test.cpp", unformatted);
    write(root / "fuzz/regressions/keys/c.cpp", unformatted);  // an input, not a source
    std::string output;
    const int status = check_format(root, "", output);
    if (status == skipped) GTEST_SKIP() << output;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output,
              "tests/world/b_test.cpp: not as .clang-format lays it out (tools/check-format.sh --fix "
              "formats the tree)\n");

    output.clear();
    EXPECT_EQ(check_format(root, "--fix", output), 0) << output;
    EXPECT_EQ(read_file(root / "tests/world/b_test.cpp"), formatted);
    EXPECT_EQ(read_file(root / "fuzz/regressions/keys/c.cpp"), unformatted);
    output.clear();
    EXPECT_EQ(check_format(root, "", output), 0) << output;
}

}  // namespace
