// SPDX-License-Identifier: GPL-2.0-or-later
// The licence check (tools/check-spdx.py): every source file of the tree
// begins with its SPDX line, and on a small tree of planted files the check
// names each file at fault, passes the rest, and --add gives a file the line
// it lacks in its place.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"
#include "support/shell.h"

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = ZAMBRELO_SOURCE_DIR;

// Runs the checker over a tree; its output, both streams, in `output`.
int check_spdx(const fs::path& root, const std::string& options, std::string& output) {
    // The paths stand in single quotes so that spaces in them survive the shell. The options stay
    // bare: "" then adds no argument at all, and "--add" becomes a word of its own.
    const std::string command = "python3 '" + (source_dir / "tools/check-spdx.py").string() + "' " + options +
                                " '" + root.string() + "'";
    return run_shell(command, &output);
}

void write(const fs::path& file, const std::string& text) {
    // An ofstream makes the file but not its folders, so a path such as content/isle/draw.py needs
    // them made first.
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the checker starts. Binary mode keeps the line ends exactly as given, which the
    // comparison after --add relies on.
    std::ofstream(file, std::ios::binary) << text;
}

// The two nullable fields together choose what is expected. No fault: the file passes and added is
// not looked at. A fault with added: --add mends the file to that text. A fault without added:
// --add must fail and leave the file as it was.
struct planted_file {
    const char* name;
    const char* path;
    const char* text;
    const char* fault;  // the checker's line for it, or nullptr when it passes
    const char* added;  // the file after --add, when the line is added
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// its messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const planted_file& c, std::ostream* os) { *os << c.name; }

const planted_file planted[] = {
    {"source_with_its_line", "src/a.cpp", "// SPDX-License-Identifier: GPL-2.0-or-later\n// A.\n", nullptr,
     nullptr},
    {"source_without", "src/b.cpp", "// B.\nint b;\n",
     "src/b.cpp:1: no SPDX line (wanted: // SPDX-License-Identifier: GPL-2.0-or-later)",
     "// SPDX-License-Identifier: GPL-2.0-or-later\n// B.\nint b;\n"},
    {"header_without", "tools/c.h", "#pragma once\n",
     "tools/c.h:1: no SPDX line (wanted: // SPDX-License-Identifier: GPL-2.0-or-later)",
     "// SPDX-License-Identifier: GPL-2.0-or-later\n#pragma once\n"},
    {"cmake_lists_without", "CMakeLists.txt", "project(x)\n",
     "CMakeLists.txt:1: no SPDX line (wanted: # SPDX-License-Identifier: GPL-2.0-or-later)",
     "# SPDX-License-Identifier: GPL-2.0-or-later\nproject(x)\n"},
    {"script_without_its_line_after_the_shebang", "bench/run", "#!/bin/sh\necho run\n",
     "bench/run:2: no SPDX line (wanted: # SPDX-License-Identifier: GPL-2.0-or-later)",
     "#!/bin/sh\n# SPDX-License-Identifier: GPL-2.0-or-later\necho run\n"},
    {"script_with_its_line_after_the_shebang", "fuzz/run",
     "#!/bin/sh\n# SPDX-License-Identifier: GPL-2.0-or-later\n", nullptr, nullptr},
    {"content_script_without", "content/isle/draw.py", "print(1)\n",
     "content/isle/draw.py:1: no SPDX line (wanted: # SPDX-License-Identifier: CC-BY-SA-4.0)",
     "# SPDX-License-Identifier: CC-BY-SA-4.0\nprint(1)\n"},
    {"content_script_under_the_programs_licence", "content/isle/map.py",
     "# SPDX-License-Identifier: GPL-2.0-or-later\n",
     "content/isle/map.py:1: \"# SPDX-License-Identifier: GPL-2.0-or-later\", but a file here is under "
     "CC-BY-SA-4.0",
     nullptr},
    {"line_below_a_comment", "src/d.h", "// D.\n// SPDX-License-Identifier: GPL-2.0-or-later\n",
     "src/d.h:2: the SPDX line belongs on line 1", nullptr},
    {"style_with_its_block_comment", "web/page.css", "/* SPDX-License-Identifier: GPL-2.0-or-later */\n",
     nullptr, nullptr},
    {"page_with_its_line_after_the_doctype", "web/index.html",
     "<!DOCTYPE html>\n<!-- SPDX-License-Identifier: GPL-2.0-or-later -->\n", nullptr, nullptr},
    {"page_without", "web/other.html", "<!DOCTYPE html>\n<html>\n",
     "web/other.html:2: no SPDX line (wanted: <!-- SPDX-License-Identifier: GPL-2.0-or-later -->)",
     "<!DOCTYPE html>\n<!-- SPDX-License-Identifier: GPL-2.0-or-later -->\n<html>\n"},
    {"documentation", "docs/notes.md", "# Notes\n", nullptr, nullptr},
    {"golden_output", "tests/golden/walkthrough/trace.txt", "0 start\n", nullptr, nullptr},
    {"fuzz_regression_input", "fuzz/regressions/script/x.cpp", "wait 1\n", nullptr, nullptr},
    {"file_of_a_build_tree", "build-mine/generated/puzzle.cpp", "int p;\n", nullptr, nullptr},
};

// Each case gets a new fixture and so a new tree. Members are initialised in the order of their
// declaration, so made must stay above root, which is taken from it.
struct layers_spdx_planted : ::testing::TestWithParam<planted_file> {
    scratch_dir made{"spdx"};
    fs::path root = made.path;
};

TEST(layers_spdx, every_source_file_of_the_tree_begins_with_its_line) {
    std::string output;
    EXPECT_EQ(check_spdx(source_dir, "", output), 0)
        << output << "(tools/check-spdx.py --add gives the line to each file that lacks it)";
    // Status 0 is not enough: a passing tree must also leave both streams silent, so a stray
    // warning fails the test too.
    EXPECT_EQ(output, "");
}

TEST_P(layers_spdx_planted, is_judged_and_given_its_line) {
    const planted_file& c = GetParam();
    write(root / c.path, c.text);
    // Every case has this build folder beside its file, and the exact comparisons below show that
    // it adds nothing to the output. One row puts a source without its line inside build-mine/ and
    // expects it to pass.
    write(root / "build-mine/CMakeCache.txt", "");
    std::string output;
    const int status = check_spdx(root, "", output);
    if (!c.fault) {
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "");
        // A file that passes has nothing to mend, so --add is tried only on the rows with a fault.
        return;
    }
    EXPECT_EQ(status, 1);
    // Comparing the whole output, not searching in it, proves that the fault is reported once and
    // that nothing else is reported with it.
    EXPECT_EQ(output, std::string(c.fault) + "\n");

    output.clear();
    const int added = check_spdx(root, "--add", output);
    if (c.added) {
        EXPECT_EQ(added, 0) << output;
        EXPECT_EQ(output, std::string(c.path) + ": SPDX line added\n");
        // The file is read back whole, so the rest of its text must have survived the insertion
        // unchanged.
        EXPECT_EQ(read_file(root / c.path), c.added);
    } else {  // a wrong or misplaced line is for a person to mend
        EXPECT_EQ(added, 1);
        EXPECT_EQ(read_file(root / c.path), c.text);
    }
}

// The suffix of each test is the row's name, so names must be unique and hold only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(cases, layers_spdx_planted, ::testing::ValuesIn(planted),
                         [](const ::testing::TestParamInfo<planted_file>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
