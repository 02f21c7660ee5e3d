// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the text window's lines: what the console writes, read as the
// transcript and the read-aloud receive it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"
#include "platform/services/window_text.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "support/screen_fixture.h"
#include "support/screen_keys.h"
#include "world/sightings.h"

namespace {

struct collected : text_lines::listener {
    std::vector<std::string> lines;
    std::vector<int> clocks;
    void line_written(const text_lines::line& l) override {
        lines.push_back(l.text);
        clocks.push_back(l.clock);
    }
};

int game_clock = 11 * 60;
int read_game_clock() { return game_clock; }

// Two polls that find no key: the game waits for the player.
void game_waits() {
    uint16_t key = 0;
    poll_key(key);
    poll_key(key);
}

void game_window() { console_set_window(6, 20, 39, 24, 1); }

struct lines_case {
    const char* name;
    std::function<void()> write;     // on the play screen, its window set
    std::vector<std::string> given;  // every line, once the run has ended
};

const lines_case cases[] = {
    {"accents_as_shown_and_a_line_break",
     [] { console_print("Vous ~tes @ l'{glise.\nO| il pri}re."); },
     {"Vous êtes à l'église.", "Où il prière."}},
    {"wrap_at_the_windows_edge",
     [] { console_print("0123456789012345678901234567890123un mot"); },
     {"0123456789012345678901234567890123", "un mot"}},
    {"scrolling_keeps_every_line_in_order",
     [] {
         for (const char* t : {"un\n", "deux\n", "trois\n", "quatre\n", "cinq\n", "six\n", "sept"})
             console_print(t);
     },
     {"un", "deux", "trois", "quatre", "cinq", "six", "sept"}},
    {"title_letters_read_as_plain_letters",
     [] {
         console_move_to(0, 1);
         print_at_cursor("EN VELO");
     },
     {"EN VELO"}},
    {"TextOutsideTheWindowIsNoLine", [] { print_at("LE PORT", 21, 17, 3); }, {}},
    {"a_glyph_in_colour0_shows_nothing",
     [] {
         console_print("vu");
         console_set_colour(0);
         console_print("cach{");
     },
     {"vu"}},
    {"a_row_written_again_as_it_was_is_given_once",
     [] {
         for (int pass = 0; pass < 3; ++pass) {
             console_set_colour(pass == 1 ? 2 : 1);
             console_move_to(1, 0);
             console_print("@ pied");
             console_move_to(1, 1);
             console_print("en v{lo");
         }
     },
     {"à pied", "en vélo"}},
    {"a_cleared_window_written_again_is_given_again",
     [] {
         console_print("Il n'y a rien.");
         game_waits();
         console_clear();
         console_print("Il n'y a rien.");
     },
     {"Il n'y a rien.", "Il n'y a rien."}},
    {"a_clear_over_a_typed_answer_gives_it_first",
     [] {
         console_print("A");
         game_waits();
         machine::push_char('g');
         machine::push_char('a');
         machine::push_char('8');
         machine::push_char(8);  // Backspace rubs the 8 out
         machine::push_char('z');
         machine::push_char(13);
         read_line(answer_buffer);
         console_clear();
         console_print("Vous connaissez mon pr{nom");
     },
     {"A", "Agaz", "Vous connaissez mon prénom"}},
    {"the_pause_mark_shown_at_the_end_is_left_out", [] { console_print("Il dit_\b"); }, {"Il dit"}},
    {"an_underscore_typed_by_the_player_stays",
     [] {
         machine::push_char('_');
         machine::push_char(13);
         read_line(answer_buffer);
         console_print("\nREPONSE FAUSSE");
     },
     {"_", "REPONSE FAUSSE"}},
    {"a_new_window_gives_the_row_being_written",
     [] {
         console_print("Tapez O pour oui");
         console_set_window(0, 0, 39, 24, 3);
         console_print("PROGRAMME DE TEST");
     },
     {"Tapez O pour oui", "PROGRAMME DE TEST"}},
    {"a_mode_set_gives_the_row_being_written",
     [] {
         console_print("Une explosion");
         enter_graphics_mode();
     },
     {"Une explosion"}},
};

void PrintTo(const lines_case& c, std::ostream* out) { *out << c.name; }

class platform_window_lines : public screen_test::graphics_screen,
                              public ::testing::WithParamInterface<lines_case> {
protected:
    collected got;
    void SetUp() override {
        graphics_screen::SetUp();
        text_lines::add_listener(&got);
    }
    void TearDown() override {
        text_lines::remove_listener(&got);
        machine::set_backend(nullptr);
    }
};

TEST_P(platform_window_lines, gives_what_the_screen_shows) {
    game_window();
    GetParam().write();
    text_lines::finish();
    EXPECT_EQ(got.lines, GetParam().given);
}

INSTANTIATE_TEST_SUITE_P(console, platform_window_lines, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<lines_case>& info) {
                             return std::string(info.param.name);
                         });

