// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the settings file: where it is, what it sets, its warnings, and the command line over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program/options.h"
#include "platform/program/settings.h"
#include "support/scratch_dir.h"

namespace {

// Writes small TOML files into a scratch directory, reads them with read_settings and checks the
// options they set and the warnings they give. Later tests go through parse_options_with_settings,
// which lays the command line over the file, and feed the text of settings_report back into
// read_settings. Options and warnings are shared by all reads within a test, so the loops that
// count warnings clear them before each read. Tests without the fixture cover the file's place,
// the key names and the flags of parse_options.
class platform_settings : public ::testing::Test {
protected:
    // Members are initialised in the order they stand: dir is built from scratch and path from
    // dir, so this order must stay.
    scratch_dir scratch{"settings"};
    std::string dir = scratch.path.string(), path = dir + "/settings.toml";
    platform_options options;
    std::vector<std::string> warnings;

    void read(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before read_settings opens it. Binary mode keeps the line ends as the test
        // gives them.
        std::ofstream(path, std::ios::binary) << text;
        read_settings(path, options, warnings);
    }
    std::string all_warnings() const {
        std::string all;
        for (const std::string& w : warnings) all += w + "\n";
        return all;
    }
};

TEST_F(platform_settings, missing_file_is_no_settings_and_no_warning) {
    read_settings(dir + "/absent.toml", options, warnings);
    read_settings("", options, warnings);
    EXPECT_TRUE(warnings.empty()) << all_warnings();
    // Compared with a fresh object rather than with numbers, so the test still holds when a
    // default changes.
    platform_options defaults;
    EXPECT_EQ(options.scale, defaults.scale);
    EXPECT_EQ(options.volume, defaults.volume);
    EXPECT_EQ(options.fullscreen, defaults.fullscreen);
    EXPECT_EQ(options.mute, defaults.mute);
}

TEST_F(platform_settings, valid_file_sets_every_key) {
    read(
        "# the player's window\nscale = 3\nfullscreen = true\nvolume = 40\nmute = true\nlanguage = \"en\"\n");
    EXPECT_TRUE(warnings.empty()) << all_warnings();
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.volume, 40);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.language, "en");
}

TEST_F(platform_settings, false_clears_a_flag_and_the_range_ends_are_accepted) {
    // Both are set beforehand; otherwise a false in the file could not be told from a key that was
    // never applied.
    options.fullscreen = true;
    options.mute = true;
    // 64 is the largest scale and 0 the smallest volume; 65 and negative numbers are refused in
    // the bad-value test.
    read("fullscreen = false\nmute = false\nscale = 64\nvolume = 0\n");
    EXPECT_TRUE(warnings.empty()) << all_warnings();
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.mute);
    EXPECT_EQ(options.scale, 64);
    EXPECT_EQ(options.volume, 0);
}

