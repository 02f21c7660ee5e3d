// SPDX-License-Identifier: GPL-2.0-or-later
// The script parser: one command a line, key names as the harness knows them.
#include "platform/script/script.h"
#include "platform/machine/font.h"
#include "platform/program/input_file.h"
#include "platform/program/user_text.h"
#include "platform/text/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Turns script text into a list of commands and maps keys to and from the names a script uses for
// them. load_script reads a file and parse_script_within_limit takes text already in memory; both
// end in parse_script, which goes line by line and stops at the first bad one. Key words go
// through script_key_named, while typed text is decoded one character at a time into key codes.
// script_key_name goes the other way, for writing a key into a recording.
struct named_key {
    const char* name;
    dos_key key;
};

// Both directions use this table: names match exactly, case included, and the first entry equal to
// a key gives its name.
const named_key key_names[] = {
    {"Space", {false, keys::space}},
    {"Enter", {false, keys::enter}},
    {"Esc", {false, keys::escape}},
    {"Backspace", {false, keys::backspace}},
    {"Tab", {false, keys::tab}},
    {"Up", {true, keys::up}},
    {"Down", {true, keys::down}},
    {"Left", {true, keys::left}},
    {"Right", {true, keys::right}},
    {"Home", {true, keys::home}},
    {"End", {true, keys::end}},
    {"PgUp", {true, keys::page_up}},
    {"PgDn", {true, keys::page_down}},
    {"F1", {true, keys::f1}},
    {"F2", {true, keys::f2}},
    {"F3", {true, keys::f3}},
    {"F4", {true, keys::f4}},
    {"F5", {true, keys::f5}},
    {"F6", {true, keys::f6}},
    {"F7", {true, keys::f7}},
    {"F8", {true, keys::f8}},
    {"F9", {true, keys::f9}},
    {"F10", {true, keys::f10}},
    {"KP5", {true, keys::keypad_5}},
    // Insert and Delete too, so that a recorded window session replays exactly.
    {"Insert", {true, keys::insert}},
    {"Delete", {true, keys::del}},
};

// One UTF-8 character from text at i; false on a malformed sequence.
bool next_utf8(const std::string& text, size_t& i, uint32_t& u) {
    // A malformed sequence has length 0 and leaves i where it was, so a caller must stop on false
    // or it would read the same byte again.
    int length = decode_utf8(text.data(), text.size(), i, u);
    i += length;
    return length > 0;
}

// A character typed as the CP437 code that shows it; ASCII controls are not.
bool typed_code(uint32_t u, uint8_t& code) {
    if (u < 32 || u == 127) return false;
    // A result of 0 or below is refused, so a typed character never becomes code 0.
    int c = font::from_unicode(u);
    if (c <= 0) return false;
    code = static_cast<uint8_t>(c);
    return true;
}

// A snapshot is written as NAME.png, NAME.bin and NAME.txt: with its suffix
// the name must still fit in a file name (255 bytes on Linux's file systems),
// or the run would stop at the snapshot instead of refusing the script.
constexpr size_t snap_name_most = 251;

bool plain_file_name(const std::string& name) {
    // "." and ".." consist of allowed characters, so the loop below would let them through; they
    // name directories.
    if (name.empty() || name.size() > snap_name_most || name == "." || name == "..") return false;
    // No '/' passes, so the name cannot lead to another directory. isalnum is undefined for
    // negative values, hence the cast for bytes above 127.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

// Tries the table, then "code:N", then a single character. key is written only on success.
bool script_key_named(const std::string& name, dos_key& key) {
    for (const named_key& k : key_names) {
        if (name == k.name) {
            key = k.key;
            return true;
        }
    }
    if (name.compare(0, 5, "code:") == 0) {
        std::string digits = name.substr(5);
        // Three digits at most keep n at 999 or less, so the sum below cannot overflow before its
        // range is checked.
        if (digits.empty() || digits.size() > 3) return false;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 255) return false;
        key = {false, static_cast<uint8_t>(n)};
        return true;
    }
    size_t i = 0;
    uint32_t u = 0;
    uint8_t code = 0;
    // The whole name must be one character: for "ab" i stops at 1 while the size is 2, so it is
    // refused. A blank has to be written as Space.
    if (!name.empty() && next_utf8(name, i, u) && i == name.size() && u != ' ' && typed_code(u, code)) {
        key = {false, code};
        return true;
    }
    return false;
}

// The table is searched first, so a listed key gets its name rather than a code. Otherwise 65
// gives "A" and 130 gives "code:130", both of which script_key_named reads back; an empty result
// means no name exists.
std::string script_key_name(const dos_key& key) {
    for (const named_key& k : key_names)
        if (k.key == key) return k.name;
    if (key.extended) return std::string();  // a scan code the script cannot name
    if (key.code > 32 && key.code < 127) return std::string(1, static_cast<char>(key.code));
    return "code:" + std::to_string(key.code);
}

