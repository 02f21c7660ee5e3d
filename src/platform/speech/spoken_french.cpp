// SPDX-License-Identifier: GPL-2.0-or-later
// The French edition's spoken forms: numbers, hours and clue marks in French.
#include "platform/speech/spoken.h"

namespace {

const char* const below_twenty[20] = {
    "zéro", "un",   "deux",  "trois",  "quatre",   "cinq",   "six",   "sept",     "huit",     "neuf",
    "dix",  "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
const char* const tens[7] = {"vingt",    "trente",   "quarante",    "cinquante",
                             "soixante", "soixante", "quatre-vingt"};

std::string below_hundred(int n) {
    if (n < 20) return below_twenty[n];
    const int ten = n / 10, unit = n % 10;
    if (ten == 7 || ten == 9) {
        // soixante-dix, soixante et onze; quatre-vingt-dix, quatre-vingt-onze
        const std::string base = ten == 7 ? "soixante" : "quatre-vingt";
        return base + (ten == 7 && unit == 1 ? " et " : "-") + below_twenty[10 + unit];
    }
    std::string word = tens[ten - 2];
    if (unit == 0) return ten == 8 ? word + "s" : word;
    if (unit == 1 && ten != 8) return word + " et un";
    return word + "-" + below_twenty[unit];
}

std::string below_thousand(int n) {
    const int hundreds = n / 100, rest = n % 100;
    if (hundreds == 0) return below_hundred(rest);
    std::string word = hundreds == 1 ? "cent" : std::string(below_twenty[hundreds]) + " cent";
    if (rest == 0) return hundreds > 1 ? word + "s" : word;
    return word + " " + below_hundred(rest);
}

// Before "heure(s)" and for minutes: "une", "vingt et une".
std::string feminine(int n) {
    std::string word = french_number(n);
    if (word.size() >= 2 && word.compare(word.size() - 2, 2, "un") == 0) word += "e";
    return word;
}

// "dix-sept heures quarante-cinq", "une heure".
std::string french_hour(int hours, int minutes) {
    std::string said = feminine(hours) + (hours == 1 ? " heure" : " heures");
    if (minutes > 0) said += " " + feminine(minutes);
    return said;
}

}  // namespace

std::string french_number(int n) {
    if (n < 0 || n > 999999) return std::to_string(n);
    const int thousands = n / 1000, rest = n % 1000;
    if (thousands == 0) return below_thousand(rest);
    // "mille" takes no "un" and no plural; "cent" loses its s before it.
    std::string word = thousands == 1 ? "mille" : below_thousand(thousands);
    if (thousands > 1) {
        if (word.size() > 5 && word.compare(word.size() - 5, 5, "cents") == 0) word.pop_back();
        word += " mille";
    }
    return rest == 0 ? word : word + " " + below_thousand(rest);
}

const spoken_forms french_speech = {"fr", "indice", french_number, french_hour};
