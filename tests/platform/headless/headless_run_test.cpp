// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the headless harness: options, snapshots, the trace, determinism.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_run.h"
#include "platform/machine/machine.h"
#include "platform/program/options.h"
#include "platform/services/dos.h"
#include "screen/console.h"
#include "support/harness_fixture.h"

namespace {

using harness_test::platform_harness;

// The English island lies in roziz-en/ beside the French one: under --data's
// DIR when it has one there, else DIR itself is the English data.
TEST_F(platform_harness, the_english_edition_starts_in_the_english_islands_directory) {
    const std::string data = fake_data();
    platform_options o;
    o.language = "en";
    o.data_dir = data;
    // This must come before roziz-en is made below: without that folder, the directory given is
    // itself the answer.
    EXPECT_EQ(start_directory_for(o), data);
    std::system(("mkdir -p '" + data + "/roziz-en'").c_str());
    write_file(data + "/roziz-en/data.bin", "");
    EXPECT_EQ(start_directory_for(o), data + "/roziz-en");
    char here[4096];
    // The working directory belongs to the whole process, so it is saved here and put back at the
    // end for the tests that run after this one.
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(chdir(data.c_str()), 0);
    // With no data directory named, the search falls to the current one, and the answer becomes
    // relative: "./roziz-en".
    o.data_dir.clear();
    EXPECT_EQ(start_directory_for(o), "./roziz-en");
    // Default options do not ask for English, so they give "." even with roziz-en lying right
    // there.
    EXPECT_EQ(start_directory_for(platform_options{}), ".");
    ASSERT_EQ(chdir(here), 0);
}

TEST_F(platform_harness, start_directory_prefers_data_then_the_current_directory) {
    platform_options o;
    // No such folder is planted: a directory named in the options is given back as it stands.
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
    // Two layouts are tried, the data file inside an island folder and the data file directly in
    // the directory, each with names in a different case.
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
    // The loop has no exit of its own: the run ends through exit_process on "!", or when the
    // harness stops it at the time limit or the script's end.
    for (;;) {
        int byte = dos::direct_console_input();
        // A negative value means that no key is waiting, so the loop simply polls again.
        if (byte < 0) continue;
        keys_read.push_back({machine::now_ns(), byte});
        // Status 7 tells this exit apart from the 0 of a run that the harness stops.
        if (byte == '!') dos::exit_process(7);
    }
}

TEST_F(platform_harness, keys_come_at_their_times_and_typed_text_one_key_at_a_time) {
    write_file(dir + "/s.txt", "wait 1\nkey a Up\nwait 1\ntype 0123456789abcdefghij!\n");
    // The record is shared by the tests of this process, so it is emptied before each use.
    keys_read.clear();
    EXPECT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir, "--until", "10"}, key_reader), 7);
    std::string bytes;
    // Up arrives as two bytes, 0 and then 0x48. The expected text is built with an explicit length
    // of 3, since a plain literal would end at the zero byte.
    for (auto& k : keys_read) bytes += static_cast<char>(k.second);
    // Twenty typed keys, more than the type-ahead holds, all arrive.
    EXPECT_EQ(bytes, std::string("a\0\x48", 3) + "0123456789abcdefghij!");
    EXPECT_GE(keys_read[0].first, 1'000'000'000);
    EXPECT_LT(keys_read[0].first, 1'010'000'000);
    // Entry 0 is "a" and entries 1 and 2 are the two bytes of Up, so entry 3 is the first typed
    // character, due after both waits, at 2 s.
    EXPECT_GE(keys_read[3].first, 2'000'000'000);
    EXPECT_NE(read_file(dir + "/trace.txt").find(" exit 7\n"), std::string::npos);
}

TEST_F(platform_harness, the_time_limit_and_the_scripts_end_stop_the_run_with_status_zero) {
    keys_read.clear();
    EXPECT_EQ(run_headless({"--out", dir, "--until", "0.5"}, key_reader), 0);
    // The run may overshoot its limit a little, so the clock is held to a window of 10 ms after it
    // rather than to an exact time.
    EXPECT_GE(machine::now_ns(), 500'000'000);
    EXPECT_LT(machine::now_ns(), 510'000'000);
    // The "!" stands after end and must not be delivered; if it were, the game would leave with
    // status 7 instead of 0.
    write_file(dir + "/s.txt", "wait 0.25\nend\nkey !\n");
    EXPECT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir}, key_reader), 0);
    // The record was emptied once, before the first run, so this covers both runs.
    EXPECT_TRUE(keys_read.empty());
    EXPECT_LT(machine::now_ns(), 260'000'000);
}

void console_writer(int) {
    enter_graphics_mode();
    reset_console();
    // The window spans columns 6 to 39 and rows 20 to 24, counted from 0, which gives the 34
    // characters a line that the snapshot test expects.
    console_set_window(6, 20, 39, 24, 1);
    // The game's text writes accented letters as other signs: ~ is ê, @ is à, { is é, | is ù and }
    // is è, as the snapshot's text shows when it is read back.
    console_print("Vous ~tes @ l'{glise, o| le p}re prie.\nLigne deux");
    print_at("Roziz 1", 2, 3, 2);
    // Polling keeps the game alive after it has drawn, so that the script can reach its snapshot
    // at 3 s.
    for (;;) dos::direct_console_input();
}

