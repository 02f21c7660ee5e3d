// SPDX-License-Identifier: GPL-2.0-or-later
// Validated UTF-8 decoding, and encoding.
#include "platform/text/utf8.h"

// Converts between UTF-8 bytes and code points, one character at a time. decode_utf8 takes the
// length from the lead byte, adds six bits from each continuation byte, and sets code only after
// every check, so a return of 0 leaves the caller's value untouched. append_utf8 splits a code the
// opposite way, choosing the length by its size.
int decode_utf8(const char* text, size_t size, size_t at, uint32_t& code) {
    if (at >= size) return 0;
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || size - at < static_cast<size_t>(length)) return 0;
    // The mask drops the length marker: for C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
    uint32_t u = length == 1 ? c : c & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[at + k]);
        if ((d & 0xC0) != 0x80) return 0;
        u = u << 6 | (d & 0x3F);
    }
    // The shortest form only: each length has its smallest code.
    static const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < smallest[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    code = u;
    return length;
}

void append_utf8(std::string& out, uint32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | u >> 6);
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | u >> 12);
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | u >> 18);
        out += static_cast<char>(0x80 | (u >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}
