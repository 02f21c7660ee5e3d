// SPDX-License-Identifier: GPL-2.0-or-later
// The English texts against their French twins: the same lines where the
// layout depends on them, and only what the console's font can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/puzzle.h"
#include "platform/machine/machine.h"
#include "texts/texts.h"

namespace {

// How a text must keep its French twin's shape.
enum class shape {
    same_lines,    // the same line breaks; each piece the same number of window rows,
                   // and a piece that fills its rows exactly keeps its length
    no_more_rows,  // the same line breaks; no piece takes more rows (a question, typed after)
    same_length,   // the very same length (padded menu entries, a greeting's tail)
    fits,          // each piece within `width` columns, no wrap (texts printed at a place)
};

struct text_case {
    std::string name;
    const char* french;
    const char* english;
    int width;
    shape rule;
};

std::vector<std::string> pieces(const char* text) {
    std::vector<std::string> out(1);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n')
            out.emplace_back();
        else
            out.back() += *p;
    }
    return out;
}

int rows(const std::string& piece, int width) { return int((piece.size() + width - 1) / width); }

std::vector<text_case> all_cases() {
    std::vector<text_case> cases;
    const game_texts& fr = french_texts;
    const game_texts& en = english_texts;
    auto one = [&](const char* name, const char* game_texts::*m, int width, shape rule) {
        cases.push_back({name, fr.*m, en.*m, width, rule});
    };
    auto many = [&](const char* name, auto m, int width, shape rule) {
        const auto& f = fr.*m;
        const auto& e = en.*m;
        for (size_t i = 0; i < sizeof f / sizeof f[0]; ++i)
            cases.push_back({std::string(name) + "[" + std::to_string(i) + "]", f[i], e[i], width, rule});
    };
    constexpr int window = 34, test_window = 40;
    one("day_over", &game_texts::day_over, window, shape::same_lines);
    many("way_home", &game_texts::way_home, window, shape::same_lines);
    many("travel_mode_names", &game_texts::travel_mode_names, window, shape::same_length);
    one("you_are", &game_texts::you_are, window - 19, shape::fits);
    one("boat_not_here", &game_texts::boat_not_here, window, shape::same_lines);
    one("cannot_go_ashore", &game_texts::cannot_go_ashore, window, shape::same_lines);
    one("you_find", &game_texts::you_find, window, shape::same_lines);
    one("nothing_here", &game_texts::nothing_here, window, shape::same_lines);
    one("boarding_stage", &game_texts::boarding_stage, window, shape::same_lines);
    one("landing_stage", &game_texts::landing_stage, window, shape::same_lines);
    one("set_the_clock", &game_texts::set_the_clock, window, shape::same_lines);
    one("explosion", &game_texts::explosion, window, shape::same_lines);
    // The first piece follows the caller's four-letter greeting; the last
    // is followed by the six-letter assumed name and "...".
    for (int i = 0; i < 4; ++i)
        cases.push_back({"caller_message[" + std::to_string(i) + "]", fr.caller_message[i],
                         en.caller_message[i], window, i == 0 ? shape::same_length : shape::same_lines});
    cases.push_back(
        {"caller_message[4]", fr.caller_message[4], en.caller_message[4], window - 9, shape::fits});
    one("coordinates", &game_texts::coordinates, window - 9, shape::fits);
    one("gallery_title", &game_texts::gallery_title, window, shape::same_lines);
    one("gallery_bug", &game_texts::gallery_bug, window, shape::same_lines);
    many("doctor_remark", &game_texts::doctor_remark, window, shape::same_lines);
    one("he_is_dead", &game_texts::he_is_dead, window, shape::same_lines);
    one("enter_the_code", &game_texts::enter_the_code, window - 4, shape::fits);  // four digits follow
    many("scanner_found", &game_texts::scanner_found, window, shape::same_lines);
    many("hidden_again", &game_texts::hidden_again, window, shape::same_lines);
    one("monk_question", &game_texts::monk_question, window - 4, shape::fits);  // the Latin word follows
    one("what_do_you_do", &game_texts::what_do_you_do, window - 5, shape::fits);
    one("iron_box", &game_texts::iron_box, window, shape::same_lines);
    many("treasure_found", &game_texts::treasure_found, window, shape::same_lines);
    many("armed_man", &game_texts::armed_man, window, shape::same_lines);
    one("dial_your_code", &game_texts::dial_your_code, window - 1, shape::fits);
    one("safe_holds", &game_texts::safe_holds, window, shape::same_lines);
    one("test_title", &game_texts::test_title, test_window, shape::same_lines);
    many("instructions", &game_texts::instructions, test_window, shape::same_lines);
    many("questions", &game_texts::questions, test_window, shape::no_more_rows);
    one("right_answer", &game_texts::right_answer, test_window, shape::same_lines);
    one("wrong_answer", &game_texts::wrong_answer, test_window, shape::same_lines);
    many("closing", &game_texts::closing, test_window, shape::same_lines);
    many("prologue", &game_texts::prologue, 38, shape::fits);  // from column 2
    many("demo_landscapes", &game_texts::demo_landscapes, window, shape::fits);
    one("demo_characters", &game_texts::demo_characters, window, shape::fits);
    many("demo_time", &game_texts::demo_time, window, shape::fits);
    many("demo_travel", &game_texts::demo_travel, window, shape::fits);
    // A travel mode's caption follows the second travel line.
    many("demo_modes", &game_texts::demo_modes, window - int(std::strlen(en.demo_travel[1])), shape::fits);
    many("disk_error", &game_texts::disk_error, window, shape::same_lines);
    return cases;
}

