// SPDX-License-Identifier: GPL-2.0-or-later
// The command line: the platform's options taken out of it, their bounds,
// their refusals, --help, and the country a language sets the machine up for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/audio_wav.h"
#include "platform/program/options.h"

namespace {

// Runs parse_options on hand-made command lines and checks the options it fills, the words it
// leaves over and the error it gives on refusal. Bounds and defaults are also looked up in the
// text of options_help, so that the parser and the help cannot drift apart. Each command line gets
// a fresh platform_options, so nothing carries over from one case to the next. The country is
// worked out from the parsed result by country_for.
TEST(platform_options, platform_options_are_taken_out_and_the_rest_are_the_games) {
    // Both ways of giving a value are here, --out=o and --scale 3. The x right after the 3 must
    // end up among the words and not be taken as more of --scale.
    const char* argv[] = {"zambrelo", "demo", "--headless", "--until", "2.5",    "--out=o",
                          "--scale",  "3",    "x",          "--mute",  "--data", "d"};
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
    // Short options are matched whole and by case: -hV is one unknown word, not -h and -V
    // together.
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
        // Needs a case with at least one argument, as back() of an empty vector is undefined.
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
// the same bounds, --help once.
TEST(platform_options, a_count_is_held_to_its_rows_bounds_which_help_and_the_refusal_name) {
    const struct {
        const char* option;
        std::vector<const char*> bad;
        const char* bounds;
    } cases[] = {
        {"--scale", {"65"}, "0 to 64 (default 0)"},
        {"--volume", {"101"}, "0 to 100 (default 100)"},
        {"--controller-dead-zone", {"91"}, "0 to 90 (default 25)"},
#ifdef ZAMBRELO_SPEECH
        {"--speak-rate", {"10", "79", "451"}, "80 to 450 (default 175)"},
        {"--speak-volume", {"101"}, "0 to 100 (default 100)"},
#endif
    };
    const std::string help = options_help();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // The two blanks before and the one after pin the option's own line in the list, so that a
        // mention in running text or a longer name with the same beginning is not found instead.
        std::string::size_type at = help.find(std::string("  ") + c.option + " ");
        ASSERT_NE(at, std::string::npos);
        const std::string line = help.substr(at, help.find('\n', at) - at);
        EXPECT_NE(line.find(std::string(", ") + c.bounds), std::string::npos) << line;
        // The first and the last occurrence at the same place mean that the bounds stand once in
        // the line.
        EXPECT_EQ(line.find(c.bounds), line.rfind(c.bounds)) << line;
        for (const char* bad : c.bad) {
            const char* argv[] = {"zambrelo", c.option, bad};
            platform_options o;
            std::string error;
            EXPECT_FALSE(parse_options(3, argv, o, error)) << bad;
            EXPECT_NE(error.find(std::string("a whole number, ") + c.bounds), std::string::npos) << error;
        }
    }
#ifdef ZAMBRELO_SPEECH
    // The two ends are themselves accepted; with 79 and 451 refused above, the range is checked
    // exactly on both sides.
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
    // Numbers are plain decimal digits, with a fraction allowed only for --until. strtod would
    // take 1e3, 0x10, inf and a leading blank, so these cases fail if the parser ever leans on it
    // alone. The others are an unknown option, missing values, a value given to a flag, and a
    // language that is unknown or in the wrong case.
    const std::vector<std::vector<const char*>> cases = {
        {"--frobnicate"},     {"--until"},         {"--until", "soon"}, {"--until", "-1"},
        {"--scale", "1.5"},   {"--volume", "101"}, {"--mute=yes"},      {"--data", ""},
        {"--language", "de"}, {"--language=EN"},   {"--language", ""},  {"--until", "0x10"},
        {"--scale", "1e1"},   {"--until=1e3"},     {"--volume", "+5"},  {"--until", " 1"},
        {"--until", "inf"},   {"--scale", "2 "},
    };
    for (const auto& args : cases) {
        std::vector<const char*> argv{"zambrelo"};
        argv.insert(argv.end(), args.begin(), args.end());
        platform_options o;
        std::string error;
        EXPECT_FALSE(parse_options(static_cast<int>(argv.size()), argv.data(), o, error)) << args[0];
        // The error has to name the option without its value: --mute=yes is cut at the '=' to
        // --mute. Without an '=' find gives npos, and substr then keeps the whole word.
        EXPECT_NE(error.find(std::string(args[0]).substr(0, std::string(args[0]).find('='))),
                  std::string::npos)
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
    // The number comes from audio_wav_longest_s, cut to whole seconds, so changing the limit there
    // without the help text following fails here.
    EXPECT_NE(help.find("audio.wav holds the first " + longest), std::string::npos) << help;
}

TEST(platform_options, seconds_are_read_to_the_nanosecond) {
    // Digits past the ninth are rounded to the nearest nanosecond, a half going up: 1.0000000005
    // gives 1'000'000'001, while 1.00000000049 gives 1'000'000'000. The largest case, 10^9
    // seconds, is 10^18 ns and still fits int64_t, which ends near 9.22 * 10^18. Leading zeros do
    // not make a number octal.
    const struct {
        const char* text;
        int64_t ns;
    } cases[] = {
        {"0", 0},
        {"2", 2'000'000'000},
        {"0.25", 250'000'000},
        {"1.000000001", 1'000'000'001},
        {"0.1", 100'000'000},
        {"1.0000000005", 1'000'000'001},
        {"1.00000000049", 1'000'000'000},
        {"007.5", 7'500'000'000},
        {"1000000000", 1'000'000'000'000'000'000},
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
    // Without --language the country is the one fr gives, 33.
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

}  // namespace
