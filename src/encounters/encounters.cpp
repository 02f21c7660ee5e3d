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

void draw_in_colour_3(int figure) { draw_figure(figure, 3, 0); }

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
    draw_in_colour_3(figure);
    game_state.current_testimony = -1;
    show_testimony(testimony);
}

void encounter_1() {
    const bool right = typed_answer("A", puzzle->name_word, true);
    console_clear();
    if (right) figure_and_testimony(7, 43);
}

// The body, then the doctor's remark at the next visit, then the name again.
void encounter_2() {
    if (game_state.doctor_remark_due == 1) {
        draw_in_colour_3(4);
        game_state.doctor_remark_due = 0;
        for (const char* text : texts->doctor_remark) console_print(text);
        return;
    }
    const bool right = typed_answer("A", puzzle->name_word, true);
    console_clear();
    if (!right) return;
    draw_in_colour_3(7);
    console_print(texts->he_is_dead);
    game_state.doctor_remark_due = 1;
}

void encounter_5() {
    const bool right = typed_answer(texts->enter_the_code, puzzle->scanner_code, false);
    console_clear();
    if (!right) return;
    for (const char* text : texts->scanner_found) console_print(text);
    for (int i = 0; i < 4; ++i) long_beep();
}

// A wrong answer leaves the typed line on screen.
void encounter_6() {
    if (typed_answer("A", puzzle->second_name_word, true)) figure_and_testimony(20, 42);
}

// The texts of a right answer follow the typed line.
void encounter_8() {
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
    draw_in_colour_3(32);
    console_print(texts->armed_man[0]);
    delay_tenths(20);
    console_print(texts->armed_man[1]);
    delay_tenths(20);
    console_print(texts->armed_man[2]);
    for (int i = 0; i < 10; ++i) {
        draw_figure(32, 2, 0);
        delay_tenths(1);
        draw_figure(32, 3, 0);
        delay_tenths(1);
    }
}

void encounter_9() {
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

void encounter_10() {
    for (int i = 0; i < 9; ++i) long_beep();
}

void (*const encounter_table[encounter_count])() = {
    nullptr,     encounter_1, encounter_2, beeped_message, nullptr,      encounter_5,
    encounter_6, safe_dial,   encounter_8, encounter_9,    encounter_10,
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
