// SPDX-License-Identifier: GPL-2.0-or-later
// The program's start-up, its timed waits, the end of a day, the offer of
// the questionnaire and the exit, run whole on the small island.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "data/pictures.h"
#include "data/puzzle.h"
#include "frame/program.h"
#include "support/frame_island.h"
#include "support/screen_cells.h"
#include "texts/texts.h"

namespace {

using frame_test::outcome;

struct frame_program : frame_test::small_island {
    // The three video-mode 4 of the start-up: credits, prologue, play screen.
    static std::vector<double> screens() { return traced_at("video-mode 4"); }

    // Skips the credits and the prologue with a key each, then waits for the
    // day's first look around.
    void to_first_day() {
        key(' ');
        wait(1.5);
        key(' ');
        until([] { return traced_at("video-mode 4").size() >= 3 && music_enabled == 1; });
    }

    // The H command with Right pressed until the clock shows 18:59.
    void set_clock_to_18_59() {
        key('H');
        wait(0.3);
        for (int i = 0; i < 479; ++i) key_ext(keys::right);
        key(13);
        until([] {
            return game_state.clock_hour == 6 && game_state.clock_minute == 59 &&
                   machine::pending_keys() == 0;
        });
        wait(0.5);
    }

    // From the start point into the boat at landing stage 0.
    // The menu's second line names the boat in the edition's words.
    void board_the_boat(const char* boat = "bateau") {
        key(' ');
        until_shown(21, boat);  // the menu waits 0.4 s, then discards keys typed ahead
        wait(0.6);
        key_ext(keys::down);
        wait(0.6);
        key(13);
        until([] { return game_state.travel_mode == by_boat; });
        wait(0.2);
    }
};

TEST_F(frame_program, no_key_keeps_the_credits_11_and_the_prologue_16_seconds) {
    key_ext(keys::f1);  // an extended key without meaning ends nothing
    ASSERT_EQ(run([] { game_main(0); }, 120), outcome::time_limit);
    std::vector<double> t = screens();
    ASSERT_GE(t.size(), 3u);
    // Eleven pauses of one second, and the drawing of the screen.
    EXPECT_GT(t[1] - t[0], 10.5);
    EXPECT_LT(t[1] - t[0], 11.6);
    EXPECT_GT(t[2] - t[1], 15.5);
    EXPECT_LT(t[2] - t[1], 16.6);

    // The game data, then the tick routine and the score, before any
    // screen; no music until the first day.
    std::vector<std::string> events = test_backend::trace_events();
    auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    EXPECT_LT(at("open data.bin ok"), at("tick-vector set"));
    EXPECT_LT(at("tick-vector set"), at("open tavro.cmp ok"));
    EXPECT_LT(at("open tavro.cmp ok"), at("video-mode 4"));
    const auto& lines = test_backend::trace_lines();
    auto first_tone = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("tone-on") != std::string::npos;
    });
    ASSERT_NE(first_tone, lines.end()) << "the day's music never played";
    EXPECT_GT(std::stod(first_tone->substr(0, first_tone->find(' '))) / 1000.0, t[2]);
}

TEST_F(frame_program, a_key_ends_the_credits_and_the_prologue_about_a_second_later) {
    // Pending from the start: read at once, so the credits end a second later.
    key('x');
    until([] { return traced_at("video-mode 4").size() >= 2; });
    wait(4.5);
    key_ext(keys::left);  // a direction is a key that means something
    ASSERT_EQ(run([] { game_main(0); }, 120), outcome::time_limit);
    std::vector<double> t = screens();
    ASSERT_GE(t.size(), 3u);
    // Read as soon as the credits stand, then one second's pause.
    EXPECT_GT(t[1] - t[0], 0.9);
    EXPECT_LT(t[1] - t[0], 1.4);
    // Typed 4.5 s into the prologue: read at the next poll, within a
    // second, and a second's pause after it.
    EXPECT_GT(t[2] - t[1] - 4.5, 0.9);
    EXPECT_LT(t[2] - t[1] - 4.5, 2.05);
}

