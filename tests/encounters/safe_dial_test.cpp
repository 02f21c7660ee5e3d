// SPDX-License-Identifier: GPL-2.0-or-later
// The safe's dial: its stages, the clicks, the opening and the digit shown.
#include <gtest/gtest.h>

#include "data/puzzle.h"
#include "encounters/encounters.h"
#include "support/frame_island.h"
#include "support/speaker_tones.h"

namespace {

using frame_test::outcome;

// Feeds scripted key presses to the safe's dial and checks the sounds and window text that each
// visit leaves. The fixture adds an encounter at 100, 80 and starts from a cleared play screen. A
// table built from the puzzle's three counts drives the parameterised test through opening and
// failing visits; two further tests cover the digit and the way in through encounter_dispatch.
// Keys are queued first, then run lets the dial consume them.
struct encounters_safe_dial : frame_test::small_island {
    void SetUp() override {
        small_island::SetUp();
        add_encounter(100, 80, 7);
        play_screen();
        console_clear();
    }
};

// L and R turn the dial left and right, E is the action key, x a key the
// dial does not know.
struct dial_case {
    const char* name;
    std::string keys;
    bool opens;
};

void PrintTo(const dial_case& c, std::ostream* os) { *os << c.name; }

// n must not be negative, as the cast would turn -1 into a huge length. dial_cases asks for c2 -
// 1, so the third count has to be at least 1.
std::string turns(char direction, int n) { return std::string(size_t(n), direction); }

// Runs when the tests are registered, before any SetUp, so puzzle must be set by then. With counts
// of 2, 3 and 1, right would be LLRRRL. Opening rows stop at the last click, where the dial must
// return by itself; failing rows add E to end the visit.
std::vector<dial_case> dial_cases() {
    const int c0 = puzzle->safe_counts[0], c1 = puzzle->safe_counts[1], c2 = puzzle->safe_counts[2];
    const std::string right = turns('L', c0) + turns('R', c1) + turns('L', c2);
    return {
        {"right_sequence_opens_without_a_key", right, true},
        {"other_keys_change_nothing", "x" + turns('L', c0) + "x" + turns('R', c1) + "u" + turns('L', c2),
         true},
        {"right_turn_first_fails_for_the_visit", "R" + right + "E", false},
        {"one_left_click_too_many", turns('L', c0 + 1) + turns('R', c1) + turns('L', c2) + "E", false},
        {"one_right_click_too_many", turns('L', c0) + turns('R', c1 + 1) + turns('L', c2) + "E", false},
        {"left_in_the_second_turn", turns('L', c0) + "L" + turns('R', c1) + turns('L', c2) + "E", false},
        {"right_in_the_third_turn", turns('L', c0) + turns('R', c1) + "R" + turns('L', c2) + "E", false},
        {"action_key_first", "E", false},
        {"leaving_before_the_last_click", turns('L', c0) + turns('R', c1) + turns('L', c2 - 1) + "E", false},
    };
}

// The base fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct encounters_dial_stages : encounters_safe_dial, ::testing::WithParamInterface<dial_case> {};

TEST_P(encounters_dial_stages, open_only_at_the_click_that_completes_the_third_turn) {
    const dial_case& c = GetParam();
    size_t clicks = 0;
    for (char k : c.keys) {
        if (k == 'L')
            key_ext(keys::left);
        else if (k == 'R')
            key_ext(keys::right);
        else if (k == 'E')
            key(13);
        else if (k == 'u')
            key_ext(keys::up);
        else
            key(uint8_t(k));
        // A click counts whatever its direction, since a wrong turn must sound too; x, u and E
        // must stay silent.
        clicks += k == 'L' || k == 'R';
    }
    const size_t mark = test_backend::speaker_writes().size();
    ASSERT_EQ(run([] { safe_dial(); }, 30), outcome::returned);
    EXPECT_EQ(script.next, script.steps.size()) << "the dial returned before every key was read";
    // Every click sounds (697 Hz for 29 ms); the opening adds its tone (280 Hz for 1.8 s).
    std::string sounds;
    // Two clicks give the sound twice with one comma between. With no clicks, as in
    // action_key_first, the string stays empty and silence is expected.
    for (size_t i = 0; i < clicks; ++i) sounds += (i ? ", " : "") + speaker_tones::square_tone_sound(200, 40);
    if (c.opens) sounds += (clicks ? ", " : "") + speaker_tones::square_tone_sound(500, 1000);
    EXPECT_EQ(speaker_tones::described(speaker_tones::tones(mark)), sounds);
    const std::string first = now().window(20);
    EXPECT_EQ(first, c.opens ? "Le coffre contient *21            " : std::string(34, ' '));
    EXPECT_EQ(now().window(22), std::string(34, ' '));  // the dial is cleared away
}

INSTANTIATE_TEST_SUITE_P(cases, encounters_dial_stages, ::testing::ValuesIn(dial_cases()),
                         [](const ::testing::TestParamInfo<dial_case>& i) { return i.param.name; });

TEST_F(encounters_safe_dial, the_digit_wraps_both_ways_and_is_redrawn_in_one_cell) {
    // "    Composez votre code : " from the window's third row: the digit
    // stands at column 6 + 26.
    wait(0.3);
    snap("start");
    key_ext(keys::left);
    wait(0.3);
    snap("left");
    key_ext(keys::right);
    // From 9 the first right click wraps to 0 and the second gives 1, so the snapshot taken next
    // proves the upward wrap.
    key_ext(keys::right);
    wait(0.3);
    snap("right");
    key(' ');
    ASSERT_EQ(run([] { safe_dial(); }, 10), outcome::returned);
    EXPECT_EQ(shot("start").window(22), "    Composez votre code : 0       ");
    EXPECT_EQ(shot("left").window(22), "    Composez votre code : 9       ");
    EXPECT_EQ(shot("right").window(22), "    Composez votre code : 1       ");
}

TEST_F(encounters_safe_dial, the_act_key_reaches_the_dial_through_the_dispatch) {
    // The same spot as the encounter added in SetUp, so that the dispatch finds it at the player's
    // position.
    game_state.player_x = 100;
    game_state.player_y = 80;
    for (int i = 0; i < puzzle->safe_counts[0]; ++i) press_ext(keys::left);
    for (int i = 0; i < puzzle->safe_counts[1]; ++i) press_ext(keys::right);
    for (int i = 0; i < puzzle->safe_counts[2]; ++i) press_ext(keys::left);
    press("xyz");
    ASSERT_EQ(run([] { encounter_dispatch(); }, 30), outcome::returned);
    EXPECT_EQ(now().window(20), "Le coffre contient *21            ");
    EXPECT_EQ(machine::pending_keys(), 0);  // the keys after the opening are drained
}

}  // namespace
