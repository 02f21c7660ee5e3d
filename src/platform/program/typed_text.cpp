// SPDX-License-Identifier: GPL-2.0-or-later
// Typed characters as CP437 codes, from the console font's own table.
#include "platform/program/typed_text.h"

#include <cstring>

#include "platform/machine/font.h"
#include "platform/text/utf8.h"

namespace {

bool is_latin_letter_code(int code) { return (code >= 128 && code <= 154) || (code >= 160 && code <= 165); }

}  // namespace

int cp437_for_text(uint32_t character) {
    if (character >= 32 && character < 127) return static_cast<int>(character);
    if (character < 128) return -1;
    for (int code = 128; code < 256; ++code)
        if (is_latin_letter_code(code) && font::cp437_unicode[code] == character) return code;
    return -1;
}

int text_to_cp437(const char* utf8, uint8_t* codes, int capacity) {
    int stored = 0;
    const size_t size = std::strlen(utf8);
    for (size_t at = 0; at < size && stored < capacity;) {
        uint32_t u = 0;
        const int length = decode_utf8(utf8, size, at, u);
        if (length == 0) {  // not valid UTF-8: skip the byte, keep the rest
            ++at;
            continue;
        }
        at += static_cast<size_t>(length);
        int code = cp437_for_text(u);
        if (code > 0) codes[stored++] = static_cast<uint8_t>(code);
    }
    return stored;
}
