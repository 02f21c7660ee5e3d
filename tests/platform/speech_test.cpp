// SPDX-License-Identifier: GPL-2.0-or-later
// Reading aloud: the French words said for numbers, hours and clue marks,
// and which part of a window line is said.
#ifdef ZAMBRELO_SPEECH
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/speech/spoken.h"

namespace {

// Checks how numbers and window text become spoken French. Two tables drive parameterised tests,
// one passing integers to french_number and the other whole strings to spoken_french, each row
// running as a test named from its data. A last plain test builds window lines by hand and checks
// what utterance_of keeps of them.
struct number_case {
    int n;
    const char* words;
};

// The rows sit where French spelling changes: 80 and 200 take a final s that 81, 201 and 200000
// drop, and 21 and 71 take "et" where 81 and 91 do not.
const number_case number_cases[] = {
    {0, "zéro"},
    {1, "un"},
    {16, "seize"},
    {17, "dix-sept"},
    {21, "vingt et un"},
    {45, "quarante-cinq"},
    {70, "soixante-dix"},
    {71, "soixante et onze"},
    {79, "soixante-dix-neuf"},
    {80, "quatre-vingts"},
    {81, "quatre-vingt-un"},
    {91, "quatre-vingt-onze"},
    {100, "cent"},
    {200, "deux cents"},
    {201, "deux cent un"},
    {1000, "mille"},
    {1789, "mille sept cent quatre-vingt-neuf"},
    {2000, "deux mille"},
    {200000, "deux cent mille"},
    {999999, "neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},
};

void PrintTo(const number_case& c, std::ostream* out) { *out << c.n; }

struct platform_read_aloud_number : testing::TestWithParam<number_case> {};

TEST_P(platform_read_aloud_number, is_said_in_french_words) {
    EXPECT_EQ(french_number(GetParam().n), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(speech, platform_read_aloud_number, testing::ValuesIn(number_cases),
                         [](const testing::TestParamInfo<number_case>& info) {
                             // GoogleTest wants unique names without signs or spaces, so 1789
                             // becomes n1789; a negative or repeated number here would break that.
                             return "n" + std::to_string(info.param.n);
                         });

struct spoken_case {
    const char* name;
    const char* shown;
    const char* said;
};

// The last five rows must come back unchanged, since a lone star, a single minute digit, an hour
// of 25 or a letter touching the notation rules out a reading.
const spoken_case spoken_cases[] = {
    {"clue_mark", "*12", "indice douze"},
    {"clue_mark_after_text", "deux caisses de maquereaux.' *19",
     "deux caisses de maquereaux.' indice dix-neuf"},
    {"hour_and_minutes", "17H45", "dix-sept heures quarante-cinq"},
    {"hours_in_a_sentence", "de 9H à 10H15, deux", "de neuf heures à dix heures quinze, deux"},
    {"one_o_clock", "vers 1H", "vers une heure"},
    {"feminine_one", "21H01", "vingt et une heures une"},
    {"on_the_hour_with_zero_minutes", "16H00.", "seize heures."},
    {"a_star_alone", "* suite", "* suite"},
    {"other_numbers_as_they_stand", "87.4 Mhz, CADENAS 1789", "87.4 Mhz, CADENAS 1789"},
    {"one_minute_digit_is_no_hour", "3H2", "3H2"},
    {"no_hour_past_24", "25H", "25H"},
    {"inside_a_word", "A17H45 B9Hz", "A17H45 B9Hz"},
};

void PrintTo(const spoken_case& c, std::ostream* out) { *out << c.name; }

struct platform_read_aloud_text : testing::TestWithParam<spoken_case> {};

TEST_P(platform_read_aloud_text, says_the_games_notations_in_words) {
    EXPECT_EQ(spoken_french(GetParam().shown), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(speech, platform_read_aloud_text, testing::ValuesIn(spoken_cases),
                         [](const testing::TestParamInfo<spoken_case>& info) {
                             return std::string(info.param.name);
                         });

TEST(platform_read_aloud_line, a_new_text_interrupts_and_a_row_given_again_says_only_its_new_part) {
    text_lines::line first{"Il y a un embarcadère.", 660, true, 0};
    utterance u = utterance_of(first);
    EXPECT_TRUE(u.interrupts);
    EXPECT_EQ(u.text, "Il y a un embarcadère.");
    const std::string question = "Qui meurt à 17H45 ?";
    // The offset counts bytes, 20 here as à takes two in UTF-8, so what is left to say is " SAM"
    // with its leading space.
    text_lines::line answered{question + " SAM", 1140, false, question.size()};
    u = utterance_of(answered);
    EXPECT_FALSE(u.interrupts);
    EXPECT_EQ(u.text, " SAM");
}

}  // namespace
#endif
