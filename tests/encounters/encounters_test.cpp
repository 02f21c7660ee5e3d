// SPDX-License-Identifier: GPL-2.0-or-later
// The act key's encounters with their typed answers, on the small island.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/puzzle.h"
#include "encounters/encounters.h"
#include "support/frame_island.h"
#include "support/screen_cells.h"
#include "support/speaker_tones.h"
#include "world/sightings.h"

namespace {

using frame_test::outcome;

// Encounter n stands at (100 + n, 80), on land, all day.
constexpr int spot_x = 100;
constexpr int spot_row = 80;

struct encounters_dispatch : frame_test::small_island {
    void SetUp() override {
        small_island::SetUp();
        for (int n = 0; n <= 11; ++n) add_encounter(spot_x + n, spot_row, n);
        add_encounter(spot_x + 12, spot_row, 200);
        // Something else than an encounter at (120, 80).
        content.sightings.push_back(
            {kind_look, 120, spot_row, day_first_slot, day_end_slot, 9, 0, "Un arbre."});
        // Every figure its own pattern, so that the box shows which one it is.
        content.figures.assign(36, std::vector<uint8_t>(160));
        for (int f = 0; f < 36; ++f)
            for (int b = 0; b < 160; ++b)
                content.figures[size_t(f)][size_t(b)] = uint8_t(f * 37 + b * (f + 1));
        play_screen();
    }
    static void go_to(int n) {
        restore_cursor(game_state.player_x, game_state.player_y);
        game_state.player_x = int16_t(spot_x + n);
        game_state.player_y = spot_row;
    }
    // Runs the act key's dispatch with these keys already typed.
    // Whatever does not fit the type-ahead buffer is typed as it empties.
    outcome act(int n, const std::string& typed, double limit_s = 30) {
        go_to(n);
        const size_t now = std::min<size_t>(typed.size(), machine::type_ahead_size);
        press(typed.substr(0, now));
        type(typed.substr(now));
        return run([] { encounter_dispatch(); }, limit_s);
    }
    // Whether the figure box shows figure n drawn with this paper colour
    // and ink 0: drawing it again changes nothing.
    static bool box_shows(int figure, int paper) {
        std::vector<uint8_t> before = video();
        draw_figure(figure, paper, 0);
        return video() == before;
    }
    static std::string row(int r) { return now().window(r); }
    // A text as a row of the window shows it, padded to 34 cells.
    static std::string padded(const std::string& text) {
        size_t cells = 0;
        for (unsigned char c : text) cells += (c & 0xC0) != 0x80;
        return text + std::string(34 - std::min<size_t>(34, cells), ' ');
    }
    static std::string blank() { return std::string(34, ' '); }
};

// ---- the typed-answer procedure ---------------------------------------------

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

struct answer_case {
    const char* name;
    int encounter;
    std::string typed;
    bool right;
    std::vector<std::string> rows;  // the window from its first row afterwards
};

void PrintTo(const answer_case& c, std::ostream* os) { *os << c.name; }

// Right, wrong, lower case, trailing space, more letters, twenty characters,
// and which windows are cleared after the input.
std::vector<answer_case> answer_cases() {
    const std::string name = puzzle->name_word, second = puzzle->second_name_word;
    const std::string code = puzzle->scanner_code, word = puzzle->parchment_word;
    const std::string twenty(20, 'W');
    return {
        {"e1_right", 1, name + "\r", true, {"TEMOIN 43."}},
        {"e1_lower_case", 1, lower(name) + "\r", true, {"TEMOIN 43."}},
        {"e1_trailing_space", 1, name + " \r", false, {""}},
        {"e1_more_letters", 1, name + "S\r", false, {""}},
        {"e1_leading_space", 1, " " + name + "\r", false, {""}},
        {"e1_twenty", 1, twenty + name + "\r", false, {""}},
        {"e2_right", 2, name + "\r", true, {"Il est mort !"}},
        {"e2_lower_case", 2, lower(name) + "\r", true, {"Il est mort !"}},
        {"e2_wrong", 2, "NOBODY\r", false, {""}},
        {"e5_right",
         5,
         code + "\r",
         true,
         {"Un scanner règlé sur 87.4 Mhz, un ", "fer à souder, un magnétophone, un ", "syntoniseur et *3"}},
        {"e5_wrong", 5, code + "0\r", false, {""}},
        // Not cleared: the texts follow the typed line, or it stays alone.
        {"e6_right", 6, second + "\r", true, {"A" + second, "TEMOIN 42."}},
        {"e6_lower_case", 6, lower(second) + "\r", true, {"A" + lower(second), "TEMOIN 42."}},
        {"e6_wrong", 6, second + "X\r", false, {"A" + second + "X", ""}},
        {"e6_twenty", 6, twenty + "\r", false, {"A" + twenty, ""}},
        {"e8_wrong", 8, word + " \r", false, {""}},
        {"e8_more_letters", 8, word + "S\r", false, {""}},
        {"e8_twenty", 8, twenty, false, {""}},
        {"e9_wrong", 9, lower(puzzle->action_word) + "S\r", false, {""}},
        {"e9_right", 9, lower(puzzle->action_word) + "\r", true, {"Il y a une boite en fer."}},
    };
}

struct encounters_typed_answers : encounters_dispatch, ::testing::WithParamInterface<answer_case> {};

TEST_P(encounters_typed_answers, judge_the_whole_line_and_clear_the_window_as_each_encounter_says) {
    const answer_case& c = GetParam();
    if (c.encounter == 9) game_state.treasure_stage = 1;
    ASSERT_EQ(act(c.encounter, c.typed), outcome::returned);
    EXPECT_EQ(machine::pending_keys(), 0);  // whatever was left is drained
    for (size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(row(20 + int(i)), padded(c.rows[i])) << "row " << 20 + i;
    if (c.encounter == 1 || c.encounter == 6) {
        const int figure = c.encounter == 1 ? 7 : 20;
        EXPECT_EQ(box_shows(figure, 3), c.right);
        EXPECT_EQ(game_state.current_testimony, c.right ? (c.encounter == 1 ? 43 : 42) : -1);
    }
    if (c.encounter == 2) {
        EXPECT_EQ(game_state.doctor_remark_due, c.right ? 1 : 0);
    }
    if (c.encounter == 8) {
        EXPECT_EQ(game_state.treasure_stage, 0);
    }
    if (c.encounter == 9) {
        EXPECT_EQ(game_state.treasure_stage, c.right ? 2 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, encounters_typed_answers, ::testing::ValuesIn(answer_cases()),
                         [](const ::testing::TestParamInfo<answer_case>& i) { return i.param.name; });

TEST_F(encounters_dispatch, the_twentieth_character_ends_the_line_without_enter) {
    // The Enter after twenty characters is not part of the answer: it is
    // drained by the dispatch, not read as an empty second line.
    ASSERT_EQ(act(6, std::string(20, 'Q') + "\r"), outcome::returned);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(answer_buffer)), std::string(20, 'Q'));
    EXPECT_EQ(row(20), padded("A" + std::string(20, 'Q')));
    EXPECT_EQ(text_window.row, 20);  // no newline after it
    EXPECT_EQ(text_window.column, 6 + 21);
}

TEST_F(encounters_dispatch, the_scanner_code_sounds_one_long_tone_of_four_beeps) {
    const size_t mark = test_backend::speaker_writes().size();
    const int64_t start = machine::now_ns();
    ASSERT_EQ(act(5, std::string(puzzle->scanner_code) + "\r"), outcome::returned);
    // Four long beeps back to back: one tone of 545.6 Hz for 0.94 s.
    EXPECT_EQ(speaker_tones::described(speaker_tones::tones(mark)),
              speaker_tones::square_tone_sound(256, 4 * 256));
    EXPECT_GT(machine::now_ns() - start, 900'000'000);
    EXPECT_EQ(row(21), "fer à souder, un magnétophone, un ");
    EXPECT_EQ(row(22), "syntoniseur et *3                 ");
}

TEST_F(encounters_dispatch, encounter_10_is_nine_long_beeps_without_a_prompt) {
    const size_t mark = test_backend::speaker_writes().size();
    ASSERT_EQ(act(10, "XYZ"), outcome::returned);
    EXPECT_EQ(speaker_tones::described(speaker_tones::tones(mark)),
              speaker_tones::square_tone_sound(256, 9 * 256));
    EXPECT_EQ(row(20), blank());
    EXPECT_EQ(machine::pending_keys(), 0);
}

// ---- dispatch -----------------------------------------------------------------

TEST_F(encounters_dispatch, numbers_without_an_encounter_clear_the_window_and_drain_the_keys) {
    for (int n : {0, 4, 11, 12}) {
        SCOPED_TRACE(n);
        console_print("avant");
        const game_state_t state = game_state;
        ASSERT_EQ(act(n, "LBERT\r"), outcome::returned);
        EXPECT_EQ(row(20), blank());
        EXPECT_EQ(machine::pending_keys(), 0);
        EXPECT_EQ(game_state.treasure_stage, state.treasure_stage);
        EXPECT_EQ(game_state.doctor_remark_due, state.doctor_remark_due);
    }
}

TEST_F(encounters_dispatch, where_only_another_kind_matches_the_keys_stay_pending) {
    console_print("avant");
    go_to(20);  // (120, 80): a look record
    press("AB");
    ASSERT_EQ(run([] { encounter_dispatch(); }, 5), outcome::returned);
    EXPECT_EQ(row(20), blank());
    EXPECT_EQ(machine::pending_keys(), 2);
    EXPECT_TRUE(box_shows(9, 3));  // find_sighting's figure stays
}

// ---- encounter 2 across days ------------------------------------------------------

TEST_F(encounters_dispatch, encounter_2_alternates_the_body_and_the_doctors_remark_across_days) {
    const std::string name = std::string(puzzle->name_word) + "\r";
    ASSERT_EQ(act(2, name), outcome::returned);
    EXPECT_EQ(row(20), "Il est mort !" + std::string(21, ' '));
    EXPECT_TRUE(box_shows(7, 3));

    reset_day();  // a new day keeps the remark due
    EXPECT_EQ(game_state.doctor_remark_due, 1);
    ASSERT_EQ(act(2, name), outcome::returned);  // nothing is read: the keys are drained
    EXPECT_EQ(row(20), "Ni coup, ni blessure, mort natu-  ");
    EXPECT_EQ(row(21), "relle ? Passez à mon cabinet à 16H");
    EXPECT_TRUE(box_shows(4, 3));
    EXPECT_EQ(game_state.doctor_remark_due, 0);
    EXPECT_EQ(machine::pending_keys(), 0);

    // Then the name is asked again.
    ASSERT_EQ(act(2, name), outcome::returned);
    EXPECT_EQ(row(20), "Il est mort !" + std::string(21, ' '));
    EXPECT_EQ(game_state.doctor_remark_due, 1);
}

// ---- the treasure: encounters 8 and 9 ------------------------------------------------

TEST_F(encounters_dispatch, encounter_9_does_nothing_before_8_and_asks_after_it) {
    const std::string action = std::string(puzzle->action_word) + "\r";
    ASSERT_EQ(act(9, action), outcome::returned);
    EXPECT_EQ(row(20), blank());
    EXPECT_EQ(game_state.treasure_stage, 0);

    ASSERT_EQ(act(8, lower(puzzle->parchment_word) + "\r"), outcome::returned);
    EXPECT_EQ(game_state.treasure_stage, 1);
    // The texts follow the typed line; the parchment's two lines scroll it away.
    EXPECT_EQ(row(20), "Un papier: j'ai trouvé le trésor  ");
    EXPECT_EQ(row(21), "avant vous. Devant la cupidité des");
    EXPECT_EQ(row(22), "hommes, je l'ai recaché.          ");
    EXPECT_EQ(row(23), puzzle->parchment_lines[0]);
    EXPECT_EQ(row(24), std::string(puzzle->parchment_lines[1]) + " ");

    ASSERT_EQ(act(9, "CREUSE\r"), outcome::returned);  // wrong: cleared, stage kept
    EXPECT_EQ(row(20), blank());
    EXPECT_EQ(game_state.treasure_stage, 1);
    ASSERT_EQ(act(9, lower(puzzle->action_word) + "\r"), outcome::returned);
    EXPECT_EQ(row(20), "Il y a une boite en fer.          ");
    EXPECT_EQ(game_state.treasure_stage, 2);

    reset_day();  // the treasure is found again each day
    EXPECT_EQ(game_state.treasure_stage, 0);
}

TEST_F(encounters_dispatch, the_treasure_scene_switches_the_music_on_and_plays_again_at_every_visit) {
    game_state.treasure_stage = 2;
    int music_during = -1;
    wait(2.0);
    until([&] {
        music_during = music_enabled;
        return true;
    });
    snap("find");
    wait(5.0);
    snap("armed");
    const int64_t start = machine::now_ns();
    ASSERT_EQ(act(9, ""), outcome::returned);
    EXPECT_GT(machine::now_ns() - start, 9'000'000'000);  // 4 + 2 + 2 s and the flicker
    EXPECT_EQ(music_during, 1);
    const frame_test::snapshot& find = shot("find");
    EXPECT_EQ(find.window(20), "Bravo, vous avez trouvé le trésor!");
    EXPECT_EQ(find.window(21), "Il faut le ramener avant 19 H. Ce ");
    EXPECT_EQ(find.window(22), "sera difficile si vous ètes à pied");
    EXPECT_EQ(shot("armed").window(20), padded("Il s'approche de vous..."));
    EXPECT_EQ(shot("armed").window(21), padded("Il est armé !"));
    EXPECT_EQ(row(22), padded("Il se suicide !"));
    EXPECT_TRUE(box_shows(32, 3));  // the flicker ends in colour 3
    EXPECT_EQ(game_state.treasure_stage, 2);
}

// The scene's pauses: four seconds on the find, two on each line of the
// armed man, and a tenth on each paper of the flicker.
TEST_F(encounters_dispatch, the_treasure_scene_keeps_its_pauses) {
    game_state.treasure_stage = 2;
    std::vector<double> at;  // when each text first shows, then the end
    const std::pair<int, std::string> texts_shown[] = {{22, "sera difficile si vous"},
                                                       {20, "Il s'approche de vous..."},
                                                       {21, "Il est arm"},
                                                       {22, "Il se suicide !"}};
    // The screen is read again only when it changed: reading it after every
    // spend of the scene's ten seconds would cost the test most of its time.
    for (const auto& [r, text] : texts_shown)
        until([&at, r = r, text = text, seen = ~uint64_t(0)]() mutable {
            const machine::display& d = machine::screen_state();
            if (d.changes == seen) return false;
            seen = d.changes;
            std::string line;
            for (int column = 6; column < 40; ++column) line += readback::cell_text(d.memory, column, r);
            if (line.rfind(text, 0) != 0) return false;
            at.push_back(double(machine::now_ns()) / 1e9);
            return true;
        });
    ASSERT_EQ(act(9, "", 60), outcome::returned);
    at.push_back(double(machine::now_ns()) / 1e9);
    ASSERT_EQ(at.size(), 5u) << "a text of the scene did not show";
    // Each pause is whole tenths; the texts take a little time to write.
    EXPECT_NEAR(at[1] - at[0], 4.0, 0.25);
    EXPECT_NEAR(at[2] - at[1], 2.0, 0.25);
    EXPECT_NEAR(at[3] - at[2], 2.0, 0.25);
    EXPECT_NEAR(at[4] - at[3], 2.0, 0.25);  // twenty papers of a tenth each
}

TEST_F(encounters_dispatch, the_armed_man_flickers_ten_times_on_paper_2_and_ends_on_paper_3) {
    game_state.treasure_stage = 2;
    // A pixel of figure 32 that its bits leave clear shows the paper colour.
    const std::vector<uint8_t>& bits = content.figures[32];
    size_t byte = 0;
    while (byte < bits.size() && bits[byte] == 0xFF) ++byte;
    ASSERT_LT(byte, bits.size());
    int bit = 7;
    while (bits[byte] >> bit & 1) --bit;
    const int x = 4 + int(byte % 4) * 8 + (7 - bit), y = 158 + int(byte / 4);
    // Every change of that pixel's colour while the scene runs.
    std::vector<int> paper;
    until([&paper, x, y] {
        const int colour = screen_test::peek_pixel(x, y);
        if (paper.empty() || paper.back() != colour) paper.push_back(colour);
        return false;
    });
    ASSERT_EQ(act(9, "", 60), outcome::returned);
    // The man stands on paper 3, then flickers from his first paper 2 on.
    const auto first = std::find(paper.begin(), paper.end(), 2);
    ASSERT_NE(first, paper.begin());
    EXPECT_EQ(first[-1], 3);
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {2, 3});
    EXPECT_EQ(std::vector<int>(first, paper.end()), expected);
}

TEST_F(encounters_dispatch, the_treasure_scene_leaves_playing_music_alone) {
    game_state.treasure_stage = 2;
    music_start();
    run([] { delay_tenths(5); }, 5);
    const uint16_t before = score_position;
    ASSERT_GT(before, 0);
    uint16_t at_start = 0;
    until([&] {
        at_start = score_position;
        return true;
    });
    ASSERT_EQ(act(9, ""), outcome::returned);
    EXPECT_GE(at_start, before);  // not rewound
}

}  // namespace
