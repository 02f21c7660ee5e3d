// SPDX-License-Identifier: GPL-2.0-or-later
// The puzzle constants: their forms, and the source the game is built with.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/island.h"
#include "data/puzzle.h"
#include "island_sources.h"

namespace {

// Checks the puzzle constants at three stages: as read from an island's sources, as written out in
// C++ source, and as linked into the game. The first two stages start from valid_puzzle, which
// returns the scratch island's puzzle by value, so it outlives the island it was loaded from.
// Tests then alter single fields of a copy. The last stage loads the island named in each
// edition's stamp and compares it with that edition's constants.
puzzle_source valid_puzzle() {
    island_sources src;
    return load_island(src.dir.string()).puzzle;
}

}  // namespace

TEST(content_puzzle_forms, each_constant_is_checked_against_its_form) {
    const puzzle_source good = valid_puzzle();
    // The unaltered puzzle must raise no problem, or the cases below could find complaints that
    // were there already.
    EXPECT_TRUE(check_puzzle(good).empty());
    struct {
        // A piece of the expected problem, enough to tell the field and often the refused value.
        const char* message;
        std::function<void(puzzle_source&)> change;
    } cases[] = {
        {"name_word \"LBER\" must be five capital letters", [](puzzle_source& z) { z.name_word = "LBER"; }},
        {"second_name_word \"natol\" must be five capital letters",
         [](puzzle_source& z) { z.second_name_word = "natol"; }},
        {"scanner_code \"47A2\" must be four digits", [](puzzle_source& z) { z.scanner_code = "47A2"; }},
        {"parchment_word \"ILOTS\" must be four capital letters",
         [](puzzle_source& z) { z.parchment_word = "ILOTS"; }},
        {"action_word", [](puzzle_source& z) { z.action_word = "BECH3"; }},
        {"the first parchment line", [](puzzle_source& z) { z.parchment_lines[0] = "ABC"; }},
        {"the second parchment line", [](puzzle_source& z) { z.parchment_lines[1] += "X"; }},
        {"beep_digits", [](puzzle_source& z) { z.beep_digits = "3141592653589"; }},
        {"phone_answer", [](puzzle_source& z) { z.phone_answer = "OUIS"; }},
        {"phone_greeting", [](puzzle_source& z) { z.phone_greeting = "Al1o"; }},
        {"must be \"A\" followed by name_word, \"ALBERT\"",
         [](puzzle_source& z) { z.phone_assumed_name = "AMBERT"; }},
        {"safe count 2 must be 1 to 255", [](puzzle_source& z) { z.safe_counts[1] = 0; }},
        {"answer 3 \"\" must be 1 to 20", [](puzzle_source& z) { z.answers[2] = ""; }},
        {"answer 4 \"ABCDEFGHIJKLMNOPQRSTU\" must be 1 to 20",
         [](puzzle_source& z) { z.answers[3] = "ABCDEFGHIJKLMNOPQRSTU"; }},
        {"answer 5 \"Dickson\" must be in capitals", [](puzzle_source& z) { z.answers[4] = "Dickson"; }},
        {"credit line 2", [](puzzle_source& z) { z.credit_lines[1] = "SCENARIO : EQUIPE"; }},
        {"credit line 4", [](puzzle_source& z) { z.credit_lines[3] = "ET SES AMIS"; }},
        {"notice line 1 is longer than 33",
         [](puzzle_source& z) { z.notice_lines[0] = std::string(34, 'A'); }},
        {"hidden credit line", [](puzzle_source& z) { z.hidden_credit = std::string(35, 'a'); }},
        {"hidden_keys \"ZR\"", [](puzzle_source& z) { z.hidden_credit_keys = "ZR"; }},
        {"hidden_keys \"ZZ\"", [](puzzle_source& z) { z.hidden_credit_keys = "ZZ"; }},
    };
    for (const auto& c : cases) {
        puzzle_source z = good;
        c.change(z);
        // One change can break several rules: name_word "LBER" also parts from the assumed name
        // "ALBERT". The problems are therefore joined and searched, whatever their order.
        std::string problems;
        for (const std::string& p : check_puzzle(z)) problems += p + "\n";
        EXPECT_NE(problems.find(c.message), std::string::npos) << c.message << "\ngot:\n" << problems;
    }
}