TEST_F(frame_program, the_first_day_starts_at_11_at_the_start_point_with_the_music_on) {
    to_first_day();
    snap("day");
    ASSERT_EQ(run([] { game_main(0); }, 60), outcome::time_limit);
    ASSERT_GE(shot("day").at_ns, 0) << "no day with the music on";
    EXPECT_EQ(game_state.clock_hour, 11);
    EXPECT_EQ(game_state.clock_minute, 0);
    EXPECT_EQ(game_state.player_x, 136);
    EXPECT_EQ(game_state.player_y, 62);
    EXPECT_EQ(game_state.travel_mode, on_foot);
    // The landing stages were converted once, to screen pixels.
    const int16_t converted[5][4] = {
        {136, 62, 136, 61}, {68, 53, 67, 52}, {81, 150, 82, 151}, {33, 66, 34, 66}, {54, 81, 54, 82}};
    for (int i = 0; i < 5; ++i) {
        const landing_stage_t& s = landing_stage[i];
        EXPECT_EQ((std::vector<int>{s.land_x, s.land_y, s.water_x, s.water_y}),
                  (std::vector<int>{converted[i][0], converted[i][1], converted[i][2], converted[i][3]}))
            << "stage " << i;
    }
    // The first look showed the start point's portrait with its caption.
    EXPECT_NE(shot("day").text.find("PAYSAGE 0"), std::string::npos) << shot("day").text;
}

TEST_F(frame_program, with_no_key_the_day_loop_blinks_the_players_pixel_between_1_and_0) {
    to_first_day();
    wait(0.5);
    // Every change of the player's pixel over five seconds with no key.
    struct change {
        int64_t at_ns;
        int colour;
    };
    std::vector<change> changes;
    int64_t start_ns = -1;
    until([&changes, &start_ns] {
        const int64_t now = machine::now_ns();
        if (start_ns < 0) start_ns = now;
        const int colour = screen_test::peek_pixel(game_state.player_x, game_state.player_y);
        if (changes.empty() || changes.back().colour != colour) changes.push_back({now, colour});
        return now - start_ns > 5'000'000'000;
    });
    ASSERT_EQ(run([] { game_main(0); }, 60), outcome::time_limit);
    ASSERT_EQ(script.next, script.steps.size()) << "the watch did not end";
    // Colours 1 and 0 in turn (each entry differs from the one before).
    ASSERT_GE(changes.size(), 5u) << "the pixel does not blink";
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_LE(changes[i].colour, 1) << "change " << i;
    // At a steady rate: the loop polls without pause, 41 empty polls a toggle.
    const int64_t first = changes[2].at_ns - changes[1].at_ns;
    for (size_t i = 2; i + 1 < changes.size(); ++i) {
        const int64_t gap = changes[i + 1].at_ns - changes[i].at_ns;
        EXPECT_NEAR(double(gap), double(first), 0.2 * double(first)) << "change " << i + 1;
    }
    EXPECT_EQ(game_state.player_x, 136);
    EXPECT_EQ(game_state.player_y, 62);
}

TEST_F(frame_program, quit_ends_with_code_0_in_text_mode_with_the_tick_vector_restored) {
    to_first_day();
    key('!');
    ASSERT_EQ(run([] { game_main(0); }, 60), outcome::exited);
    EXPECT_EQ(exit_code, 0);
    std::vector<std::string> events = test_backend::trace_events();
    auto find = [&](const std::string& e) { return std::find(events.begin(), events.end(), e); };
    ASSERT_NE(find("tick-vector restored"), events.end());
    ASSERT_NE(find("video-mode 2"), events.end());
    EXPECT_LT(find("tick-vector restored"), find("video-mode 2"));
    EXPECT_EQ(events.back(), "exit 0");
    EXPECT_EQ(music_enabled, 0);
}

// The program puts its own state back at its start: a second run in the same
// process (as the tests and the fuzz targets run it) plays as the first did.
// The gallery's count, left at 1 by the first run, would open the second
// run's gallery with its fault message.
TEST_F(frame_program, a_second_run_in_one_process_starts_from_the_programs_own_state) {
    to_first_day();
    key('P');
    wait(15);
    key('!');
    ASSERT_EQ(run([] { game_main(0); }, 120), outcome::exited);
    ASSERT_EQ(gallery_count, 1) << "the first run's gallery did not run";

    test_backend::reset(dir.string());  // the machine only
    script = {};
    to_first_day();
    key('P');
    wait(0.3);
    snap("gallery");
    ASSERT_EQ(run([] { game_main(0); }, 60), outcome::time_limit);
    ASSERT_GE(shot("gallery").at_ns, 0);
    EXPECT_NE(shot("gallery").text.find("LES PERSONNAGES"), std::string::npos) << shot("gallery").text;
    EXPECT_EQ(shot("gallery").text.find("BUGGGG"), std::string::npos) << shot("gallery").text;
}

