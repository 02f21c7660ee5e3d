// SPDX-License-Identifier: GPL-2.0-or-later
// The game's notations found in a line and said in the edition's words.
#include "platform/speech/spoken.h"

#include <cctype>

namespace {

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

// Whether `out` ends with the word `word` and a space ("clue *3" says the
// word once), ignoring case.
bool ends_with_word(const std::string& out, const std::string& word) {
    const size_t n = word.size() + 1;
    if (out.size() < n || out.back() != ' ') return false;
    if (out.size() > n && (is_letter(out[out.size() - n - 1]) || is_digit(out[out.size() - n - 1])))
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(out[out.size() - n + i])) != word[i]) return false;
    return true;
}

}  // namespace

const spoken_forms& spoken_forms_for(const std::string& language) {
    return language == "en" ? english_speech : french_speech;
}

std::string spoken_text(const std::string& text, const spoken_forms& forms) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        int value = 0;
        const bool starts_word = i == 0 || !(is_letter(text[i - 1]) || is_digit(text[i - 1]));
        // "*12": the number of a clue, all its digits. Past what a number is
        // said as (six digits, leading zeros aside), each digit is said.
        if (text[i] == '*') {
            size_t n = 0;
            while (i + 1 + n < text.size() && is_digit(text[i + 1 + n])) ++n;
            if (n > 0) {
                if (!ends_with_word(out, forms.clue)) out += std::string(forms.clue) + " ";
                size_t first = i + 1;
                while (first < i + n && text[first] == '0') ++first;
                if (i + 1 + n - first <= 6) {
                    digits_at(text, first, 6, value);
                    out += forms.number(value);
                } else {
                    for (size_t d = i + 1; d < i + 1 + n; ++d)
                        out += (d > i + 1 ? " " : "") + forms.number(text[d] - '0');
                }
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
                if ((m == 0 || m == 2) && minutes < 60 && ends_word) {
                    out += forms.hour(value, minutes);
                    i = end;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

utterance utterance_of(const text_lines::line& l, const spoken_forms& forms) {
    utterance u;
    u.interrupts = l.new_text;
    u.text = spoken_text(l.repeated < l.text.size() ? l.text.substr(l.repeated) : std::string(), forms);
    return u;
}
