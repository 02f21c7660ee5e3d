// SPDX-License-Identifier: GPL-2.0-or-later
// The score notation and the event bytes it compiles to.
#include <gtest/gtest.h>

#include "content/score.h"

namespace {

std::string compile_error(const std::string& notation) {
    try {
        compile_score(notation, "score.txt");
    } catch (const content_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(content_score_notation, compiles_to_the_event_bytes_with_the_end_code) {
    struct {
        const char* notation;
        bytes events;
    } cases[] = {
        {"T 8 O 2 L 10\nC E G C+:20 R W", {0xA8, 0x84, 0x0A, 0xC1, 0xC5, 0xC8, 0x14, 0xCD, 0xC0, 0xE0, 0xFF}},
        {"T 31 O 0 L 127 C# D# F# G# A# B", {0xBF, 0x80, 0x7F, 0xC2, 0xC4, 0xC7, 0xC9, 0xCB, 0xCC, 0xFF}},
        {"T 0 L 0 O 1 D+ O 3 C#+ O 4 B", {0xA0, 0x00, 0x88, 0xCF, 0x82, 0xCE, 0x81, 0xCC, 0xFF}},
        {"; a comment only\n", {0xFF}},
        {"T 4 O 2 L 1 ; comment\n  A:0 $D5 $E7 $83 A",
         {0xA4, 0x84, 0x01, 0x00, 0xCA, 0xD5, 0xE7, 0x83, 0xCA, 0xFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compile_score(c.notation, "score.txt"), c.events) << c.notation;
        // Decompiled notation compiles back to the very same bytes.
        EXPECT_EQ(compile_score(score_notation(c.events), "score.txt"), c.events) << score_notation(c.events);
    }
}

// Raw events are the author's bytes, kept as they are; a note a name could
// not give back is written raw by the decompiler.
TEST(content_score_notation, raw_events_pass_the_checks_of_named_words) {
    const bytes events = {0x89, 0xC1, 0xA4, 0x01, 0x81, 0xCF, 0x80, 0xCF, 0xFF};
    EXPECT_EQ(score_notation(events), "$89 $C1 T 4 L 1 O 4 $CF O 0 D+\n");
    EXPECT_EQ(compile_score(score_notation(events), "score.txt"), events);
}

TEST(content_score_notation, errors_name_the_word_and_its_place) {
    struct {
        const char* notation;
        const char* message;
    } cases[] = {
        {"T 32", "score.txt:1:3: a tempo is 0 to 31"},
        {"T 4 O 5", "score.txt:1:7: an octave is 0 to 4"},
        {"T 4\nO 2 L 128", "score.txt:2:7: a length is 0 to 127"},
        {"T 4 O 2 L 10 H", "score.txt:1:14: unknown word 'H'"},
        {"T 4 O 2 L", "'L' needs a number"},
        {"T 4 O 2\n  C", "score.txt:2:3: set the tempo, octave and length before the first note"},
        {"T 4 L 1 O 4 C#+", "score.txt:1:13: note above the highest octave's B"},
        // A raw octave code without an entry is taken, and skipped as the player skips it.
        {"T 4 L 1 $89 C", "score.txt:1:13: set the tempo, octave and length before the first note"},
        {"$FF", "the end code is added by itself"},
        {"C:200", "a length is 0 to 127"},
    };
    for (const auto& c : cases)
        EXPECT_NE(compile_error(c.notation).find(c.message), std::string::npos)
            << c.notation << " gave: " << compile_error(c.notation);
}

TEST(content_score_notation, the_score_must_fit_the_score_buffer) {
    std::string notation = "T 1 O 2 L 1";
    for (int i = 0; i < 4604; ++i) notation += " C";  // 3 + 4604 + the end code = 4608
    EXPECT_EQ(compile_score(notation, "score.txt").size(), 4608u);
    EXPECT_NE(compile_error(notation + " C").find("score buffer holds 4608"), std::string::npos);
}