TEST_F(frame_program, seven_pm_on_foot_ends_the_day_and_a_new_one_starts_at_11) {
    to_first_day();
    key('E');  // the background chosen stays into the next day
    wait(0.3);
    set_clock_to_18_59();
    game_state.step_counter = 0;
    key_ext(keys::down);  // one step on land: the clock shows 19:00
    until_shown(20, "Il est 19 heures.");
    snap("seven");
    until([] { return game_state.clock_hour == 11; });
    wait(0.5);
    snap("next day");
    ASSERT_EQ(run([] { game_main(0); }, 90), outcome::time_limit);

    ASSERT_GE(shot("seven").at_ns, 0) << "the day did not end";
    EXPECT_EQ(shot("seven").window(20), "Il est 19 heures.                 ");
    EXPECT_EQ(shot("seven").window(21), std::string(34, ' '));  // nothing offered
    ASSERT_GE(shot("next day").at_ns, 0);
    EXPECT_NEAR(seconds_at("next day") - seconds_at("seven"), 3.5, 0.3);
    EXPECT_EQ(game_state.clock_minute, 0);
    EXPECT_EQ(game_state.player_x, 136);
    EXPECT_EQ(game_state.player_y, 62);
    EXPECT_EQ(hand_positions[0], 55);  // the hands show 11:00
    EXPECT_EQ(hand_positions[1], 0);
    EXPECT_EQ(machine::screen_state().background, 1);
    EXPECT_EQ(game_state.background_colour, 1);
}

TEST_F(frame_program, seven_pm_in_the_boat_offers_the_questionnaire_and_n_starts_the_next_day) {
    to_first_day();
    set_clock_to_18_59();
    board_the_boat();
    key_ext(keys::up);
    wait(0.3);
    key_ext(keys::up);  // the boat's pace: a minute every second step
    until_shown(24, "Tapez O pour oui ou N pour non");
    snap("offer");
    key_ext(keys::f10);  // ignored while the offer waits
    wait(1.0);
    snap("still offered");
    key('N');
    until([] { return game_state.clock_hour == 11; });
    wait(0.5);
    snap("next day");
    ASSERT_EQ(run([] { game_main(0); }, 120), outcome::time_limit);

    const frame_test::snapshot& offer = shot("offer");
    ASSERT_GE(offer.at_ns, 0) << "no offer; stopped at step " << script.next << " of " << script.steps.size();
    // Five lines of offer in the five-line window: "Il est 19 heures."
    // has scrolled away.
    EXPECT_EQ(offer.window(20), "Vous voilà sur le chemin du retour");
    EXPECT_EQ(offer.window(21), "avez-vous trouvé le trésor et élu-");
    EXPECT_EQ(offer.window(22), "cidé toute cette affaire.Souhaitez");
    EXPECT_EQ(offer.window(23), "vous répondre au questionnaire ?  ");
    EXPECT_EQ(offer.window(24), "Tapez O pour oui ou N pour non    ");
    EXPECT_EQ(shot("still offered").text, offer.text);
    ASSERT_GE(shot("next day").at_ns, 0);
    EXPECT_EQ(game_state.travel_mode, on_foot);
    EXPECT_EQ(game_state.player_x, 136);
    EXPECT_EQ(game_state.clock_minute, 0);
}

TEST_F(frame_program, o_runs_the_questionnaire_and_redraws_the_play_screen) {
    to_first_day();
    snap("play");
    set_clock_to_18_59();
    board_the_boat();
    key_ext(keys::up);
    wait(0.3);
    key_ext(keys::up);
    until_shown(24, "Tapez O pour oui ou N pour non");
    key('o');
    until_shown(0, "PROGRAMME DE TEST");
    snap("questionnaire");
    for (int i = 0; i < 22; ++i) key(13);  // 22 empty answers
    until_shown(24, "sur n'importe quelle autre touche.");
    key('q');
    until([] { return game_state.clock_hour == 11; });
    wait(0.5);
    snap("next day");
    ASSERT_EQ(run([] { game_main(0); }, 150), outcome::time_limit);

    ASSERT_GE(shot("questionnaire").at_ns, 0) << "no questionnaire";
    ASSERT_GE(shot("next day").at_ns, 0) << "no next day";
    // The map, frames, title and text window are back as on the first day.
    const frame_test::snapshot& play = shot("play");
    const frame_test::snapshot& next = shot("next day");
    for (int row : {0, 1, 2, 5, 10, 15, 18}) EXPECT_EQ(next.line(row), play.line(row)) << "row " << row;
    EXPECT_EQ(text_window.left, 6);
    EXPECT_EQ(text_window.top, 20);
    EXPECT_EQ(text_window.right, 39);
    EXPECT_EQ(text_window.bottom, 24);
}

