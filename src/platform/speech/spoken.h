// SPDX-License-Identifier: GPL-2.0-or-later
// What reading aloud says for a line of the text window: each edition's
// words for the game's notations, and which part of a line is new.
#pragma once
#include <string>

#include "platform/machine/text_lines.h"

// How an edition says what the screen writes in figures, and the voice
// that says it; one table per edition (spoken_french.cpp, spoken_english.cpp).
struct spoken_forms {
    const char* voice;             // espeak-ng's name for it
    const char* clue;              // the word before a clue's number
    std::string (*number)(int n);  // 0 to 999999 in words
    std::string (*hour)(int hours, int minutes);
};
extern const spoken_forms french_speech;
extern const spoken_forms english_speech;
// The edition's forms by its language's name ("fr", "en"); French for any other.
const spoken_forms& spoken_forms_for(const std::string& language);

// A whole number from 0 to 999999 in words ("quatre-vingt-onze", "mille sept
// cent quatre-vingt-neuf"; "ninety-one", "one thousand seven hundred and
// eighty-nine").
std::string french_number(int n);
std::string english_number(int n);

// The line as it is to be said: a clue mark "*12" as "indice douze" or
// "clue twelve", an hour "17H45" as "dix-sept heures quarante-cinq" or
// "seventeen forty-five"; the rest as it stands.
std::string spoken_text(const std::string& text, const spoken_forms& forms);

// What of a window line is to be said (the part not said before, when the
// row was given already), and whether it cuts short what is being said (a
// new text does; the lines that follow it wait their turn).
struct utterance {
    std::string text;
    bool interrupts = false;
};
utterance utterance_of(const text_lines::line& l, const spoken_forms& forms);