TEST(texts_english, keep_the_shape_of_their_french_twins) {
    for (const text_case& c : all_cases()) {
        SCOPED_TRACE(c.name + ": \"" + c.english + "\"");
        const std::vector<std::string> f = pieces(c.french), e = pieces(c.english);
        if (c.rule == shape::same_length) {
            EXPECT_EQ(std::strlen(c.english), std::strlen(c.french));
            continue;
        }
        ASSERT_EQ(e.size(), f.size()) << "line breaks";
        for (size_t i = 0; i < e.size(); ++i) {
            switch (c.rule) {
            case shape::same_lines:
                EXPECT_EQ(rows(e[i], c.width), rows(f[i], c.width)) << "piece " << i;
                if (!f[i].empty() && f[i].size() % c.width == 0) {
                    EXPECT_EQ(e[i].size(), f[i].size()) << "piece " << i;
                }
                break;
            case shape::no_more_rows:
                EXPECT_LE(rows(e[i], c.width), rows(f[i], c.width)) << "piece " << i;
                break;
            case shape::fits:
                EXPECT_LE(int(e[i].size()), c.width) << "piece " << i;
                break;
            case shape::same_length:
                break;
            }
        }
    }
}

// A text added to the table is held to its twin here too: every text of the
// table has its case (the one character of the table, the yes key, aside).
TEST(texts_english, every_text_of_the_table_has_its_case) {
    EXPECT_EQ(all_cases().size(), sizeof(game_texts) / sizeof(const char*) - 1);
}

// A text copied from the French table and left untranslated would show French
// in the English edition; only these read the same in both languages.
TEST(texts_english, every_text_is_translated_but_those_the_same_in_both_languages) {
    const std::vector<std::string> the_same = {"prologue[0]"};
    for (const text_case& c : all_cases()) {
        const bool same = std::string(c.english) == c.french;
        const bool allowed = std::find(the_same.begin(), the_same.end(), c.name) != the_same.end();
        EXPECT_EQ(same, allowed) << c.name << ": \"" << c.english << "\"";
    }
}

// The French texts fit the same rules: a check of the rules themselves, on
// the texts the layout was made for.
TEST(texts_english, the_rules_hold_for_the_french_texts_themselves) {
    for (const text_case& c : all_cases()) {
        if (c.rule != shape::fits) continue;
        SCOPED_TRACE(c.name);
        for (const std::string& piece : pieces(c.french)) EXPECT_LE(int(piece.size()), c.width);
    }
}

// Printable ASCII and line breaks only: the console's code page shows all of
// it, and none of it turns into an accented letter, but for the accent of a
// French name ("P{rignac").
TEST(texts_english, use_plain_ascii_outside_names) {
    for (const text_case& c : all_cases()) {
        SCOPED_TRACE(c.name);
        for (const char* p = c.english; *p; ++p) {
            const unsigned char ch = static_cast<unsigned char>(*p);
            EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << int(ch);
            if (std::strchr("@{|}~", ch)) {
                EXPECT_NE(std::string(c.english).find("P{rignac"), std::string::npos);
            }
        }
    }
    EXPECT_EQ(english_texts.yes_key, 'Y');
    EXPECT_EQ(french_texts.yes_key, 'O');
}

// The edition follows the country DOS is set up for, the texts and the
// island's constants together; any country but the United Kingdom is French.
TEST(texts_edition, follows_the_country_dos_is_set_up_for) {
    const struct {
        int country;
        const game_texts* texts;
        const puzzle_constants* constants;
    } cases[] = {{44, &english_texts, &english_puzzle},
                 {33, &french_texts, &french_puzzle},
                 {1, &french_texts, &french_puzzle},
                 {49, &french_texts, &french_puzzle}};
    for (const auto& c : cases) {
        machine::set_country(c.country);
        choose_edition();
        choose_island_constants();
        EXPECT_EQ(texts, c.texts) << c.country;
        EXPECT_EQ(puzzle, c.constants) << c.country;
    }
    machine::set_country(33);
    choose_edition();
    choose_island_constants();
}

}  // namespace
