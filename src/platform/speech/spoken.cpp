// SPDX-License-Identifier: GPL-2.0-or-later
// French words for numbers, hours and clue marks.
#include "platform/speech/spoken.h"

#include <cctype>

namespace {

// Rewrites a window line into words for the voice: clue marks and hours become French words, and
// other bytes are copied through. utterance_of picks the part of the line to say and hands it to
// spoken_french, which scans left to right and calls french_number, or feminine for hours and
// minutes. french_number splits a number into thousands and rest, and below_thousand and
// below_hundred build each from the tables. Those two helpers do not check their range, so callers
// must keep to 0 to 999 and 0 to 99.
const char* const below_twenty[20] = {
    "zéro", "un",   "deux",  "trois",  "quatre",   "cinq",   "six",   "sept",     "huit",     "neuf",
    "dix",  "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
// Indexed by the tens digit less 2. The second "soixante" only holds the place of 7, which
// below_hundred handles earlier, so that 8 finds "quatre-vingt".
const char* const tens[7] = {"vingt",    "trente",   "quarante",    "cinquante",
                             "soixante", "soixante", "quatre-vingt"};

std::string below_hundred(int n) {
    if (n < 20) return below_twenty[n];
    const int ten = n / 10, unit = n % 10;
    if (ten == 7 || ten == 9) {
        // soixante-dix, soixante et onze; quatre-vingt-dix, quatre-vingt-onze
        const std::string base = ten == 7 ? "soixante" : "quatre-vingt";
        // Entries 10 to 19 serve here: 95 has unit 5 and takes entry 15, "quinze".
        return base + (ten == 7 && unit == 1 ? " et " : "-") + below_twenty[10 + unit];
    }
    std::string word = tens[ten - 2];
    // 80 alone takes the s; 81 passes both tests and becomes "quatre-vingt-un".
    if (unit == 0) return ten == 8 ? word + "s" : word;
    if (unit == 1 && ten != 8) return word + " et un";
    return word + "-" + below_twenty[unit];
}

std::string below_thousand(int n) {
    const int hundreds = n / 100, rest = n % 100;
    if (hundreds == 0) return below_hundred(rest);
    std::string word = hundreds == 1 ? "cent" : std::string(below_twenty[hundreds]) + " cent";
    // 200 is "deux cents", but 201 is "deux cent un".
    if (rest == 0) return hundreds > 1 ? word + "s" : word;
    return word + " " + below_hundred(rest);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Bytes of a multi-byte UTF-8 character count as letters, so a digit after "é" does not start a
// word.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); }

// The digits from text[at] on (at most `most` of them); their count.
size_t digits_at(const std::string& text, size_t at, size_t most, int& value) {
    size_t n = 0;
    value = 0;
    while (at + n < text.size() && n < most && is_digit(text[at + n]))
        value = value * 10 + (text[at + n++] - '0');
    return n;
}

// Before "heure(s)" and for minutes: "une", "vingt et une".
std::string feminine(int n) {
    std::string word = french_number(n);
    if (word.size() >= 2 && word.compare(word.size() - 2, 2, "un") == 0) word += "e";
    return word;
}

}  // namespace

std::string french_number(int n) {
    // The fallback to digits also keeps both groups below within 0 to 999.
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

std::string spoken_french(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        int value = 0;
        // Looks back at the input: once "117H45" is refused at its first digit, "17H45" inside it
        // cannot match.
        const bool starts_word = i == 0 || !(is_letter(text[i - 1]) || is_digit(text[i - 1]));
        // "*12": the number of a clue.
        if (text[i] == '*') {
            // Six digits at most keep the value within french_number's range.
            const size_t n = digits_at(text, i + 1, 6, value);
            if (n > 0) {
                out += "indice " + french_number(value);
                i += 1 + n;
                continue;
            }
        }
        // "17H45", "9H": an hour, with its minutes or without.
        if (starts_word && is_digit(text[i])) {
            const size_t n = digits_at(text, i, 3, value);
            const size_t h = i + n;
            if (n <= 2 && value <= 24 && h < text.size() && text[h] == 'H') {
                int minutes = 0;
                const size_t m = digits_at(text, h + 1, 3, minutes);
                const size_t end = h + 1 + m;
                const bool ends_word = end >= text.size() || !(is_letter(text[end]) || is_digit(text[end]));
                // Otherwise nothing is consumed: "9H5" and "9H75" are copied as they stand.
                if ((m == 0 || m == 2) && minutes < 60 && ends_word) {
                    out += feminine(value) + (value == 1 ? " heure" : " heures");
                    if (minutes > 0) out += " " + feminine(minutes);
                    i = end;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

utterance utterance_of(const text_lines::line& l) {
    utterance u;
    u.interrupts = l.new_text;
    // A row repeated in full gives an empty text, while interrupts still holds.
    u.text = spoken_french(l.repeated < l.text.size() ? l.text.substr(l.repeated) : std::string());
    return u;
}
