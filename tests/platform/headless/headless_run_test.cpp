// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the headless harness: options, snapshots, the trace, determinism.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/headless/audio_wav.h"
#include "platform/headless/headless_run.h"
#include "platform/machine/machine.h"
#include "platform/program/options.h"
#include "platform/services/dos.h"
#include "screen/console.h"
#include "support/harness_fixture.h"

namespace {

using harness_test::platform_harness;

// ---- options --------------------------------------------------------------------

TEST(platform_options, platform_options_are_taken_out_and_the_rest_are_the_games) {
    const char* argv[] = {"zambrelo", "demo", "--headless", "--until", "2.5", "--out=o", "--scale", "3",
                          "x", "--mute", "--data", "d"};
    platform_options o;
    std::string error;
    ASSERT_TRUE(parse_options(12, argv, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.until_ns, 2'500'000'000);
    EXPECT_EQ(o.out_dir, "o");
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.data_dir, "d");
    EXPECT_EQ(o.words, (std::vector<std::string>{"demo", "x"}));
}

// -h and -V are what every user types for help and the version; any other
// word, and those after --, still start the demonstration.
TEST(platform_options, dash_h_and_dash_v_ask_for_help_and_the_version_and_other_words_stay_the_games) {
    const struct {
        std::vector<const char*> args;
        bool help, version;
        std::vector<std::string> words;
    } cases[] = {
        {{"-h"}, true, false, {}},
        {{"-V"}, false, true, {}},
        {{"--mute", "-h"}, true, false, {}},
        {{"-v"}, false, false, {"-v"}},
        {{"-H"}, false, false, {"-H"}},
        {{"-hV"}, false, false, {"-hV"}},
        {{"demo", "-x"}, false, false, {"demo", "-x"}},
        {{"--", "-h", "-V"}, false, false, {"-h", "-V"}},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"zambrelo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(std::string(c.args.back()));
        platform_options o;
        std::string error;
        ASSERT_TRUE(parse_options(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
        EXPECT_EQ(o.words, c.words);
    }
}

// Each number's bounds and default are its row's: a value below the
// smallest is refused (not raised to it), and the refusal and --help say
// the same bounds.
TEST(platform_options, a_count_is_held_to_its_rows_bounds_which_help_and_the_refusal_name) {
    const struct {
        const char* option;
        std::vector<const char*> bad;
        const char* bounds;
    } cases[] = {
        {"--scale", {"65"}, "0 to 64 (default 0)"},
        {"--volume", {"101"}, "0 to 100 (default 100)"},
#ifdef ZAMBRELO_SPEECH
        {"--speak-rate", {"10", "79", "451"}, "80 to 450 (default 175)"},
        {"--speak-volume", {"101"}, "0 to 100 (default 100)"},
#endif
    };
    const std::string help = options_help();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::string::size_type at = help.find(std::string("  ") + c.option + " ");
        ASSERT_NE(at, std::string::npos);
        const std::string line = help.substr(at, help.find('\n', at) - at);
        EXPECT_NE(line.find(std::string(", ") + c.bounds), std::string::npos) << line;
        for (const char* bad : c.bad) {
            const char* argv[] = {"zambrelo", c.option, bad};
            platform_options o;
            std::string error;
            EXPECT_FALSE(parse_options(3, argv, o, error)) << bad;
            EXPECT_NE(error.find(std::string("a whole number, ") + c.bounds), std::string::npos) << error;
        }
    }
#ifdef ZAMBRELO_SPEECH
    for (const char* good : {"80", "450"}) {
        const char* argv[] = {"zambrelo", "--speak-rate", good};
        platform_options o;
        std::string error;
        ASSERT_TRUE(parse_options(3, argv, o, error)) << error;
        EXPECT_EQ(o.speak_rate, std::stoi(good));
    }
#endif
}

TEST(platform_options, bad_options_are_refused_with_their_name) {
    const std::vector<std::vector<const char*>> cases = {
        {"--frobnicate"}, {"--until"}, {"--until", "soon"}, {"--until", "-1"}, {"--scale", "1.5"},
        {"--volume", "101"}, {"--mute=yes"}, {"--data", ""}, {"--language", "de"}, {"--language=EN"},
        {"--language", ""}, {"--until", "0x10"}, {"--scale", "1e1"}, {"--until=1e3"}, {"--volume", "+5"},
        {"--until", " 1"}, {"--until", "inf"}, {"--scale", "2 "},
    };
    for (const auto& args : cases) {
        std::vector<const char*> argv{"zambrelo"};
        argv.insert(argv.end(), args.begin(), args.end());
        platform_options o;
        std::string error;
        EXPECT_FALSE(parse_options(static_cast<int>(argv.size()), argv.data(), o, error)) << args[0];
        EXPECT_NE(error.find(std::string(args[0]).substr(0, std::string(args[0]).find('='))), std::string::npos)
            << error;
    }
}

TEST(platform_options, help_lists_every_option) {
    std::string help = options_help();
    for (const char* name : {"--help", "--version", "--headless", "--data", "--script", "--out", "--until",
                             "--fullscreen", "--scale", "--volume", "--mute", "--record", "--language"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    // The longest sound a WAV file holds, as the writer counts it.
    std::string longest = std::to_string(static_cast<int>(audio_wav_longest_s())) + " s";
    EXPECT_NE(help.find("audio.wav holds the first " + longest), std::string::npos) << help;
}

TEST(platform_options, seconds_are_read_to_the_nanosecond) {
    const struct {
        const char* text;
        int64_t ns;
    } cases[] = {
        {"0", 0}, {"2", 2'000'000'000}, {"0.25", 250'000'000}, {"1.000000001", 1'000'000'001},
        {"0.1", 100'000'000}, {"1.0000000005", 1'000'000'001}, {"1.00000000049", 1'000'000'000},
        {"007.5", 7'500'000'000}, {"1000000000", 1'000'000'000'000'000'000},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"zambrelo", "--until", c.text};
        platform_options o;
        std::string error;
        ASSERT_TRUE(parse_options(3, argv, o, error)) << c.text << ": " << error;
        EXPECT_EQ(o.until_ns, c.ns) << c.text;
    }
}

TEST(platform_options, the_language_chooses_the_country_the_game_is_set_up_for) {
    const struct {
        std::vector<const char*> args;
        int country;
    } cases[] = {{{}, 33}, {{"--language", "fr"}, 33}, {{"--language", "en"}, 44}, {{"--language=en"}, 44}};
    for (const auto& c : cases) {
        std::vector<const char*> argv{"zambrelo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        platform_options o;
        std::string error;
        ASSERT_TRUE(parse_options(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        EXPECT_EQ(country_for(o), c.country) << o.language;
    }
}

// The English island lies in roziz-en/ beside the French one: under --data's
// DIR when it has one there, else DIR itself is the English data.
TEST_F(platform_harness, the_english_edition_starts_in_the_english_islands_directory) {
    const std::string data = fake_data();
    platform_options o;
    o.language = "en";
    o.data_dir = data;
    EXPECT_EQ(start_directory_for(o), data);
    std::system(("mkdir -p '" + data + "/roziz-en'").c_str());
    write_file(data + "/roziz-en/data.bin", "");
    EXPECT_EQ(start_directory_for(o), data + "/roziz-en");
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(chdir(data.c_str()), 0);
    o.data_dir.clear();
    EXPECT_EQ(start_directory_for(o), "./roziz-en");
    EXPECT_EQ(start_directory_for(platform_options{}), ".");
    ASSERT_EQ(chdir(here), 0);
}

TEST_F(platform_harness, start_directory_prefers_data_then_the_current_directory) {
    platform_options o;
    o.data_dir = "/somewhere";
    EXPECT_EQ(start_directory_for(o), "/somewhere");
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(chdir(fake_data().c_str()), 0);
    EXPECT_EQ(start_directory_for(platform_options{}), ".");
    ASSERT_EQ(chdir(here), 0);
}

// The current directory's data is found by the names the game reads,
// which ignore case: not passed over for the installed island.
TEST_F(platform_harness, the_current_directory_holds_data_whatever_the_case_of_its_names) {
    std::system(("mkdir -p '" + dir + "/upper/ROZIZ'").c_str());
    write_file(dir + "/upper/ROZIZ/DATA.BIN", "");
    std::system(("mkdir -p '" + dir + "/plain'").c_str());
    write_file(dir + "/plain/Data.Bin", "");
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    for (const char* sub : {"/upper", "/plain"}) {
        ASSERT_EQ(chdir((dir + sub).c_str()), 0);
        EXPECT_EQ(start_directory_for(platform_options{}), ".") << sub;
    }
    ASSERT_EQ(chdir(here), 0);
}

// ---- runs in this process, with a small stand-in game ------------------------------

std::vector<std::pair<int64_t, int>> keys_read;

// Reads keys until "!", remembering when each came.
void key_reader(int) {
    for (;;) {
        int byte = dos::direct_console_input();
        if (byte < 0) continue;
        keys_read.push_back({machine::now_ns(), byte});
        if (byte == '!') dos::exit_process(7);
    }
}

TEST_F(platform_harness, keys_come_at_their_times_and_typed_text_one_key_at_a_time) {
    write_file(dir + "/s.txt", "wait 1\nkey a Up\nwait 1\ntype 0123456789abcdefghij!\n");
    keys_read.clear();
    EXPECT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir, "--until", "10"}, key_reader), 7);
    std::string bytes;
    for (auto& k : keys_read) bytes += static_cast<char>(k.second);
    // Twenty typed keys, more than the type-ahead holds, all arrive.
    EXPECT_EQ(bytes, std::string("a\0\x48", 3) + "0123456789abcdefghij!");
    EXPECT_GE(keys_read[0].first, 1'000'000'000);
    EXPECT_LT(keys_read[0].first, 1'010'000'000);
    EXPECT_GE(keys_read[3].first, 2'000'000'000);
    EXPECT_NE(read_file(dir + "/trace.txt").find(" exit 7\n"), std::string::npos);
}

TEST_F(platform_harness, the_time_limit_and_the_scripts_end_stop_the_run_with_status_zero) {
    keys_read.clear();
    EXPECT_EQ(run_headless({"--out", dir, "--until", "0.5"}, key_reader), 0);
    EXPECT_GE(machine::now_ns(), 500'000'000);
    EXPECT_LT(machine::now_ns(), 510'000'000);
    write_file(dir + "/s.txt", "wait 0.25\nend\nkey !\n");
    EXPECT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir}, key_reader), 0);
    EXPECT_TRUE(keys_read.empty());
    EXPECT_LT(machine::now_ns(), 260'000'000);
}

void console_writer(int) {
    enter_graphics_mode();
    reset_console();
    console_set_window(6, 20, 39, 24, 1);
    console_print("Vous ~tes @ l'{glise, o| le p}re prie.\nLigne deux");
    print_at("Roziz 1", 2, 3, 2);
    for (;;) dos::direct_console_input();
}

TEST_F(platform_harness, a_snapshot_reads_back_the_console_and_print_at) {
    write_file(dir + "/s.txt", "wait 3\nsnap screen\nend\n");
    ASSERT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir}, console_writer), 0);
    std::string text = read_file(dir + "/screen.txt");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[3], "  Roziz 1" + std::string(31, ' '));
    // 34 characters a line in the window: the text wraps.
    EXPECT_EQ(lines[20], "      Vous êtes à l'église, où le père p");
    EXPECT_EQ(lines[21], "      rie." + std::string(30, ' '));
    EXPECT_EQ(lines[22], "      Ligne deux" + std::string(24, ' '));
    EXPECT_EQ(read_file(dir + "/screen.bin").size(), 16384u);
    EXPECT_EQ(read_file(dir + "/screen.png").substr(1, 3), "PNG");
}

// ---- the program itself ---------------------------------------------------------------

TEST_F(platform_harness, the_same_script_twice_gives_the_same_outputs_byte_for_byte) {
    std::string data = fake_data();
    write_file(dir + "/s.txt", "wait 1\nsnap a\nkey Space\nwait 2\ntype Oui\nsnap b\nwait 1\nend\n");
    for (const char* out : {"/one", "/two"})
        ASSERT_EQ(run_program("--headless --data '" + data + "' --script '" + dir + "/s.txt' --out '" + dir + out + "'"), 0);
    for (const char* file : {"a.png", "a.bin", "a.txt", "b.png", "b.bin", "b.txt", "trace.txt", "audio.wav"}) {
        std::string one = read_file(dir + "/one/" + file);
        EXPECT_NE(one, "<missing>") << file;
        EXPECT_EQ(one, read_file(dir + "/two/" + file)) << file;
    }
}

TEST_F(platform_harness, a_short_run_enters_graphics_mode_and_exits_zero) {
    ASSERT_EQ(run_program("--headless --data '" + fake_data() + "' --until 1 --out '" + dir + "/out'"), 0);
    std::string trace = read_file(dir + "/out/trace.txt");
    EXPECT_NE(trace.find(" video-mode 4\n"), std::string::npos) << trace;
}

TEST_F(platform_harness, a_bad_script_line_ends_with_status_two_and_says_where) {
    write_file(dir + "/bad.txt", "wait 1\n\nkey Enter Sideways\n");
    std::string err;
    EXPECT_EQ(run_program("--headless --script '" + dir + "/bad.txt' --out '" + dir + "'", &err), 2);
    EXPECT_NE(err.find(dir + "/bad.txt:3: unknown key name 'Sideways'"), std::string::npos) << err;
}

TEST_F(platform_harness, help_version_and_unknown_options) {
    std::string err;
    EXPECT_EQ(run_program("--help > '" + dir + "/help'"), 0);
    EXPECT_NE(read_file(dir + "/help").find("--headless"), std::string::npos);
    EXPECT_EQ(run_program("--version > '" + dir + "/version'"), 0);
    EXPECT_EQ(read_file(dir + "/version").rfind("zambrelo ", 0), 0u);
    EXPECT_EQ(run_program("-h > '" + dir + "/h'"), 0);
    EXPECT_EQ(read_file(dir + "/h"), read_file(dir + "/help"));
    EXPECT_EQ(run_program("-V > '" + dir + "/V'"), 0);
    EXPECT_EQ(read_file(dir + "/V"), read_file(dir + "/version"));
    EXPECT_EQ(run_program("--bogus", &err), 2);
    EXPECT_NE(err.find("--bogus"), std::string::npos);
}

// --version names the island the build made: its name and the start of a
// SHA-256 over the data directory's files, which sha256sum computes the same
// way ("HASH  NAME" lines in byte order of the names).
TEST_F(platform_harness, version_names_the_built_island_by_a_hash_of_its_data) {
    EXPECT_EQ(run_program("--version > '" + dir + "/version'"), 0);
    std::string stamp = read_file(ZAMBRELO_BUILD_DIR "/generated/island.stamp");
    std::string island = stamp.find("content/roziz") != std::string::npos ? "roziz" : "placeholder";
    std::string expected = std::string("zambrelo ") + platform_version() + " (island " + island + " ";
    std::string version = read_file(dir + "/version");
    ASSERT_EQ(version.rfind(expected, 0), 0u) << version;
    EXPECT_EQ(version.size(), expected.size() + 14) << version;  // 12 digits, ")\n"
    std::string command = "cd '" ZAMBRELO_BUILD_DIR "/data/roziz' && find . -type f | sed 's|^\\./||' | "
                          "LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-12 > '" + dir + "/sum'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(version.substr(expected.size()), read_file(dir + "/sum").substr(0, 12) + ")\n");
}

}  // namespace
