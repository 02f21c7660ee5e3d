// SPDX-License-Identifier: GPL-2.0-or-later
// Strict decimal numbers and printable echoes of what the user wrote.
#include "platform/program/user_text.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits from text[i] on, as a number no greater than max; false on none,
// or on more than max.
bool read_digits(const std::string& text, size_t& i, int64_t max, int64_t& n) {
    size_t first = i;
    n = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        n = n * 10 + (text[i] - '0');
        if (n > max) return false;
    }
    return i > first;
}

}  // namespace

bool parse_seconds(const std::string& text, int64_t max_s, int64_t& ns) {
    size_t i = 0;
    int64_t whole = 0;
    if (!read_digits(text, i, max_s, whole)) return false;
    int64_t fraction = 0, scale = 1000000000;
    bool round_up = false;
    if (i < text.size() && text[i] == '.') {
        size_t first = ++i;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            int digit = text[i] - '0';
            if (scale > 1) {
                scale /= 10;
                fraction += digit * scale;
            } else if (i == first + 9) {
                round_up = digit >= 5;  // the tenth digit rounds the ninth
            }
        }
        if (i == first) return false;
    }
    if (i != text.size()) return false;
    ns = whole * 1000000000 + fraction + (round_up ? 1 : 0);
    return ns <= max_s * 1000000000;
}

bool parse_whole(const std::string& text, int64_t max, int64_t& n) {
    size_t i = 0;
    return read_digits(text, i, max, n) && i == text.size();
}

std::string printable(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    auto escape = [&](unsigned char c) {
        shown += "\\x";
        shown += hex[c >> 4];
        shown += hex[c & 15];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == '\\') {
            shown += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escape(c);  // U+0080 to U+009F, which terminals take as controls too
            escape(next);
            ++i;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}
