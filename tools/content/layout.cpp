// SPDX-License-Identifier: GPL-2.0-or-later
// Word wrap for the game's text window, in the stored form of the texts.
#include "content/layout.h"

#include <cstring>

namespace {

bool is_break(char c, bool hash_breaks) { return c == '\n' || (hash_breaks && c == '#'); }

// The end of the word at `i`. French sets a space before : ; ! ?, which
// stays with the word before it: a line never starts with one.
size_t word_end(const std::string& s, size_t i, bool hash_breaks) {
    for (;;) {
        while (i < s.size() && s[i] != ' ' && !is_break(s[i], hash_breaks)) ++i;
        bool glued = i + 1 < s.size() && s[i] == ' ' && s[i + 1] && std::strchr(":;!?", s[i + 1]) &&
                     (i + 2 == s.size() || s[i + 2] == ' ' || is_break(s[i + 2], hash_breaks));
        if (!glued) return i;
        i += 2;
    }
}

}  // namespace

std::string laid_out_text(const std::string& stored, bool hash_breaks) {
    std::string out;
    int column = 0;
    size_t i = 0;
    while (i < stored.size()) {
        char c = stored[i];
        if (is_break(c, hash_breaks)) {
            out += c;
            column = 0;
            ++i;
            continue;
        }
        if (c == ' ') {
            out += c;
            column = (column + 1) % window_columns;
            ++i;
            continue;
        }
        size_t end = word_end(stored, i, hash_breaks);
        int width = int(end - i);
        // Whatever follows a word (a space, a line break, the newline after
        // a data text) needs the word to end before the last column: a
        // break after a full line would leave a blank one.
        int room = end == stored.size() ? window_columns : window_columns - 1;
        if (column > 0 && column + width > room && width <= window_columns && out.back() == ' ') {
            if (hash_breaks)
                out.back() = '#';
            else
                out.append(size_t(window_columns - column), ' ');
            column = 0;
        }
        out.append(stored, i, end - i);
        column = (column + width) % window_columns;
        i = end;
    }
    return out;
}

int window_lines_taken(const std::string& shown, bool hash_breaks) {
    int line = 0, column = 0;
    for (char c : shown) {
        if (is_break(c, hash_breaks)) {
            ++line;
            column = 0;
        } else if (++column == window_columns) {
            ++line;
            column = 0;
        }
    }
    // The cursor's line is on the screen too: a full bottom line or a
    // newline there scrolls the window at once.
    return shown.empty() ? 0 : line + 1;
}
