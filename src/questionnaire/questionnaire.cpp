// SPDX-License-Identifier: GPL-2.0-or-later
// The end-of-day questionnaire: instructions, 22 questions judged by the
// byte sum of the answer, the closing text and T to run it again.
#include "questionnaire/questionnaire.h"

#include "data/puzzle.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "state/game_state.h"
#include "texts/texts.h"

namespace {

constexpr int question_count = 22;

void show_instructions() {
    console_clear();
    console_set_colour(2);
    console_print(texts->test_title);
    console_set_colour(3);
    for (const char* text : texts->instructions) console_print(text);
}

void show_closing() {
    console_set_colour(3);
    for (const char* text : texts->closing) console_print(text);
}

// Arrows and function keys are passed over.
uint16_t wait_ordinary_key() {
    uint16_t key = 0;
    while (poll_key(key) != ordinary_key) {}
    return key;
}

bool wants_again(uint16_t key) { return key == 'T' || key == 't'; }

}  // namespace

void questionnaire() {
    console_set_window(0, 0, 39, 24, 3);
    do {
        show_instructions();
        for (int i = 0; i < question_count; ++i) ask_question(texts->questions[i], puzzle->expected_sums[i]);
        show_closing();
    } while (wants_again(wait_ordinary_key()));
}

void ask_question(const char* text, uint16_t expected_sum) {
    console_set_colour(1);
    console_print(text);
    read_line(answer_buffer);
    uint16_t sum = 0;
    for (const uint8_t* p = answer_buffer; *p != 0; ++p) sum = uint16_t(sum + *p);
    console_print(sum == expected_sum ? texts->right_answer : texts->wrong_answer);
}
