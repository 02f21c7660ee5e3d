// SPDX-License-Identifier: GPL-2.0-or-later
// Reading aloud: each edition's words said for numbers, hours and clue
// marks, and which part of a window line is said.
#ifdef ZAMBRELO_SPEECH
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/speech/spoken.h"

namespace {

// Checks the words read aloud in French and English, mostly from tables. Number rows go straight
// to french_number or english_number; text rows go to spoken_text with the forms of their
// language, which must turn clue marks and hours into words and leave other figures as they stand.
// A table feeds its own parameterized suite, so a new row is a new test. The last test stands
// apart: it checks which part of a line utterance_of picks and whether it interrupts.
struct number_case {
    int n;
    const char* words;
};

// The rows sit where the spelling turns. A multiplied vingt or cent has its s only at the end: 80
// is quatre-vingts but 81 quatre-vingt-un, 200 is deux cents but 201 deux cent un and 200000 deux
// cent mille. 71 takes "et", 91 does not.
const number_case french_number_cases[] = {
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

// "And" joins the hundreds to what follows them, as in 105. Without hundreds it comes right after
// the thousand (1005), and a bare 200000 has none.
const number_case english_number_cases[] = {
    {0, "zero"},
    {13, "thirteen"},
    {19, "nineteen"},
    {20, "twenty"},
    {21, "twenty-one"},
    {45, "forty-five"},
    {99, "ninety-nine"},
    {100, "one hundred"},
    {105, "one hundred and five"},
    {1000, "one thousand"},
    {1005, "one thousand and five"},
    {1789, "one thousand seven hundred and eighty-nine"},
    {200000, "two hundred thousand"},
    {999999, "nine hundred and ninety-nine thousand nine hundred and ninety-nine"},
};

// GoogleTest finds this by argument type and shows n in a failure message instead of the raw bytes
// of the struct.
void PrintTo(const number_case& c, std::ostream* out) { *out << c.n; }
// Test names must be unique within a suite, so a table may hold each n only once. A negative n
// would put a minus sign in the name, which is not allowed.
std::string number_name(const testing::TestParamInfo<number_case>& info) {
    return "n" + std::to_string(info.param.n);
}

struct platform_read_aloud_french_number : testing::TestWithParam<number_case> {};
TEST_P(platform_read_aloud_french_number, is_said_in_french_words) {
    EXPECT_EQ(french_number(GetParam().n), GetParam().words);
}
INSTANTIATE_TEST_SUITE_P(speech, platform_read_aloud_french_number, testing::ValuesIn(french_number_cases),
                         number_name);

struct platform_read_aloud_english_number : testing::TestWithParam<number_case> {};
TEST_P(platform_read_aloud_english_number, is_said_in_english_words) {
    EXPECT_EQ(english_number(GetParam().n), GetParam().words);
}
INSTANTIATE_TEST_SUITE_P(speech, platform_read_aloud_english_number, testing::ValuesIn(english_number_cases),
                         number_name);

struct spoken_case {
    const char* name;
    const spoken_forms* forms;
    const char* shown;
    const char* said;
};

// Only addresses are taken here; the forms themselves are read when a test runs.
const spoken_forms* const fr = &french_speech;
const spoken_forms* const en = &english_speech;

// Rows that must change stand beside near misses that must not: 17H45 is an hour, while 3H2, 25H
// and A17H45 stay as written. Clue numbers are read as a number up to six digits once leading
// zeros are dropped, so *000999999 is a number but *1000000 is said digit by digit.
const spoken_case spoken_cases[] = {
    {"clue_mark", fr, "*12", "indice douze"},
    {"clue_mark_named_already", fr, "indice *12", "indice douze"},
    {"clue_mark_after_text", fr, "deux caisses de maquereaux.' *19",
     "deux caisses de maquereaux.' indice dix-neuf"},
    {"hour_and_minutes", fr, "17H45", "dix-sept heures quarante-cinq"},
    {"hours_in_a_sentence", fr, "de 9H à 10H15, deux", "de neuf heures à dix heures quinze, deux"},
    {"one_o_clock", fr, "vers 1H", "vers une heure"},
    {"feminine_one", fr, "21H01", "vingt et une heures une"},
    {"on_the_hour_with_zero_minutes", fr, "16H00.", "seize heures."},
    {"a_star_alone", fr, "* suite", "* suite"},
    // Every digit of a long clue number is said, none left over as a figure.
    {"clue_mark_of_seven_digits", fr, "*1000000",
     "indice un z\u00e9ro z\u00e9ro z\u00e9ro z\u00e9ro z\u00e9ro z\u00e9ro"},
    {"clue_mark_of_leading_zeros", fr, "*00000000000", "indice z\u00e9ro"},
    {"clue_mark_of_six_digits_after_zeros", fr, "*000999999",
     "indice neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},
    {"other_numbers_as_they_stand", fr, "87.4 Mhz, CADENAS 1789", "87.4 Mhz, CADENAS 1789"},
    {"one_minute_digit_is_no_hour", fr, "3H2", "3H2"},
    {"no_hour_past_24", fr, "25H", "25H"},
    {"inside_a_word", fr, "A17H45 B9Hz", "A17H45 B9Hz"},
    {"english_clue_mark", en, "*12", "clue twelve"},
    {"english_clue_mark_named_already", en, "a tuner: Clue *3", "a tuner: Clue three"},
    {"english_clue_mark_after_another_word", en, "unclue *3", "unclue clue three"},
    {"english_clue_mark_after_text", en, "two crates of mackerel.' *19",
     "two crates of mackerel.' clue nineteen"},
    {"english_hour_and_minutes", en, "17H45", "seventeen forty-five"},
    {"english_hours_in_a_sentence", en, "from 9H to 10H15, two",
     "from nine hundred hours to ten fifteen, two"},
    {"english_minutes_below_ten", en, "at 10H05.", "at ten oh five."},
    {"english_on_the_hour_with_zero_minutes", en, "16H00.", "sixteen hundred hours."},
    {"english_other_numbers_as_they_stand", en, "87.4 Mhz, PADLOCK 1789", "87.4 Mhz, PADLOCK 1789"},
    {"english_inside_a_word", en, "A17H45 B9Hz", "A17H45 B9Hz"},
};

void PrintTo(const spoken_case& c, std::ostream* out) { *out << c.name; }

struct platform_read_aloud_text : testing::TestWithParam<spoken_case> {};

TEST_P(platform_read_aloud_text, says_the_games_notations_in_words) {
    EXPECT_EQ(spoken_text(GetParam().shown, *GetParam().forms), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(speech, platform_read_aloud_text, testing::ValuesIn(spoken_cases),
                         [](const testing::TestParamInfo<spoken_case>& info) {
                             return std::string(info.param.name);
                         });

// The last field is a byte offset, not a count of letters: the question's size marks where the
// answer begins, so only " SAM" is said, its leading space kept, and the 17H45 before it is not
// repeated.
TEST(platform_read_aloud_line, a_new_text_interrupts_and_a_row_given_again_says_only_its_new_part) {
    text_lines::line first{"Il y a un embarcadère.", 660, true, 0};
    utterance u = utterance_of(first, french_speech);
    EXPECT_TRUE(u.interrupts);
    EXPECT_EQ(u.text, "Il y a un embarcadère.");
    const std::string question = "Qui meurt à 17H45 ?";
    text_lines::line answered{question + " SAM", 1140, false, question.size()};
    u = utterance_of(answered, french_speech);
    EXPECT_FALSE(u.interrupts);
    EXPECT_EQ(u.text, " SAM");
}

}  // namespace
#endif
