// SPDX-License-Identifier: GPL-2.0-or-later
// The program's own texts, one table per language, in the stored form
// (accents as @ { | } ~). Pieces of exactly 34 (or, in the questionnaire,
// 40) characters fill one line of the window and rely on its wrap; an
// edition keeps every such line, and the number of lines, as they are.
#pragma once

struct game_texts {
    // The end of the day.
    const char* day_over;  // then, in the boat, the way home and the offer
    const char* way_home[5];
    char yes_key;  // the answer that opens the questionnaire

    // The travel modes, in the menu and after "you are".
    const char* travel_mode_names[4];  // 19 characters each
    const char* you_are;
    const char* boat_not_here;
    const char* cannot_go_ashore;  // in the boat, away from a landing stage

    // Looking and searching.
    const char* you_find;
    const char* nothing_here;
    const char* boarding_stage;  // at a landing stage's land point
    const char* landing_stage;   // at its water point

    // The clock and the day's timed events.
    const char* set_the_clock;
    const char* explosion;
    const char* caller_message[5];  // after the caller's greeting; the assumed name follows

    // The command keys.
    const char* coordinates;
    const char* gallery_title;
    const char* gallery_bug;

    // The encounters.
    const char* doctor_remark[2];
    const char* he_is_dead;
    const char* enter_the_code;
    const char* scanner_found[3];
    const char* hidden_again[3];  // the parchment's lines follow
    const char* monk_question;    // the stone monk's riddle; the answer is typed after it
    const char* what_do_you_do;
    const char* iron_box;
    const char* treasure_found[3];
    const char* armed_man[3];
    const char* dial_your_code;
    const char* safe_holds;

    // The questionnaire.
    const char* test_title;
    const char* instructions[18];
    const char* questions[22];
    const char* right_answer;
    const char* wrong_answer;
    const char* closing[6];

    // The presentation.
    const char* prologue[12];  // rows 3, 7 to 9, 11 to 13, 15 to 18 and 21
    const char* demo_landscapes[2];
    const char* demo_characters;
    const char* demo_time[2];
    const char* demo_travel[2];  // the travel mode's caption follows the second
    const char* demo_modes[3];   // on foot on the road, by bicycle, by boat

    // A data file that cannot be read.
    const char* disk_error[2];
};

extern const game_texts french_texts;
extern const game_texts english_texts;

// The edition being played and its texts (French until one is chosen).
enum edition_t { french_edition, english_edition };
extern edition_t edition;
extern const game_texts* texts;

// Chooses the edition by the country DOS is set up for: English for the
// United Kingdom (44), French for any other. The island's constants follow
// it (choose_island_constants, data/puzzle.h).
void choose_edition();
void reset_edition();  // the French edition, as before choose_edition