// The English edition asks in English, and yes is Y there: O passes the
// questionnaire by, as N does.
TEST_F(frame_program, in_english_y_runs_the_questionnaire_and_o_does_not) {
    machine::set_country(44);
    to_first_day();
    for (int day = 0; day < 2; ++day) {
        set_clock_to_18_59();
        board_the_boat("boat");
        key_ext(keys::up);
        wait(0.3);
        key_ext(keys::up);
        until_shown(24, "Press Y for yes or N for no");
        snap(day == 0 ? "offer" : "second offer");
        key(day == 0 ? 'o' : 'y');
        if (day == 0) {
            until([] { return game_state.clock_hour == 11; });
            wait(0.5);
        }
    }
    until_shown(0, "TEST PROGRAM");
    snap("questionnaire");
    const outcome result = run([] { game_main(0); }, 240);
    machine::set_country(33);
    choose_edition();
    choose_island_constants();
    ASSERT_EQ(result, outcome::time_limit);

    const frame_test::snapshot& offer = shot("offer");
    ASSERT_GE(offer.at_ns, 0) << "no offer; stopped at step " << script.next << " of " << script.steps.size();
    EXPECT_EQ(offer.window(20), "You are on your way home. Did you ");
    EXPECT_EQ(offer.window(23), "to answer the questionnaire?      ");
    ASSERT_GE(shot("second offer").at_ns, 0) << "o did not pass the questionnaire by";
    ASSERT_GE(shot("questionnaire").at_ns, 0) << "y did not run the questionnaire";
}

TEST_F(frame_program, without_data_bin_the_program_refuses_to_start_on_stderr) {
    std::filesystem::remove(dir / "roziz" / "data.bin");
    ::testing::internal::CaptureStderr();
    outcome how = run([] { game_main(0); }, 5);
    std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(how, outcome::exited);
    EXPECT_EQ(exit_code, 1);
    EXPECT_NE(message.find("data.bin"), std::string::npos) << message;
    EXPECT_NE(message.find((dir / "roziz").string()), std::string::npos) << message;
    EXPECT_FALSE(test_backend::traced("video-mode 4"));  // no screen was shown
    EXPECT_FALSE(test_backend::traced("tick-vector set"));
}

TEST_F(frame_program, without_a_data_directory_the_message_names_the_directory_searched) {
    std::filesystem::remove_all(dir / "roziz");
    ::testing::internal::CaptureStderr();
    outcome how = run([] { game_main(0); }, 5);
    std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(how, outcome::exited);
    EXPECT_EQ(exit_code, 1);
    EXPECT_NE(message.find(dir.string() + " (which has no data directory roziz)"), std::string::npos)
        << message;
}

TEST_F(frame_program, the_first_load_reads_roziz_data_bin_even_with_a_roziz_inside_roziz) {
    std::filesystem::create_directories(dir / "roziz" / "roziz");  // holding no data.bin
    to_first_day();
    ASSERT_EQ(run([] { game_main(0); }, 60), outcome::time_limit);
    EXPECT_FALSE(test_backend::traced("open data.bin missing")) << "a load looked one level too deep";
    EXPECT_EQ(screens().size(), 3u);  // credits, prologue, play screen: no disk message on the way
}

TEST_F(frame_program, an_unusable_data_file_or_start_path_is_named_for_what_it_is) {
    struct start_case {
        const char* what;
        std::function<void(const std::filesystem::path& roziz_data_bin)> make;
        std::string message;  // after "zambrelo: cannot start: the game data file data.bin "
    };
    const std::string in_roziz = "cannot be read (it is not a regular readable file) in " +
                                 (dir / "roziz").string() + " (the data directory roziz)\n";
    const start_case cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }, in_roziz},
        {"/dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         in_roziz},
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         in_roziz},
        {"missing", [](const std::filesystem::path&) {},
         "is not in " + (dir / "roziz").string() + " (the data directory roziz)\n"},
    };
    for (const start_case& c : cases) {
        std::filesystem::remove_all(dir / "roziz" / "data.bin");
        c.make(dir / "roziz" / "data.bin");
        test_backend::reset(dir.string());
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(run([] { game_main(0); }, 5), outcome::exited) << c.what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "zambrelo: cannot start: the game data file data.bin " + c.message)
            << c.what;
        EXPECT_EQ(exit_code, 1) << c.what;
    }

    // A start directory whose path does not fit the DOS call's 512 bytes.
    std::filesystem::path deep = dir;
    while (deep.string().size() <= 520) deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    test_backend::reset(deep.string());
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(run([] { game_main(0); }, 5), outcome::exited);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zambrelo: cannot start: the game data file data.bin is not in the start directory (whose path "
              "is longer than 511 characters), which has no data directory roziz\n");
}

TEST_F(frame_program, data_in_the_current_directory_serves_when_there_is_no_roziz) {
    for (const auto& entry : std::filesystem::directory_iterator(dir / "roziz"))
        std::filesystem::rename(entry.path(), dir / entry.path().filename());
    std::filesystem::remove_all(dir / "roziz");
    to_first_day();
    key('!');
    ASSERT_EQ(run([] { game_main(0); }, 60), outcome::exited);
    EXPECT_EQ(exit_code, 0);
}

}  // namespace
