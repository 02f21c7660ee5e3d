// SPDX-License-Identifier: GPL-2.0-or-later
// What reading aloud says for a line of the text window: the French words
// for the game's notations, and which part of a line is new.
#pragma once
#include <string>

#include "platform/machine/text_lines.h"

// A whole number from 0 to 999999 in French words ("dix-sept",
// "quatre-vingt-onze", "mille sept cent quatre-vingt-neuf").
std::string french_number(int n);

// The line as it is to be said: a clue mark "*12" as "indice douze", an
// hour "17H45" as "dix-sept heures quarante-cinq"; the rest as it stands.
std::string spoken_french(const std::string& text);

// What of a window line is to be said (the part not said before, when the
// row was given already), and whether it cuts short what is being said (a
// new text does; the lines that follow it wait their turn).
struct utterance {
    std::string text;
    bool interrupts = false;
};
utterance utterance_of(const text_lines::line& l);
