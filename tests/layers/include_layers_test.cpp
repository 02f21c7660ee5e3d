// SPDX-License-Identifier: GPL-2.0-or-later
// The layer check (tools/check-layers.py): the tree as it stands holds to
// its layers, and a copy of it with one wrong include planted fails,
// naming the file and line of that include.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_dir.h"
#include "support/shell.h"

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = ZAMBRELO_SOURCE_DIR;

// Runs the checker over a src/ directory; its output in `output`.
int check_layers(const fs::path& src, std::string& output) {
    // Single quotes keep a path with spaces in it as one argument to the shell.
    const std::string command =
        "python3 '" + (source_dir / "tools/check-layers.py").string() + "' '" + src.string() + "'";
    return run_shell(command, &output);
}

// One row of the test: `include` is put at the top of `file`, and `wrong` says whether the checker
// must then refuse the tree or accept it.
struct planted_include {
    const char* name;
    const char* file;     // under src/
    const char* include;  // the planted line
    bool wrong;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of
// `planted_include`; without it a failing case would be printed as raw bytes.
void PrintTo(const planted_include& c, std::ostream* os) { *os << c.name; }

// The rows marked false guard against a checker that refuses too much: world/clock.cpp may include
// data/files.h, but not platform/machine/machine.h.
const planted_include cases[] = {
    {"game_includes_the_machine", "world/clock.cpp", "#include \"platform/machine/machine.h\"", true},
    {"game_includes_the_window", "frame/program.cpp", "#include \"platform/window/window.h\"", true},
    {"game_includes_a_run_helper", "sound/music.cpp", "#include \"platform/script/script.h\"", true},
    {"screen_includes_the_frame", "screen/keyboard.cpp", "#include \"frame/program.h\"", true},
    {"data_includes_the_world", "data/pictures.cpp", "#include \"world/movement.h\"", true},
    {"state_includes_the_screen", "state/game_state.h", "#include \"screen/console.h\"", true},
    {"encounters_include_the_questionnaire", "encounters/encounters.cpp",
     "#include \"questionnaire/questionnaire.h\"", true},
    {"services_include_the_options", "platform/services/dos.cpp", "#include \"platform/program/options.h\"",
     true},
    {"machine_includes_the_game", "platform/machine/machine.cpp", "#include \"state/game_state.h\"", true},
    {"world_includes_data", "world/clock.cpp", "#include \"data/files.h\"", false},
    {"game_includes_a_service", "presentation/demo.cpp", "#include \"platform/services/dos.h\"", false},
    {"backend_includes_the_machine", "platform/window/window.cpp", "#include \"platform/machine/machine.h\"",
     false},
};

struct layers_planted : ::testing::TestWithParam<planted_include> {
    // Declared before `scratch`, which is initialised from its path: members are built in the
    // order of their declaration.
    scratch_dir made{"layers"};
    fs::path scratch = made.path;
};

TEST(layers_tree, holds_to_its_layers) {
    std::string output;
    EXPECT_EQ(check_layers(source_dir / "src", output), 0) << output;
    EXPECT_EQ(output, "");
}

TEST_P(layers_planted, include_is_judged) {
    const planted_include& c = GetParam();
    const fs::path src = scratch / "src";
    // The include is planted in a copy, so the real sources are never changed; `recursive` is
    // needed to bring the subdirectories along.
    fs::copy(source_dir / "src", src, fs::copy_options::recursive);
    // Planted as the file's first line, so the checker must name line 1.
    const fs::path file = src / c.file;
    // The text is read in full before the file is opened for writing, since that opening empties
    // it.
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The temporary stream is closed at the end of this statement, so the checker finds the whole
    // file on disk.
    std::ofstream(file) << c.include << "\n" << text;

    std::string output;
    const int status = check_layers(src, output);
    if (c.wrong) {
        EXPECT_EQ(status, 1) << output;
        // `rfind` at position 0 asks whether the output starts with this text, as in
        // "src/world/clock.cpp:1: ".
        EXPECT_EQ(output.rfind(std::string("src/") + c.file + ":1: ", 0), 0u) << output;
        // The first newline is also the last character, so there is one line only. Empty output
        // would pass here, npos being equal to 0 - 1, but fails the check above.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "only the planted include:\n" << output;
    } else {
        // This needs the unplanted tree to pass too: a stray wrong include in src/ fails these
        // cases along with `holds_to_its_layers`.
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(cases, layers_planted, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<planted_include>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // among the rows and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