namespace {

// The words of a line, split at white space as a stream's >> splits them;
// without streams, whose locale would be most of a headless run's memory.
std::vector<std::string> words_of(const std::string& text) {
    const char* space = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (size_t at = text.find_first_not_of(space); at != std::string::npos;
         at = text.find_first_not_of(space, at)) {
        size_t end = text.find_first_of(space, at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // For the last word at becomes npos, from which the next search finds nothing, and the
        // loop ends.
        at = end;
    }
    return words;
}

}  // namespace

// Commands are appended to those already in the vector. On false, the ones from lines before the
// bad one are still there.
bool parse_script(const std::string& text, const std::string& name, std::vector<script_command>& commands,
                  std::string& error) {
    // At most a command a line: room for them at once, not a growing copy beside the last.
    commands.reserve(commands.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    int number = 0;
    for (size_t from = 0; from < text.size();) {
        size_t newline = text.find('\n', from);
        std::string line =
            text.substr(from, newline == std::string::npos ? std::string::npos : newline - from);
        // A last line without a newline is still parsed, and a final newline adds no empty line
        // after it.
        from = newline == std::string::npos ? text.size() : newline + 1;
        ++number;
        // Lines ending in CR LF are accepted; otherwise the CR would count as text to type.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        size_t word_end = line.find_first_of(" \t", start);
        std::string word =
            line.substr(start, word_end == std::string::npos ? std::string::npos : word_end - start);
        // Only the one separator after the word is dropped, since type keeps its blanks: "type"
        // followed by two spaces and "a" types a space, then "a".
        std::string rest = word_end == std::string::npos ? "" : line.substr(word_end + 1);
        std::vector<std::string> fields = words_of(rest);

        script_command c;
        c.kind = script_command::end;
        c.line = number;
        if (word == "wait") {
            c.kind = script_command::wait;
            // The limit of 1000000000 seconds is 10^18 ns, which fits in 64 bits. "0.25" gives
            // 250000000.
            if (fields.size() != 1 || !parse_seconds(fields[0], 1000000000, c.wait_ns))
                return fail("wait needs one number of seconds, 0 or more (decimal digits)");
        } else if (word == "key") {
            c.kind = script_command::key;
            if (fields.empty()) return fail("key needs at least one key name");
            // All the names on the line go into one command, in order: "key Up Up Enter" holds
            // three keys.
            for (const std::string& f : fields) {
                dos_key k;
                if (!script_key_named(f, k)) return fail("unknown key name '" + printable(f) + "'");
                c.keys.push_back(k);
            }
        } else if (word == "type") {
            c.kind = script_command::type;
            if (rest.empty()) return fail("type needs the text to type");
            // next_utf8 moves i on; a malformed byte ends the parse, so the loop cannot stall on
            // it.
            for (size_t i = 0; i < rest.size();) {
                uint32_t u = 0;
                uint8_t code = 0;
                if (!next_utf8(rest, i, u)) return fail("type: the text is not valid UTF-8");
                if (!typed_code(u, code)) return fail("type: a character that no key gives");
                c.keys.push_back({false, code});
            }
        } else if (word == "snap") {
            c.kind = script_command::snap;
            if (fields.size() != 1 || !plain_file_name(fields[0]))
                return fail("snap needs one name of letters, digits, '_', '-' or '.', at most 251 of them");
            c.name = fields[0];
        } else if (word == "end") {
            // The kind was set to end above, so only stray words need checking. Lines after an end
            // are still parsed and must be valid.
            if (!fields.empty()) return fail("end takes nothing after it");
        } else {
            return fail("unknown command '" + printable(word) + "' (wait, key, type, snap, end)");
        }
        commands.push_back(c);
    }
    return true;
}

bool load_script(const std::string& path, std::vector<script_command>& commands, std::string& error) {
    std::string text, reason;
    if (!read_input_file(path, script_size_limit, text, reason)) {
        error = path + ": cannot be read (" + reason + ")";
        return false;
    }
    return parse_script(text, path, commands, error);
}

// Holds text that did not come through load_script to the same size limit; text of exactly that
// size is accepted.
bool parse_script_within_limit(const std::string& text, const std::string& name,
                               std::vector<script_command>& commands, std::string& error) {
    if (text.size() > script_size_limit) {
        error = name + ": cannot be read (larger than " + size_text(script_size_limit) + ")";
        return false;
    }
    return parse_script(text, name, commands, error);
}
