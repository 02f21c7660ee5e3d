// SPDX-License-Identifier: GPL-2.0-or-later
// The act key's scripted encounters: dispatch by the sighting's number and
// the typed answers.
#include "encounters/encounters.h"

#include <cstring>

#include "data/game_data.h"
#include "data/pictures.h"
#include "data/puzzle.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/sightings.h"

namespace {

constexpr int encounter_count = 11;

// The figures and testimonies the encounters show, by their numbers in the
// island's data.
constexpr int doctor_figure = 4, body_figure = 7, maid_figure = 20, armed_man_figure = 32;
constexpr int maid_testimony = 42, pastor_testimony = 43;

// A figure in the figure box as every sighting draws it: its clear bits on
// paper colour 3, its set bits in ink colour 0.
void show_figure(int figure) { draw_figure(figure, 3, 0); }

// Prompt and typed line; right only when the whole line is the stored
// answer, nothing trimmed.
bool typed_answer(const char* prompt, const char* answer, bool upper) {
    console_print(prompt);
    read_line(answer_buffer);
    if (upper) upper_case(answer_buffer);
    return std::strcmp(reinterpret_cast<const char*>(answer_buffer), answer) == 0;
}

// The testimony is read from its file again: the work buffer may hold a
// picture by now.
void figure_and_testimony(int figure, int testimony) {
    show_figure(figure);
    game_state.current_testimony = -1;
    show_testimony(testimony);
}

// Encounter 1: the assumed name given on the telephone shows the body and
// the pastor's testimony.
void assumed_name() {
    const bool right = typed_answer("A", puzzle->name_word, true);
    console_clear();
    if (right) figure_and_testimony(body_figure, pastor_testimony);
}

// Encounter 2: the body, then the doctor's remark at the next visit, then
// the name again.
void body_then_doctor() {
    if (game_state.doctor_remark_due == 1) {
        show_figure(doctor_figure);
        game_state.doctor_remark_due = 0;
        for (const char* text : texts->doctor_remark) console_print(text);
        return;
    }
    const bool right = typed_answer("A", puzzle->name_word, true);
    console_clear();
    if (!right) return;
    show_figure(body_figure);
    console_print(texts->he_is_dead);
    game_state.doctor_remark_due = 1;
}

// Encounter 5: the code of the scanner, then its long tone.
void scanner_code() {
    const bool right = typed_answer(texts->enter_the_code, puzzle->scanner_code, false);
    console_clear();
    if (!right) return;
    for (const char* text : texts->scanner_found) console_print(text);
    for (int i = 0; i < 4; ++i) long_beep();
}

// Encounter 6: the maid's name, then her testimony. A wrong answer leaves
// the typed line on screen.
void maid_name() {
    if (typed_answer("A", puzzle->second_name_word, true)) figure_and_testimony(maid_figure, maid_testimony);
}

// Encounter 8: the monk's word, then the hidden paper and the parchment.
// The texts of a right answer follow the typed line.
void parchment_word() {
    if (!typed_answer(texts->monk_question, puzzle->parchment_word, true)) {
        console_clear();
        return;
    }
    for (const char* text : texts->hidden_again) console_print(text);
    console_print(puzzle->parchment_lines[0]);
    console_print(puzzle->parchment_lines[1]);
    game_state.treasure_stage = 1;
}

void treasure_scene() {
    for (const char* text : texts->treasure_found) console_print(text);
    if (music_enabled == 0) music_start();
    delay_tenths(40);
    console_clear();
    show_figure(armed_man_figure);
    console_print(texts->armed_man[0]);
    delay_tenths(20);
    console_print(texts->armed_man[1]);
    delay_tenths(20);
    console_print(texts->armed_man[2]);
    for (int i = 0; i < 10; ++i) {
        draw_figure(armed_man_figure, 2, 0);
        delay_tenths(1);
        draw_figure(armed_man_figure, 3, 0);
        delay_tenths(1);
    }
}

// Encounter 9: after the parchment, what to do finds the iron box; after
// the box, the treasure scene at every visit.
void treasure_spot() {
    if (game_state.treasure_stage == 1) {
        const bool right = typed_answer(texts->what_do_you_do, puzzle->action_word, true);
        console_clear();
        if (!right) return;
        console_print(texts->iron_box);
        game_state.treasure_stage = 2;
    } else if (game_state.treasure_stage == 2) {
        treasure_scene();
    }
}

// Encounter 10: one unbroken tone of about two seconds.
void long_tone() {
    for (int i = 0; i < 9; ++i) long_beep();
}

// By the encounter number of the sighting record; 0 and 4 are empty.
void (*const encounter_table[encounter_count])() = {
    nullptr,   assumed_name, body_then_doctor, beeped_message, nullptr,   scanner_code,
    maid_name, safe_dial,    parchment_word,   treasure_spot,  long_tone,
};

}  // namespace

void encounter_dispatch() {
    int record = -1;
    const int result = find_sighting(kind_encounter, record);
    console_clear();
    if (result != 1) return;
    const int number = data_buffer[record + 6];
    if (number < encounter_count && encounter_table[number] != nullptr) encounter_table[number]();
    drain_keys();
}