TEST_F(platform_harness, a_snapshot_reads_back_the_console_and_print_at) {
    write_file(dir + "/s.txt", "wait 3\nsnap screen\nend\n");
    ASSERT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir}, console_writer), 0);
    std::string text = read_file(dir + "/screen.txt");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // This has to stop the test on failure, because the rows are indexed below.
    ASSERT_EQ(lines.size(), 25u);
    // Rows are padded to the full 40 columns: 2 spaces, 7 characters and 31 spaces here.
    EXPECT_EQ(lines[3], "  Roziz 1" + std::string(31, ' '));
    // 34 characters a line in the window: the text wraps.
    EXPECT_EQ(lines[20], "      Vous êtes à l'église, où le père p");
    EXPECT_EQ(lines[21], "      rie." + std::string(30, ' '));
    EXPECT_EQ(lines[22], "      Ligne deux" + std::string(24, ' '));
    // The .bin file holds the 16 KiB of video memory, whole.
    EXPECT_EQ(read_file(dir + "/screen.bin").size(), 16384u);
    // A PNG file begins with one non-text byte followed by these three letters, so the comparison
    // starts at 1.
    EXPECT_EQ(read_file(dir + "/screen.png").substr(1, 3), "PNG");
}

// Every name the script takes can be written: the longest one too, and one
// longer is refused before the run rather than stopping it at the snapshot.
TEST_F(platform_harness, the_longest_snapshot_name_is_written_and_a_longer_one_refused_before_the_run) {
    // With a suffix of four characters such as ".png", 251 makes 255, the usual longest file name
    // on Linux; one more letter makes 256.
    const std::string longest(251, 's');
    write_file(dir + "/s.txt", "wait 1\nsnap " + longest + "\nend\n");
    ASSERT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir}, console_writer), 0);
    for (const char* suffix : {".png", ".bin", ".txt"})
        EXPECT_NE(read_file(dir + "/" + longest + suffix), "<missing>") << suffix;
    write_file(dir + "/s.txt", "wait 1\nsnap " + longest + "s\nend\n");
    EXPECT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir + "/two"}, console_writer), 2);
}

// ---- the program itself ---------------------------------------------------------------

TEST_F(platform_harness, the_same_script_twice_gives_the_same_outputs_byte_for_byte) {
    std::string data = fake_data();
    // The script mixes waits, a key, typed text and two snapshots, so a difference in timing or
    // input between the runs would have several places to show.
    write_file(dir + "/s.txt", "wait 1\nsnap a\nkey Space\nwait 2\ntype Oui\nsnap b\nwait 1\nend\n");
    for (const char* out : {"/one", "/two"})
        ASSERT_EQ(run_program("--headless --data '" + data + "' --script '" + dir + "/s.txt' --out '" + dir +
                              out + "'"),
                  0);
    for (const char* file :
         {"a.png", "a.bin", "a.txt", "b.png", "b.bin", "b.txt", "trace.txt", "audio.wav"}) {
        std::string one = read_file(dir + "/one/" + file);
        // Two missing files would read as the same "<missing>" and compare equal, so the first
        // run's file is checked to exist.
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
    // The command goes through a shell, so the redirection inside the argument sends the help text
    // to a file.
    EXPECT_EQ(run_program("--help > '" + dir + "/help'"), 0);
    EXPECT_NE(read_file(dir + "/help").find("--headless"), std::string::npos);
    EXPECT_EQ(run_program("--version > '" + dir + "/version'"), 0);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the program's name.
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
    // The build's stamp tells which island went into the data, so the test holds for a build of
    // either one.
    std::string island = stamp.find("content/roziz") != std::string::npos ? "roziz" : "placeholder";
    std::string expected = std::string("zambrelo ") + platform_version() + " (island " + island + " ";
    std::string version = read_file(dir + "/version");
    // This must end the test on failure: the substr below throws if the text is shorter than the
    // expected beginning.
    ASSERT_EQ(version.rfind(expected, 0), 0u) << version;
    EXPECT_EQ(version.size(), expected.size() + 14) << version;  // 12 digits, ")\n"
    // The sed step strips the leading "./" so that the names hashed are relative to the data
    // directory, and LC_ALL=C makes sort go by bytes whatever the user's locale. The first
    // sha256sum lists the files, the second hashes that list, and cut keeps 12 digits.
    std::string command = "cd '" ZAMBRELO_BUILD_DIR
                          "/data/roziz' && find . -type f | sed 's|^\\./||' | "
                          "LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-12 > '" +
                          dir + "/sum'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Only 12 characters are taken from the sum file, which leaves out the newline that cut writes
    // after them.
    EXPECT_EQ(version.substr(expected.size()), read_file(dir + "/sum").substr(0, 12) + ")\n");
}

}  // namespace
