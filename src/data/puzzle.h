// SPDX-License-Identifier: GPL-2.0-or-later
// The island's puzzle constants and fixed wording, generated from the
// content sources (texts in the stored form, accents as @ { | } ~).
#pragma once
#include <cstdint>

struct puzzle_constants {
    const char* name_word;           // 5 capitals, typed after the prompt "A" (encounters 1, 2)
    const char* second_name_word;    // 5 capitals, typed after "A" (encounter 6)
    const char* scanner_code;        // 4 digits (encounter 5)
    const char* parchment_word;      // 4 capitals (encounter 8)
    const char* action_word;         // 5 capitals, a French verb form (encounter 9)
    const char* parchment_lines[2];  // 34 and 33 characters, capitals and spaces
    uint8_t safe_counts[3];          // clicks: left, right, left
    const char* beep_digits;         // 14 digits
    const char* phone_answer;        // 3 capitals
    const char* phone_greeting;      // 4 letters
    const char* phone_assumed_name;  // 6 letters, "A" + name_word
    uint16_t expected_sums[22];      // byte sums of the questionnaire's answers
    // The title-and-credits screen: rows 7, 9, 11, 12, 14, 16 and the notice
    // on rows 20 to 23; the hidden credit line and its two keys.
    const char* credit_lines[6];
    const char* notice_lines[4];
    const char* hidden_credit;
    char hidden_credit_keys[2];
};

extern const puzzle_constants french_puzzle;   // built from content/roziz
extern const puzzle_constants english_puzzle;  // built from content/roziz-en

// The edition's (French until one is chosen).
extern const puzzle_constants* puzzle;

// The constants of the island of the edition chosen (texts/texts.h).
void choose_island_constants();
