// SPDX-License-Identifier: GPL-2.0-or-later
// The questionnaire: judging answers by their byte sum, the 22 questions in
// order, the closing text, T to run it again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "data/puzzle.h"
#include "questionnaire/questionnaire.h"
#include "support/frame_island.h"
#include "support/screen_cells.h"

namespace {

using frame_test::outcome;

// Steps such as type, key, until and snap are queued first and played while run executes the
// questionnaire, so a test reads as script, run, then checks on the snapshots and on what the
// until steps recorded.
struct questionnaire_questions : frame_test::small_island {
    void SetUp() override {
        small_island::SetUp();
        enter_graphics_mode();
        // With its corners at 0, 0 and 39, 24 the window covers the whole screen, so text_window's
        // cursor can be used directly as a screen position by the helpers below.
        console_set_window(0, 0, 39, 24, 3);
    }
    // The verdict nearest above the cursor: the last one printed.
    static std::string last_verdict() {
        // Earlier verdicts may still stand higher up, so the search goes upward from the cursor
        // and stops at the first match. Trailing blanks are cut; without a verdict the result is
        // an empty string.
        for (int row = text_window.row; row >= 0; --row) {
            std::string line = test_backend::screen_line(row);
            if (line.rfind("REPONSE", 0) == 0) return line.substr(0, line.find_last_not_of(' ') + 1);
        }
        return "";
    }
};

// The cursor stands behind a question's "? ": the question is printed whole.
bool question_waits() {
    const uint8_t* memory = machine::screen_state().memory;
    const int column = text_window.column, row = text_window.row;
    // The column test comes first so that no cell left of the screen is read. Behind "Qui ? " the
    // cursor is at column 6 and cells 4 and 5 are compared; one echoed character is enough to make
    // this false.
    return column >= 2 && readback::cell_text(memory, column - 2, row) == "?" &&
           readback::cell_text(memory, column - 1, row) == " ";
}

// An answer of capitals and digits whose byte sum is `sum`.
std::string answer_with_sum(int sum) {
    std::string s;
    // Stopping at 138 or less leaves a rest that one 'Z' or a '0' plus one character can cover.
    // 514 gives five 'Z' (450) and a last character of code 64; 1300 gives thirteen 'Z', a '0' and
    // 'R' (1170 + 48 + 82).
    while (sum > 90 + 48) {
        s += 'Z';
        sum -= 90;
    }
    if (sum > 90) {
        s += '0';
        sum -= 48;
    }
    // After the steps above the rest is at most 90, and at least 43 if either of them took
    // something off. A sum that starts below 32 has no printable character and gives an empty
    // answer.
    if (sum >= 32) s += char(sum);
    return s;
}

// The typed text includes the Return that ends the answer, except where the twentieth character
// ends it.
struct verdict_case {
    const char* name;
    std::string typed;
    uint16_t expected_sum;
    bool right;
};

// GoogleTest calls this to print a parameter in its messages, so a failing case shows up by its
// name.
void PrintTo(const verdict_case& c, std::ostream* os) { *os << c.name; }

struct questionnaire_verdicts : questionnaire_questions, ::testing::WithParamInterface<verdict_case> {};

// The sum takes no account of order but does count case and blanks: "LADNEWG" gives 514 like
// "GWENDAL", while "gwendal" gives 514 + 7 * 32 = 738 and a trailing blank gives 546. Characters
// taken back by backspace do not count.
TEST_P(questionnaire_verdicts, go_by_the_byte_sum_of_the_answer_as_typed) {
    const verdict_case& c = GetParam();
    type(c.typed);
    ASSERT_EQ(run([&] { ask_question("Qui ? ", c.expected_sum); }, 10), outcome::returned);
    EXPECT_EQ(now().line(0).substr(0, 6), "Qui ? ");
    EXPECT_EQ(last_verdict(), c.right ? "REPONSE VRAIE" : "REPONSE FAUSSE");
    // The verdict is followed by two empty lines.
    EXPECT_EQ(text_window.column, 0);
}

// "GWENDAL" sums to 514.
INSTANTIATE_TEST_SUITE_P(
    cases, questionnaire_verdicts,
    ::testing::Values(verdict_case{"right", "GWENDAL\r", 514, true},
                      verdict_case{"permutation", "LADNEWG\r", 514, true},
                      verdict_case{"same_sum_other_text", "GWENDAK\rx", 513, true},
                      verdict_case{"lower_case", "gwendal\r", 514, false},
                      verdict_case{"trailing_space", "GWENDAL \r", 514, false},
                      verdict_case{"empty", "\r", 514, false},
                      verdict_case{"empty_never_matches_zero_free_sums", "\r", 1, false},
                      verdict_case{"backspace_takes_a_character_back", "GWENDALS\bS\b\r", 514, true},
                      verdict_case{"twenty_characters_end_the_line", std::string(20, 'A'), 1300, true}),
    [](const ::testing::TestParamInfo<verdict_case>& i) { return i.param.name; });

TEST_F(questionnaire_questions, a_twentieth_character_is_followed_by_the_verdicts_own_newline) {
    type(std::string(20, 'A'));
    ASSERT_EQ(run([] { ask_question("Q ? ", 1300); }, 10), outcome::returned);
    EXPECT_EQ(now().line(0), "Q ? " + std::string(20, 'A') + std::string(16, ' '));
    // No Return was typed, so a single newline separates answer and verdict; a second one would
    // put the verdict on row 2.
    EXPECT_EQ(now().line(1).substr(0, 13), "REPONSE VRAIE");
}

TEST_F(questionnaire_questions, the_test_asks_all_22_questions_in_order_and_t_runs_it_again) {
    std::vector<std::string> seen;
    until_shown(0, "PROGRAMME DE TEST");
    snap("instructions");
    // Right answers for the even questions, empty ones for the odd.
    for (int i = 0; i < 22; ++i) {
        // Up to a sum of 1710 the built answer has at most 19 characters, so the Return ends it
        // and not the twentieth character.
        type(i % 2 == 0 ? answer_with_sum(puzzle->expected_sums[i]) + "\r" : "\r");
        // The answer leaves the question's line; the verdict is in place
        // once the next question waits behind its "? ".
        auto left = std::make_shared<bool>(false);
        // Two phases are needed: the prompt being answered would otherwise pass for the next one,
        // and the verdict read would be the previous one. The flag is shared because the step runs
        // long after this loop turn has ended; i is copied for the same reason, while seen
        // outlives the run.
        until([&seen, i, left] {
            if (!*left) {
                *left = machine::pending_keys() == 0 && !question_waits();
                return false;
            }
            // No further prompt follows the last question, so the closing text marks its verdict
            // as printed.
            const bool closing = test_backend::screen_line(24).find("autre touche.") != std::string::npos;
            if (!(question_waits() || (i == 21 && closing))) return false;
            seen.push_back(last_verdict());
            return true;
        });
    }
    until_shown(24, "sur n'importe quelle autre touche.");
    snap("closing");
    key_ext(keys::up);  // passed over
    wait(0.5);
    // An empty key queue shows that the arrow key was read, so the next snapshot proves it was
    // ignored and not just still waiting.
    until([] { return machine::pending_keys() == 0; });
    snap("still closing");
    key('t');
    until_shown(0, "PROGRAMME DE TEST");
    snap("again");
    // One Return for each question answers the second run with empty lines.
    for (int i = 0; i < 22; ++i) key(13);
    until_shown(24, "sur n'importe quelle autre touche.");
    key(' ');
    ASSERT_EQ(run([] { questionnaire(); }, 120), outcome::returned);

    const frame_test::snapshot& intro = shot("instructions");
    ASSERT_GE(intro.at_ns, 0);
    ASSERT_EQ(seen.size(), 22u);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(seen[size_t(i)], i % 2 == 0 ? "REPONSE VRAIE" : "REPONSE FAUSSE") << "question " << i + 1;
    EXPECT_EQ(shot("still closing").text, shot("closing").text);
    EXPECT_GE(shot("again").at_ns, 0);
    // Reaching the end of the script shows that the questionnaire did not return before the last
    // key was played.
    EXPECT_EQ(script.next, script.steps.size());
}

TEST_F(questionnaire_questions, the_instructions_and_the_closing_text_read_as_stored) {
    until_shown(0, "PROGRAMME DE TEST");
    // The title row satisfies the step above before the rest is printed; the wait leaves time for
    // the instructions and the first question to appear.
    wait(8.0);
    snap("instructions");
    for (int i = 0; i < 22; ++i) key(13);
    until_shown(24, "sur n'importe quelle autre touche.");
    snap("closing");
    key('n');
    ASSERT_EQ(run([] { questionnaire(); }, 120), outcome::returned);
    const frame_test::snapshot& intro = shot("instructions");
    EXPECT_EQ(intro.line(0), "          PROGRAMME DE TEST             ");
    EXPECT_EQ(intro.line(3), "  Ce programme ne vous indiquera jamais ");
    EXPECT_EQ(intro.line(4), "la solution complète mais il vous permet");
    EXPECT_EQ(intro.line(13), "être données selon un format spécial :  ");
    EXPECT_EQ(intro.line(20), "- Coordonnées : séparées par un .       ");
    EXPECT_EQ(intro.line(23).substr(0, 47), "A  quelle  heure  Rizizidive  est-il    ");
    // The first question runs over two rows, and only its own seven characters are compared on the
    // second.
    EXPECT_EQ(intro.line(24).substr(0, 7), "mort ? ");
    const frame_test::snapshot& closing = shot("closing");
    EXPECT_EQ(closing.line(18), "Un concours sera organisé...            ");
    EXPECT_EQ(closing.line(19), "1er Prix : Un week-end à Sark !         ");
    EXPECT_EQ(closing.line(21), "serveur télématique (Voir notice).      ");
    EXPECT_EQ(closing.line(22), std::string(40, ' '));
    EXPECT_EQ(closing.line(23), "Pour relancer le test tapez T, sinon    ");
    EXPECT_EQ(closing.line(24), "sur n'importe quelle autre touche.      ");
}

}  // namespace