TEST_F(platform_settings, unknown_key_is_named_with_its_line_and_the_rest_still_applies) {
    read("volume = 30\n\ncolour = 3\n[window]\nscale = 2\n");
    ASSERT_EQ(warnings.size(), 2u) << all_warnings();
    EXPECT_NE(warnings[0].find(path + ":3: unknown key 'colour'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("ignored"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find(path + ":4: unknown key 'window'"), std::string::npos) << warnings[1];
    EXPECT_EQ(options.volume, 30);
    EXPECT_EQ(options.scale, 0);  // inside the unknown table: not the top-level key
}

struct bad_value_case {
    const char* line;
    const char* key;
};

TEST_F(platform_settings, bad_value_is_reported_with_its_line_and_leaves_the_default) {
    // Values wrong by range or by type. 1e2 would be 100 and within the range, but TOML reads it
    // as a float, and a whole number is wanted. 99999999999999 fits TOML's 64-bit integer but not
    // a 32-bit int.
    const bad_value_case cases[] = {
        {"scale = 65", "scale"},           {"scale = -1", "scale"},
        {"scale = 2.5", "scale"},          {"scale = \"2\"", "scale"},
        {"scale = true", "scale"},         {"volume = 101", "volume"},
        {"volume = -5", "volume"},         {"volume = 1e2", "volume"},
        {"mute = \"yes\"", "mute"},        {"mute = 1", "mute"},
        {"fullscreen = 0", "fullscreen"},  {"scale = 99999999999999", "scale"},
        {"language = \"de\"", "language"}, {"language = 44", "language"},
        {"language = \"\"", "language"},
    };
    for (const bad_value_case& c : cases) {
        SCOPED_TRACE(c.line);
        options = platform_options();
        warnings.clear();
        read(std::string("\n") + c.line + "\n");
        platform_options defaults;
        EXPECT_EQ(options.scale, defaults.scale);
        EXPECT_EQ(options.volume, defaults.volume);
        EXPECT_EQ(options.mute, defaults.mute);
        EXPECT_EQ(options.fullscreen, defaults.fullscreen);
        EXPECT_EQ(options.language, defaults.language);
        ASSERT_EQ(warnings.size(), 1u) << all_warnings();
        EXPECT_EQ(warnings[0].rfind(path + ":2: " + c.key + " = ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find("(ignored)"), std::string::npos) << warnings[0];
    }
}

TEST_F(platform_settings, file_that_is_not_toml_is_ignored_whole_with_its_line) {
    read("volume = 20\nscale = \n");
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_EQ(warnings[0].rfind(path + ":2: not valid TOML", 0), 0u) << warnings[0];
    EXPECT_EQ(options.volume, 100);  // nothing of a broken file applies
}

TEST_F(platform_settings, key_nested_too_deep_is_ignored_whole_with_its_line) {
    // Tens of thousands of dotted parts would overflow the TOML parser's stack.
    for (const char* form : {"%s = 1\n", "[%s]\n"}) {
        // One part here and 30999 from the loop make 31000 parts, or 61999 bytes. The whole file
        // stays just under the 64 KiB limit, so it is the depth that is refused and not the size.
        std::string key = "a";
        for (int i = 1; i < 31000; ++i) key += ".a";
        // The same key is tried as a dotted key and as a table header, since both build nested
        // tables.
        std::string text = "volume = 20\n" + std::string(form);
        text.replace(text.find("%s"), 2, key);
        warnings.clear();
        read(text);
        ASSERT_EQ(warnings.size(), 1u) << all_warnings();
        EXPECT_EQ(warnings[0], path + ":2: a key or value nests deeper than 256 levels (settings ignored)");
        EXPECT_EQ(options.volume, 100);
    }
}

TEST_F(platform_settings, unreadable_path_is_reported) {
    // A directory stands where the file should be. It cannot be read as a file even by root, whom
    // a file without read permission would not stop.
    std::system(("mkdir '" + path + "'").c_str());
    read_settings(path, options, warnings);
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_EQ(warnings[0].rfind(path + ": cannot be read", 0), 0u) << warnings[0];
}

TEST_F(platform_settings, command_line_overrides_the_file) {
    std::ofstream(path) << "scale = 2\nvolume = 40\nmute = true\n";
    const char* argv[] = {"zambrelo", "--scale", "3", "--volume=70", "demo"};
    std::string error;
    ASSERT_TRUE(parse_options_with_settings(5, argv, path, options, error, warnings)) << error;
    EXPECT_TRUE(warnings.empty()) << all_warnings();
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.volume, 70);
    EXPECT_TRUE(options.mute);  // from the file: the command line did not say
    EXPECT_EQ(options.words, std::vector<std::string>{"demo"});  // parsed once into the result
}

TEST_F(platform_settings, headless_and_help_runs_ignore_the_file) {
    // The unknown key is there to give the file away: had it been read, there would be a warning
    // as well as the volume 40.
    std::ofstream(path) << "volume = 40\ncolour = 1\n";
    const char* headless[] = {"zambrelo", "--headless", "--until", "1"};
    const char* help[] = {"zambrelo", "--help"};
    std::string error;
    ASSERT_TRUE(parse_options_with_settings(4, headless, path, options, error, warnings)) << error;
    EXPECT_EQ(options.volume, 100);
    EXPECT_TRUE(options.headless);
    ASSERT_TRUE(parse_options_with_settings(2, help, path, options, error, warnings)) << error;
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(warnings.empty()) << all_warnings();
}

TEST_F(platform_settings, bad_option_still_fails_with_the_files_warnings) {
    std::ofstream(path) << "colour = 1\n";
    const char* argv[] = {"zambrelo", "--scale", "x"};
    std::string error;
    // The bad option alone decides the result, as an unknown key in the file gives only a warning.
    EXPECT_FALSE(parse_options_with_settings(3, argv, path, options, error, warnings));
    EXPECT_NE(error.find("--scale"), std::string::npos) << error;
}

// Sets or clears an environment variable for one test and puts it back.
class EnvVar {
public:
    // A null value removes the variable, which is not the same as setting it to an empty string.
    // The name is kept as a bare pointer and has to outlive the object, as the string literals
    // used here do.
    EnvVar(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // Copied, because the string getenv points to may change with the setenv or unsetenv that
        // follows.
        if (had_) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // had_ keeps a variable that was unset apart from one that was set but empty, so each is put
    // back as it was.
    ~EnvVar() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string old_;
};

TEST(platform_settings_path, follows_the_xdg_rules) {
    struct path_case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_CONFIG_HOME counts only as an absolute path; when it is unset or relative, .config under
    // HOME is used instead.
    const path_case cases[] = {
        {"/cfg", "/home/p", "/cfg/zambrelo/settings.toml"},
        {nullptr, "/home/p", "/home/p/.config/zambrelo/settings.toml"},
        {"", "/home/p", "/home/p/.config/zambrelo/settings.toml"},
        {"relative/dir", "/home/p", "/home/p/.config/zambrelo/settings.toml"},
        {nullptr, nullptr, ""},
    };
    for (const path_case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both objects end with each pass of the loop, so every case starts from the environment
        // the test was run in.
        EnvVar xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(settings_path(), c.expected);
    }
}

TEST(platform_settings_keys, each_stands_for_an_option_of_the_table) {
    std::string help = options_help();
    for (const settings_key& key : settings_keys()) {
        SCOPED_TRACE(key.key);
        std::string option = std::string("--") + key.key;  // screenshot_dir for --screenshot-dir
        for (char& c : option) c = c == '_' ? '-' : c;
        // A key is its option's name with '_' for '-', so a settings key named differently from
        // its option fails here.
        EXPECT_EQ(option, key.option);
        EXPECT_NE(help.find(std::string("  ") + key.option + " "), std::string::npos);
    }
}

// A file's name, where "~/" is the home directory, as a shell would read it.
TEST_F(platform_settings, transcript_names_a_file) {
    // Only a "~/" at the very start is replaced by HOME: ~/notes.txt becomes /home/p/notes.txt,
    // while a~/b stays as written.
    const struct {
        const char* line;
        const char* file;
    } cases[] = {
        {"transcript = \"notes.txt\"", "notes.txt"},
        {"transcript = '/tmp/enqu\u00eate.txt'", "/tmp/enqu\u00eate.txt"},
        {"transcript = \"~/notes.txt\"", "/home/p/notes.txt"},
        {"transcript = \"a~/b\"", "a~/b"},
    };
    // Fixed for the test, so that the expected path does not depend on who runs it.
    EnvVar home("HOME", "/home/p");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        options = platform_options();
        warnings.clear();
        read(std::string(c.line) + "\n");
        EXPECT_TRUE(warnings.empty()) << all_warnings();
        EXPECT_EQ(options.transcript, c.file);
    }
    for (const char* bad : {"transcript = \"\"", "transcript = true", "transcript = 3"}) {
        SCOPED_TRACE(bad);
        options = platform_options();
        warnings.clear();
        read(std::string(bad) + "\n");
        EXPECT_EQ(options.transcript, "");
        EXPECT_EQ(warnings.size(), 1u) << all_warnings();
    }
}

}  // namespace

// Each flag's negative undoes it, whichever of the file and the command line set it.
TEST_F(platform_settings, a_flags_negative_on_the_command_line_undoes_the_file) {
    std::ofstream(path) << "fullscreen = true\nmute = true\n";
    // --windowed clears fullscreen just as --no-fullscreen does.
    const char* argv[] = {"zambrelo", "--no-mute", "--windowed"};
    std::string error;
    ASSERT_TRUE(parse_options_with_settings(3, argv, path, options, error, warnings)) << error;
    EXPECT_FALSE(options.mute);
    EXPECT_FALSE(options.fullscreen);
    // The origin follows whoever decided last: the file set mute first, but the command line had
    // the final say.
    EXPECT_EQ(options.origins["mute"], "command line");
}

// A notebook kept in the settings can be left off for one run.
TEST_F(platform_settings, no_transcript_on_the_command_line_undoes_the_files) {
    std::ofstream(path) << "transcript = \"notes.txt\"\n";
    for (const char* word : {"--no-transcript", "--transcript=other.txt"}) {
        SCOPED_TRACE(word);
        // One array serves two command lines. For --no-transcript, word[2] is 'n' and only the
        // first two entries are passed. For --transcript=other.txt it is 't', all three are
        // passed, and the --no-transcript at the end undoes the name just given.
        const char* argv[] = {"zambrelo", word, "--no-transcript"};
        options = platform_options();
        std::string error;
        ASSERT_TRUE(parse_options_with_settings(word[2] == 'n' ? 2 : 3, argv, path, options, error, warnings))
            << error;
        EXPECT_EQ(options.transcript, "");
        EXPECT_EQ(options.origins["transcript"], "command line");
    }
    // The last one counts the other way round too: a name after --no-transcript is taken.
    const char* again[] = {"zambrelo", "--no-transcript", "--transcript", "later.txt"};
    std::string error;
    ASSERT_TRUE(parse_options_with_settings(4, again, path, options, error, warnings)) << error;
    EXPECT_EQ(options.transcript, "later.txt");
}

// Below a count's smallest value is a bad value, as above its largest.
TEST_F(platform_settings, a_count_below_its_smallest_is_a_bad_value_naming_its_bounds) {
#ifndef ZAMBRELO_SPEECH
    GTEST_SKIP() << "built without reading aloud";
#endif
    read("speak_rate = 79\n");
    EXPECT_EQ(options.speak_rate, platform_options().speak_rate);
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    // The same wording as the command line's refusal, where the bounds and the default also stand
    // together.
    EXPECT_NE(warnings[0].find("a whole number, 80 to 450 (default 175)"), std::string::npos) << warnings[0];
}

TEST(platform_options, the_last_of_a_flag_and_its_negative_counts) {
    // Each flag ends as its last mention leaves it, and flags do not touch one another. --windowed
    // and --no-fullscreen both act on fullscreen, so either can undo an earlier --fullscreen and
    // be undone by a later one.
    const struct {
        std::vector<const char*> args;
        bool fullscreen, mute, stats;
    } cases[] = {
        {{"--fullscreen", "--no-fullscreen"}, false, false, false},
        {{"--no-fullscreen", "--fullscreen"}, true, false, false},
        {{"--windowed", "--fullscreen", "--mute"}, true, true, false},
        {{"--fullscreen", "--windowed", "--stats", "--no-stats"}, false, false, false},
        {{"--no-mute"}, false, false, false},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"zambrelo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(std::string(c.args.front()) + " ...");
        platform_options o;
        std::string error;
        ASSERT_TRUE(parse_options(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        EXPECT_EQ(o.fullscreen, c.fullscreen);
        EXPECT_EQ(o.mute, c.mute);
        EXPECT_EQ(o.stats, c.stats);
    }
}

TEST(platform_options, only_flags_and_the_notebook_have_a_negative) {
    // A count, a request such as --help and the option --record have no negative. In --no-no-mute
    // the prefix must not be taken off twice, a bare --no- names nothing, and a negative takes no
    // value, so =1 and =x are refused even where the negative itself exists.
    for (const char* word : {"--no-scale", "--no-help", "--no-version", "--no-record", "--no-no-mute",
                             "--no-", "--no-mute=1", "--no-transcript=x"}) {
        const char* argv[] = {"zambrelo", word};
        platform_options o;
        std::string error;
        EXPECT_FALSE(parse_options(2, argv, o, error)) << word;
        EXPECT_FALSE(error.empty()) << word;
    }
}

TEST(platform_options, words_after_the_double_dash_are_the_games) {
    // Only the first -- ends the options and is dropped; the second comes after it and is kept as
    // a word like the others.
    const char* argv[] = {"zambrelo", "--mute", "--", "--fullscreen", "-x", "--", "demo"};
    platform_options o;
    std::string error;
    ASSERT_TRUE(parse_options(7, argv, o, error)) << error;
    EXPECT_TRUE(o.mute);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.words, (std::vector<std::string>{"--fullscreen", "-x", "--", "demo"}));
}

TEST_F(platform_settings, another_file_or_none_is_read_as_asked) {
    // The usual file says 40, a volume that must not show in the runs below: the file named there
    // gives 20, and no file at all gives the default 100.
    std::ofstream(path) << "volume = 40\n";
    const std::string other = dir + "/other.toml";
    std::ofstream(other) << "volume = 20\nscale = 2\n";
    std::string error;
    {
        const char* argv[] = {"zambrelo", "--settings", other.c_str()};
        platform_options o;
        ASSERT_TRUE(parse_options_with_settings(3, argv, path, o, error, warnings)) << error;
        EXPECT_EQ(o.volume, 20);
        EXPECT_EQ(o.scale, 2);
        EXPECT_EQ(o.settings_read, other);
        // A value from a file has the file and its line as origin; one left at its default has no
        // entry, as the empty map in the next block shows.
        EXPECT_EQ(o.origins["volume"], other + ":1");
    }
    {
        const char* argv[] = {"zambrelo", "--no-settings"};
        platform_options o;
        ASSERT_TRUE(parse_options_with_settings(2, argv, path, o, error, warnings)) << error;
        EXPECT_EQ(o.volume, 100);
        EXPECT_EQ(o.settings_read, "");
        EXPECT_TRUE(o.origins.empty());
    }
    {
        // A missing file is an error when --settings names it, whereas read_settings passes over
        // one in silence.
        const std::string absent = dir + "/absent.toml";
        const char* argv[] = {"zambrelo", "--settings", absent.c_str()};
        platform_options o;
        EXPECT_FALSE(parse_options_with_settings(3, argv, path, o, error, warnings));
        EXPECT_NE(error.find("--settings " + absent + ": No such file"), std::string::npos) << error;
    }
    {  // a name with a control character is shown escaped
        // The escape ends at the '[', so this is a single ESC byte, which together with [2J would
        // clear a terminal. The message has to carry the four characters \x1b in its place.
        const std::string absent = dir + "/a\x1b[2Jb.toml";
        const char* argv[] = {"zambrelo", "--settings", absent.c_str()};
        platform_options o;
        EXPECT_FALSE(parse_options_with_settings(3, argv, path, o, error, warnings));
        EXPECT_EQ(error, "--settings " + dir + "/a\\x1b[2Jb.toml: No such file or directory");
    }
    EXPECT_TRUE(warnings.empty()) << all_warnings();
}

// The report reads back as the same settings, and says where each came from.
TEST_F(platform_settings, the_printed_settings_read_back_as_the_same_and_name_their_origin) {
    std::ofstream(path) << "language = \"en\"\n\nvolume = 40\ntranscript = \"a \\\"quoted\\\" name\"\n";
    const char* argv[] = {"zambrelo", "--scale", "3", "--mute"};
    std::string error;
    ASSERT_TRUE(parse_options_with_settings(4, argv, path, options, error, warnings)) << error;
    const std::string report = settings_report(options);
    EXPECT_EQ(report.rfind("# settings file " + path + "\n", 0), 0u) << report;
    // The line end before and the blank after keep this from matching a longer key that ends in
    // volume, or a longer number such as 400.
    EXPECT_NE(report.find("\nvolume = 40 "), std::string::npos) << report;
    EXPECT_NE(report.find("# " + path + ":3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nscale = 3 "), std::string::npos) << report;
    EXPECT_NE(report.find("\nfullscreen = false "), std::string::npos) << report;
    EXPECT_NE(report.find("# default\n"), std::string::npos) << report;
    EXPECT_NE(report.find("# command line\n"), std::string::npos) << report;

    const std::string kept = dir + "/kept.toml";
    // The origins stand behind a '#', which TOML takes as a comment, so the report can be read as
    // a settings file just as it is.
    std::ofstream(kept) << report;
    // Starts from the defaults and sees no command line, so the scale 3 and the mute found below
    // can only have come through the report.
    platform_options again;
    read_settings(kept, again, warnings);
    EXPECT_TRUE(warnings.empty()) << all_warnings();
    EXPECT_EQ(again.language, "en");
    EXPECT_EQ(again.volume, 40);
    EXPECT_EQ(again.scale, 3);
    EXPECT_TRUE(again.mute);
    EXPECT_EQ(again.transcript, "a \"quoted\" name");
}

namespace {

// Warnings come in the file's order, names escaped (an ESC in a key never
// reaches the terminal), the list of keys given once, and a file of many
// wrong lines is told in a screenful.
TEST_F(platform_settings, warnings_follow_the_file_escaped_and_bounded) {
    read("zoom = 1\nvolume = 500\n\"\\u001b[2Jwipe\" = 1\nalpha = 2\n");
    ASSERT_EQ(warnings.size(), 4u) << all_warnings();
    EXPECT_EQ(warnings[0].rfind(path + ":1: unknown key 'zoom' (ignored); the keys are language, ", 0), 0u)
        << warnings[0];
    EXPECT_EQ(warnings[1].rfind(path + ":2: volume = 500 is not ", 0), 0u) << warnings[1];
    // The list of valid keys went with the first unknown key; this warning and the next end after
    // "(ignored)".
    EXPECT_EQ(warnings[2], path + ":3: unknown key '\\x1b[2Jwipe' (ignored)");
    EXPECT_EQ(warnings[3], path + ":4: unknown key 'alpha' (ignored)");

    std::string many;
    for (int i = 0; i < 5000; ++i) many += "k" + std::to_string(i) + " = 1\n";
    warnings.clear();
    read(many);
    ASSERT_EQ(warnings.size(), 21u);
    EXPECT_EQ(warnings[19], path + ":20: unknown key 'k19' (ignored)");
    EXPECT_EQ(warnings[20], path + ": more lines that are ignored; only the first 20 are told");
}

// Past its size limit, a file is ignored whole in one line, unread.
TEST_F(platform_settings, a_file_past_its_limit_is_ignored_in_one_line) {
    std::string text = "volume = 30\n";
    // 64u << 10 is 65536 bytes, and one more puts the file just past the limit. The filling is
    // line ends, so the text remains valid TOML and only its size can be the reason for refusing
    // it.
    text.resize((64u << 10) + 1, '\n');
    read(text);
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_EQ(warnings[0], path + ": cannot be read: larger than 64 KiB (settings ignored)");
    EXPECT_EQ(options.volume, 100);
}

// What --print-settings prints reads back as the settings it shows: a
// name of bytes that are not UTF-8 stays a comment (the rest still reads),
// a file name with a line's end adds no line, and "~/" given as a name of
// its own is not taken for the home directory.
TEST_F(platform_settings, the_printed_settings_read_back_whatever_the_names_hold) {
    // The file's name holds a line end followed by what looks like a setting. Copied bare into the
    // report's opening comment, it would start a new line and set the volume to 7 on reading back;
    // the check below wants the default 100.
    const std::string odd = dir + "/x\nvolume = 7";
    std::ofstream(odd) << "scale = 2\n";
    // The byte ff occurs in no UTF-8 text, and a TOML file has to be UTF-8, so the report cannot
    // hold this name as a value.
    const std::string raw_name = "notes-\xff.txt";
    const char* argv[] = {"zambrelo",       "--settings",       odd.c_str(), "--transcript",
                          raw_name.c_str(), "--screenshot-dir", "~/shots"};
    std::string error;
    ASSERT_TRUE(parse_options_with_settings(7, argv, path, options, error, warnings)) << error;
    const std::string report = settings_report(options);
    EXPECT_NE(report.find("# transcript = \"notes-\\xff.txt\" (not UTF-8: cannot be kept here)"),
              std::string::npos)
        << report;
    const std::string kept = dir + "/kept.toml";
    std::ofstream(kept) << report;
    platform_options again;
    warnings.clear();
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME points elsewhere for this one reading, so a "~/" wrongly expanded would show up as
    // /home/elsewhere/shots.
    setenv("HOME", "/home/elsewhere", 1);
    read_settings(kept, again, warnings);
    setenv("HOME", home.c_str(), 1);
    EXPECT_TRUE(warnings.empty()) << all_warnings();
    EXPECT_EQ(again.scale, 2);
    EXPECT_EQ(again.volume, 100);
    EXPECT_EQ(again.transcript, "");
    // The report puts "./" in front of the name. It still means the same place, but no longer
    // begins with "~/", so reading it back does not expand it.
    EXPECT_EQ(again.screenshot_dir, "./~/shots");
}

}  // namespace