TEST(content_puzzle_source_file, sums_are_the_byte_sums_of_the_answers) {
    puzzle_source z = valid_puzzle();
    z.answers[0] = "17H45";  // 49+55+72+52+53
    z.answers[1] = "A/B";    // 65+47+66
    std::string text = puzzle_source_text(z, "test", "french_puzzle");
    // The sums open their array in the order of the answers, 281 for the first and 178 for the
    // second.
    EXPECT_NE(text.find("{281, 178, "), std::string::npos) << text;
    // The backslashes are doubled because the generated text is itself source: it holds the two
    // characters of the escape, not a line break.
    EXPECT_NE(text.find("\"\\n\\nProgramm{ par l'{quipe Zambrelo.\\n\""), std::string::npos);
    EXPECT_NE(text.find("{'Z', 'X'}"), std::string::npos);
}

// The game is linked with the constants generated from the island the build
// chose; they must be that island's, sums included.
TEST(content_puzzle_source_file, the_game_is_built_with_its_islands_constants) {
    // Each edition's constants, and the island the build made them from.
    const struct {
        // A reference, so the test reads the linked constants themselves rather than a copy.
        const puzzle_constants& constants;
        const char* stamp;
        const char* data;
    } editions[] = {
        {french_puzzle, ZAMBRELO_BUILD_DIR "/generated/island.stamp",
         ZAMBRELO_BUILD_DIR "/data/roziz/data.bin"},
        {english_puzzle, ZAMBRELO_BUILD_DIR "/generated/island-en.stamp",
         ZAMBRELO_BUILD_DIR "/data/roziz-en/roziz/data.bin"},
    };
    for (const auto& e : editions) {
        SCOPED_TRACE(e.stamp);
        bytes stamp = read_file_bytes(e.stamp);
        // The stamp holds the island's directory as text. Line ends are stripped from its back,
        // since "roziz\r\n" would otherwise name another directory; an empty stamp ends the loop
        // at once.
        std::string dir(stamp.begin(), stamp.end());
        while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
        island isl = load_island(dir);
        // Without a puzzle there is nothing to compare. This ends the whole test, so an edition
        // after this one is not looked at.
        ASSERT_TRUE(isl.has_puzzle);
        const puzzle_constants& p = e.constants;
        for (int i = 0; i < 22; ++i) {
            int sum = 0;
            // Taken as unsigned, a byte above 127 adds its value of 128 to 255; a signed char
            // would subtract from the sum instead.
            for (unsigned char c : isl.puzzle.answers[i]) sum += c;
            EXPECT_EQ(p.expected_sums[i], sum) << "question " << i + 1;
        }
        EXPECT_EQ(std::string(p.name_word), isl.puzzle.name_word);
        EXPECT_EQ(std::string(p.phone_assumed_name), "A" + isl.puzzle.name_word);
        EXPECT_EQ(std::string(p.action_word), isl.puzzle.action_word);
        EXPECT_EQ(std::string(p.parchment_lines[1]), isl.puzzle.parchment_lines[1]);
        EXPECT_EQ(p.safe_counts[2], isl.puzzle.safe_counts[2]);
        // The constant carries the line breaks around the credit, while the island's source holds
        // the bare words.
        EXPECT_EQ(std::string(p.hidden_credit), "\n\n" + isl.puzzle.hidden_credit + "\n");
        EXPECT_TRUE(std::filesystem::exists(e.data));
    }
    // The French edition's until one is chosen.
    EXPECT_EQ(puzzle, &french_puzzle);
}