using platform_window_line = platform_window_lines;

TEST_F(platform_window_line, nothing_is_given_before_the_program_sets_its_window) {
    console_print("ERREUR DISQUE\n");
    print_at("ZAMBRELO", 10, 2, 2);
    text_lines::finish();
    EXPECT_TRUE(got.lines.empty());
}

// The game waits with a text on screen: it is given then, not when the
// next text comes (so a run killed meanwhile has it, and speech starts).
TEST_F(platform_window_line, a_row_is_given_when_the_game_waits_for_a_key) {
    game_window();
    console_print("Vous trouvez :\nune cl{");
    EXPECT_EQ(got.lines, std::vector<std::string>{"Vous trouvez :"});
    game_waits();
    EXPECT_EQ(got.lines, (std::vector<std::string>{"Vous trouvez :", "une clé"}));
    text_lines::finish();
    EXPECT_EQ(got.lines.size(), 2u);
}

// Typing polls the keyboard between the characters, and a delay reads the
// clock: neither splits a testimony's row.
TEST_F(platform_window_line, a_testimony_typed_with_a_pause_is_one_row_without_its_mark) {
    game_window();
    screen_test::key_typist player;
    // Space after "Je l'ai vu", again 2 s later: the mark blinks meanwhile.
    player.key(1.0, ' ');
    player.key(3.0, ' ');
    const std::string stored = "tem00Je l'ai vu partir @ 17H45.#Puis plus rien.";
    std::vector<uint8_t> text(stored.begin(), stored.end());
    text.push_back(0);
    ASSERT_TRUE(
        screen_test::run_with(player, 30, [&] { read_testimony(text.data(), text.data() + text.size()); }));
    ASSERT_TRUE(player.keys.empty()) << "the testimony ended before its pause";
    text_lines::finish();
    EXPECT_EQ(got.lines, (std::vector<std::string>{"Je l'ai vu partir à 17H45.", "Puis plus rien."}));
}

// The game waits for each key of a typed answer: the answer's row is given
// once, when it is done, not at every key.
TEST_F(platform_window_line, an_answer_typed_key_by_key_is_given_once_done) {
    game_window();
    screen_test::key_typist player;
    player.key(0.5, 'D');
    player.key(1.0, 'I');
    player.key(1.5, 'X');
    player.key(2.0, keys::enter);
    console_print("Combien de morts, au total ? Tapez");  // a whole row: the answer starts the next
    ASSERT_TRUE(screen_test::run_with(player, 30, [] { read_line(answer_buffer); }));
    console_print("REPONSE VRAIE");
    text_lines::finish();
    EXPECT_EQ(got.lines,
              (std::vector<std::string>{"Combien de morts, au total ? Tapez", "DIX", "REPONSE VRAIE"}));
}

// The mark in the window's last cell wraps and scrolls the window before it
// is rubbed out and the text goes on in that cell.
TEST_F(platform_window_line, a_pause_mark_in_the_last_cell_does_not_split_its_row) {
    game_window();
    for (int row = 0; row < 4; ++row) console_print("\n");
    console_print("012345678901234567890123456789012");  // 33 of the bottom row's 34
    console_print("_\b");
    console_print(" \b");
    console_print("3suite");
    text_lines::finish();
    EXPECT_EQ(got.lines, (std::vector<std::string>{"0123456789012345678901234567890123", "suite"}));
}

TEST_F(platform_window_line, headed_by_the_clock_once_the_game_tells_where_to_read_it) {
    game_window();
    console_print("avant\n");
    window_text::set_clock_reader(read_game_clock);
    game_clock = 17 * 60 + 44;
    console_print("apr}s\n");
    console_print("x");
    EXPECT_EQ(got.clocks, (std::vector<int>{-1, 17 * 60 + 44}));
}

// Weeks on one screen: the polls of a game left waiting are counted no
// further than they matter (a count past its largest value would be
// undefined), and the next row is given as ever.
TEST_F(platform_window_line, a_game_left_waiting_for_weeks_still_gives_its_next_row) {
    game_window();
    console_print("attendre\n");
    console_print("x");
    for (int64_t i = 0; i < (int64_t(1) << 31) + 2; ++i) text_lines::key_polled(true);
    console_print("\nsuite");
    game_waits();
    EXPECT_EQ(got.lines, (std::vector<std::string>{"attendre", "x", "suite"}));
}

TEST_F(platform_window_line, power_on_forgets_the_window_and_the_clock) {
    game_window();
    window_text::set_clock_reader(read_game_clock);
    services::power_on();
    enter_graphics_mode();
    console_print("rien\n");
    EXPECT_TRUE(got.lines.empty());
    game_window();
    console_print("vu\n");
    console_print("x");
    EXPECT_EQ(got.clocks, std::vector<int>{-1});
}

}  // namespace
