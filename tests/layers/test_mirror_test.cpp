// SPDX-License-Identifier: GPL-2.0-or-later
// The test mirror check (tools/check-test-tree.py): the tree's tests sit in
// the folders of their subjects, and on small planted trees the check names
// each test file out of place and passes the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "support/scratch_dir.h"
#include "support/shell.h"

namespace {

namespace fs = std::filesystem;

// The real tree supplies the checker script for every run and is also the subject of the first
// test; the planted cases give that script a scratch tree to judge.
const fs::path source_dir = ZAMBRELO_SOURCE_DIR;

// Runs the checker over a tree; its output, both streams, in `output`.
int check_test_tree(const fs::path& root, std::string& output) {
    return run_shell(
        "python3 '" + (source_dir / "tools/check-test-tree.py").string() + "' '" + root.string() + "'",
        &output);
}

// A row describes a tree by its paths alone. The expected status follows from fault: nullptr means
// 0 and silence, a text means 1 and exactly that line.
struct planted_tree {
    const char* name;
    // Copying a row, as ValuesIn does, copies only a view of this list. The array behind it lives
    // as long as the table below, which is static, so the copies stay valid while the tests run.
    std::initializer_list<const char*> files;  // the code's and the tests' files, empty
    const char* fault;                         // the checker's line, or nullptr when it passes
};

// Failure messages show the row's name through this overload instead of the raw bytes of its
// pointers.
void PrintTo(const planted_tree& c, std::ostream* os) { *os << c.name; }

// The near misses come in pairs with rows that pass. With src/world/clock in place,
// clock_pace_test.cpp is accepted because an underscore parts the subject from the aspect, while
// clockwork_test.cpp is refused although it begins with the same letters. A content test may take
// its name from a tool in tools/content/ or from an island's folder in content/, as
// roziz_walkthrough_test.cpp does.
const planted_tree planted[] = {
    {"a_test_beside_its_subject", {"src/world/clock.cpp", "tests/world/clock_test.cpp"}, nullptr},
    {"an_aspect_of_a_header", {"src/world/clock.h", "tests/world/clock_pace_test.cpp"}, nullptr},
    {"a_helper_of_the_folder", {"src/world/clock.cpp", "tests/world/island.h"}, nullptr},
    {"a_test_of_a_nested_folder",
     {"src/platform/window/audio.cpp", "tests/platform/window/audio_test.cpp"},
     nullptr},
    {"the_content_tool_s_test", {"tools/content/lint.cpp", "tests/content/lint_test.cpp"}, nullptr},
    {"an_island_s_test", {"content/roziz/world.toml", "tests/content/roziz_walkthrough_test.cpp"}, nullptr},
    {"the_page_s_test", {"web/page.js", "tests/web/page_test.py"}, nullptr},
    {"a_test_of_the_whole_program", {"tests/install/package_test.cpp"}, nullptr},
    {"a_folder_the_code_does_not_have",
     {"src/platform/program/pacing.cpp", "tests/window/pacing_test.cpp"},
     "tests/window/: stands for no folder of the code (src/window)"},
    {"a_subject_of_another_folder",
     {"src/world/clock.cpp", "src/platform/program/pacing.cpp", "tests/world/pacing_test.cpp"},
     "tests/world/pacing_test.cpp: names nothing in src/world/ (a test file sits in the folder of its "
     "subject and is named after it)"},
    {"a_name_that_only_begins_like_its_subject",
     {"src/world/clock.cpp", "tests/world/clockwork_test.cpp"},
     "tests/world/clockwork_test.cpp: names nothing in src/world/ (a test file sits in the folder of its "
     "subject and is named after it)"},
    {"a_name_used_twice",
     {"src/world/display.cpp", "src/screen/display.cpp", "tests/world/display_test.cpp",
      "tests/screen/display_test.cpp"},
     "tests/screen/display_test.cpp: its name is used again by tests/world/display_test.cpp"},
    {"a_test_outside_every_folder",
     {"tests/loose_test.cpp"},
     "tests/loose_test.cpp: lies in no folder of tests/"},
};

// The scratch folder must be declared before root, which is initialised from its path. Each case
// has its own, so files of one row cannot become subjects or duplicate names for another.
struct layers_test_mirror_planted : ::testing::TestWithParam<planted_tree> {
    scratch_dir made{"mirror"};
    fs::path root = made.path;
};

TEST(layers_test_mirror, the_tests_sit_in_the_folders_of_their_subjects) {
    std::string output;
    EXPECT_EQ(check_test_tree(source_dir, output), 0) << output;
    EXPECT_EQ(output, "");
}

TEST_P(layers_test_mirror_planted, is_judged) {
    const planted_tree& c = GetParam();
    fs::create_directories(root / "tests");
    for (const char* file : c.files) {
        fs::create_directories((root / file).parent_path());
        // Opening the stream is what creates the file; nothing is written to it. Empty files are
        // enough because the expected verdicts rest on names and folders.
        std::ofstream(root / file) << "";
    }
    std::string output;
    const int status = check_test_tree(root, output);
    if (!c.fault) {
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "");
    } else {
        EXPECT_EQ(status, 1);
        // The exact match also fixes how often a fault is told: a name used twice gives one line,
        // on the file in tests/screen/, and not a second one for its twin in tests/world/.
        EXPECT_EQ(output, std::string(c.fault) + "\n");
    }
}

// The row names become test names, so they keep to letters, digits and underscores; hence "tool_s"
// for an apostrophe.
INSTANTIATE_TEST_SUITE_P(cases, layers_test_mirror_planted, ::testing::ValuesIn(planted),
                         [](const ::testing::TestParamInfo<planted_tree>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