namespace {

// The colours other than 0 that the cells of a text row are drawn in.
std::set<int> row_colours(int row) {
    std::set<int> colours;
    for (int column = 0; column < 40; ++column) {
        int colour = 0;
        // Cells without a drawn pixel are skipped, so a blank row gives an empty set and blanks
        // never add a colour.
        if (screen_test::cell_bits(column, row, &colour) != 0) colours.insert(colour);
    }
    return colours;
}

TEST_F(questionnaire_questions,
       title_in_colour_2_instructions_and_closing_in_3_questions_answers_and_verdicts_in_1) {
    std::map<std::string, std::set<int>> seen;
    // The screen once the first question waits: title, instructions, question.
    until([&seen] {
        if (!question_waits()) return false;
        seen["title"] = row_colours(0);
        // The rows are merged into one set, so a single character in another colour anywhere in
        // the instructions makes the comparison fail.
        for (int row = 3; row <= 20; ++row) {
            const std::set<int> c = row_colours(row);
            seen["instructions"].insert(c.begin(), c.end());
        }
        seen["question"] = row_colours(23);
        return true;
    });
    type("AB\r");
    // The answer's line and the verdict, once the second question waits.
    until([&seen] {
        // Once the keys are read, AB stands between the old prompt and the cursor, so this can
        // hold again only at the next question. No flag is needed here, unlike with an empty
        // answer.
        if (machine::pending_keys() != 0 || !question_waits()) return false;
        // The answer was typed on the bottom row and has scrolled up since, so both lines are
        // found by how they begin and not by a fixed row.
        for (int row = 0; row < 25; ++row) {
            const std::string line = test_backend::screen_line(row);
            if (line.rfind("mort ? AB", 0) == 0) seen["answer"] = row_colours(row);
            if (line.rfind("REPONSE FAUSSE", 0) == 0) seen["verdict"] = row_colours(row);
        }
        return true;
    });
    // Starts at 1 because the first question has already been answered with AB.
    for (int i = 1; i < 22; ++i) key(13);
    until_shown(24, "sur n'importe quelle autre touche.");
    until([&seen] {
        for (int row = 18; row <= 24; ++row) {
            const std::set<int> c = row_colours(row);
            seen["closing"].insert(c.begin(), c.end());
        }
        return true;
    });
    key('n');
    ASSERT_EQ(run([] { questionnaire(); }, 120), outcome::returned);

    const std::map<std::string, std::set<int>> expected = {
        {"title", {2}},  {"instructions", {3}}, {"question", {1}},
        {"answer", {1}}, {"verdict", {1}},      {"closing", {3}},
    };
    // Looking up a part that was never recorded creates an empty set, which differs from the
    // expected colour, so a line that was not found fails the test too.
    for (const auto& [part, colours] : expected) EXPECT_EQ(seen[part], colours) << part;
}

// The key after the closing text: T and t run the test again from its
// instructions, any other ordinary key ends it.
struct end_key_case {
    const char* name;
    uint8_t code;
    // Whether the key is expected to bring the instructions back; it also decides how the script
    // continues.
    bool again;
};

struct questionnaire_end_keys : questionnaire_questions, ::testing::WithParamInterface<end_key_case> {};

TEST_P(questionnaire_end_keys, run_the_test_again_or_end_it) {
    const end_key_case& c = GetParam();
    for (int i = 0; i < 22; ++i) key(13);
    until_shown(24, "sur n'importe quelle autre touche.");
    key(c.code);
    // A second run needs its own 22 answers and a closing key, or the questionnaire would not
    // return.
    if (c.again) {
        until_shown(0, "PROGRAMME DE TEST");
        snap("again");
        for (int i = 0; i < 22; ++i) key(13);
        until_shown(24, "sur n'importe quelle autre touche.");
        key('n');
    }
    // Run again by mistake, the test would wait for answers to the end of
    // the limit; ended by mistake, it would return with the script unplayed.
    ASSERT_EQ(run([] { questionnaire(); }, 240), outcome::returned);
    EXPECT_EQ(script.next, script.steps.size()) << "the questionnaire ended before the script did";
    // A snapshot that was not taken has a negative time, so this also confirms that the ending
    // keys did not lead to a second run.
    EXPECT_EQ(shot("again").at_ns >= 0, c.again);
    // The closing text is still on the screen after the return, whichever way the test was ended.
    EXPECT_EQ(now().line(24).substr(0, 34), "sur n'importe quelle autre touche.");
}

// Both cases of T restart the test; Return, space, N and u end it.
INSTANTIATE_TEST_SUITE_P(
    cases, questionnaire_end_keys,
    ::testing::Values(end_key_case{"capital_t", 'T', true}, end_key_case{"small_t", 't', true},
                      end_key_case{"enter", 13, false}, end_key_case{"space", ' ', false},
                      end_key_case{"capital_n", 'N', false}, end_key_case{"another_letter", 'u', false}),
    [](const ::testing::TestParamInfo<end_key_case>& i) { return std::string(i.param.name); });

}  // namespace
