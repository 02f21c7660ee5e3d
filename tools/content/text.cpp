// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-8 texts to the stored form (accents as @ { | } ~) and back.
#include "content/text.h"

#include <cstdio>

#include "content/formats.h"
#include "platform/text/utf8.h"

namespace {

// Converts text one way with stored_text, which decodes UTF-8 a code point at a time and throws
// content_error at the first character the rules refuse, and back with readable_text, which works
// byte by byte. Both search the one accent table, so a new entry there takes effect in both
// directions. The position in an error starts from the caller's line and column and moves along
// with the text.
struct accent {
    unsigned code;
    char stored;
    const char* utf8;
};
const accent accents[] = {
    {0xE0, '@', "\xC3\xA0"},  // à
    {0xE9, '{', "\xC3\xA9"},  // é
    {0xF9, '|', "\xC3\xB9"},  // ù
    {0xE8, '}', "\xC3\xA8"},  // è
    {0xEA, '~', "\xC3\xAA"},  // ê
};

std::string where(const std::string& file, int line, int column) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

}  // namespace

std::string stored_text(const std::string& utf8, const text_rules& rules, const std::string& file, int line,
                        int column) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t code = 0;
        int length = decode_utf8(utf8.data(), utf8.size(), i, code);
        if (length == 0) throw content_error(where(file, line, column) + "the text is not valid UTF-8");
        // From here i is already past the character, so later code looks ahead at i and finds the
        // character's start at i - length.
        i += length;
        // Only the CR is dropped; the LF is handled on the next round. A lone CR goes on to the
        // checks below, where only controls_kept lets it through.
        if (code == '\r' && i < utf8.size() && utf8[i] == '\n') continue;  // CR LF is one break
        if (code == '\n') {
            if (rules.breaks == breaks_refused)
                throw content_error(where(file, line, column) + "a line break is not allowed here");
            out += rules.breaks == breaks_as_hash ? '#' : '\n';
            ++line;
            column = 1;
            continue;
        }
        char stored = 0;
        for (const accent& a : accents)
            if (a.code == code) stored = a.stored;
        // Without rules.accents, é matches the table but falls through to the error at the end.
        if (stored && rules.accents) {
            out += stored;
        } else if ((code == '@' || code == '{' || code == '|' || code == '}' || code == '~') &&
                   rules.substitutes_shown) {
            out += char(code);
        } else if (code == '@' || code == '{' || code == '|' || code == '}' || code == '~') {
            throw content_error(where(file, line, column) + "'" + char(code) +
                                "' cannot be written: the game would show it as an accented letter");
        } else if (code >= 32 && code <= 126) {
            out += char(code);
        } else if (rules.controls_kept && code >= 1 && (code < 32 || code == 127)) {
            out += char(code);
        } else {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", code);
            // Controls are named by number alone: a tab gives (U+0009), with no quoted character.
            std::string shown = code >= 32 && code != 127 ? "'" + utf8.substr(i - length, length) + "' " : "";
            throw content_error(
                where(file, line, column) + "character " + shown + "(" + name + ") cannot be shown: " +
                (rules.accents ? "only printable ASCII and à é ù è ê can"
                               : "these title letters take printable ASCII only, no accents"));
        }
        // Counts code points, not bytes: after é, two bytes long, the column has grown by one.
        ++column;
    }
    return out;
}

std::string readable_text(const std::string& stored, bool hash_breaks) {
    std::string out;
    for (char c : stored) {
        const char* accented = nullptr;
        // The rules used for storing are not known here, so every '{' comes back as é.
        for (const accent& a : accents)
            if (a.stored == c) accented = a.utf8;
        if (accented)
            out += accented;
        else if (c == '#' && hash_breaks)
            out += '\n';
        else
            out += c;
    }
    return out;
}
