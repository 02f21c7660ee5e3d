// SPDX-License-Identifier: GPL-2.0-or-later
// Counting how deep a TOML document nests, skipping strings and comments.
#include "platform/text/toml_depth.h"

#include <vector>

namespace {

enum frame_kind { document, inline_table, array, key_value };

struct frame {
    frame_kind kind;
    int depth;  // of the table (document, inline table) or of the value
};

// Skips the string opening at text[i] (basic or literal, one line or
// multi-line); returns the index of its last character, counting lines.
size_t skip_string(const std::string& text, size_t i, int& line, int& column) {
    const char quote = text[i];
    const std::string close(text.compare(i, 3, std::string(3, quote)) == 0 ? 3 : 1, quote);
    size_t j = i + close.size();
    for (; j < text.size(); ++j, ++column) {
        if (quote == '"' && text[j] == '\\') {
            ++j;
            ++column;
        } else if (text.compare(j, close.size(), close) == 0) {
            return j + close.size() - 1;
        } else if (text[j] == '\n') {
            if (close.size() == 1) return j - 1;  // unterminated: the parser reports it
            ++line;
            column = 0;
        }
    }
    return text.size() - 1;
}

}  // namespace

bool toml_depth_ok(const std::string& text, int& line, int& column) {
    std::vector<frame> frames = {{document, 0}};
    bool in_key = true, in_header = false;
    int parts = 1;  // of the key or header being read
    line = 1;
    column = 0;
    auto deeper_than_limit = [](int depth) { return depth > toml_depth_limit; };
    // The table a key being read belongs to.
    auto table_depth = [&] { return in_header ? 0 : frames.back().depth; };
    auto end_values = [&] {
        while (frames.back().kind == key_value) frames.pop_back();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
            bool open_bracket = false;
            for (const frame& f : frames)
                open_bracket = open_bracket || f.kind == inline_table || f.kind == array;
            if (!open_bracket) {
                end_values();
                in_key = true;
                in_header = false;
                parts = 1;
            }
        } else if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i, ++column;
        } else if (c == '"' || c == '\'') {
            const size_t last = skip_string(text, i, line, column);
            column += int(last - i);
            i = last;
        } else if (in_key) {
            if (c == '.') {
                if (deeper_than_limit(table_depth() + ++parts)) return false;
            } else if (c == '[' && frames.size() == 1) {
                in_header = true;
            } else if (c == ']' && in_header) {
                frames[0].depth = parts;  // the keys below this header start here
                in_header = false;
                in_key = false;
            } else if (c == '=') {
                frames.push_back({key_value, table_depth() + parts});
                in_key = false;
            } else if (c == '}' && frames.back().kind == inline_table) {  // {} or a trailing comma
                frames.pop_back();
                in_key = false;
            }
        } else if (c == '{' || c == '[') {
            const int depth = frames.back().depth + (c == '[' ? 1 : 0);
            if (deeper_than_limit(depth + 1)) return false;
            frames.push_back({c == '{' ? inline_table : array, depth});
            in_key = c == '{';
            parts = 1;
        } else if (c == ',' || c == '}' || c == ']') {
            end_values();
            if (c != ',' && frames.size() > 1) frames.pop_back();
            in_key = c == ',' && frames.back().kind == inline_table;
            parts = 1;
        }
    }
    return true;
}
