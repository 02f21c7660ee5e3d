// SPDX-License-Identifier: GPL-2.0-or-later
// Score notation: tempo, octave, length, notes C to B with sharps, rests,
// waits and raw event bytes, compiled to the music player's event codes.
#include "content/score.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The index of a name is its note code less 0xC1, so the order must not change. The last three
// names reach past the octave: "C+" is index 12, code 0xCD, one semitone above B.
const char* const note_names[15] = {"C",  "C#", "D",  "D#", "E",  "F",   "F#", "G",
                                    "G#", "A",  "A#", "B",  "C+", "C#+", "D+"};
// Indexed by the octave number of the notation. The low five bits of each code index octave_table:
// octave 3 is 0x82, entry 2, base 36.
const uint8_t octave_codes[5] = {0x80, 0x88, 0x84, 0x82, 0x81};
// The semitone at which an octave starts, by the low bits of its code. Entries 3, 5, 6 and 7
// belong to no named octave; only a raw event can select them.
const int octave_table[9] = {0, 48, 36, 0, 24, 0, 0, 0, 12};

struct word {
    std::string text;
    int line;
    int column;
};

// Splits at white space and at ';', which starts a comment up to the end of its line. Lines and
// columns count from 1, and a column counts bytes.
std::vector<word> split_words(const std::string& notation) {
    std::vector<word> words;
    int line = 1, column = 1;
    for (size_t i = 0; i < notation.size();) {
        char c = notation[i];
        if (c == ';') {
            while (i < notation.size() && notation[i] != '\n') ++i;
        } else if (c == '\n') {
            ++line;
            column = 1;
            ++i;
        } else if (std::isspace((unsigned char)c)) {
            ++column;
            ++i;
        } else {
            word w{"", line, column};
            while (i < notation.size() && !std::isspace((unsigned char)notation[i]) && notation[i] != ';') {
                w.text += notation[i++];
                ++column;
            }
            words.push_back(w);
        }
    }
    return words;
}

// The whole text must be the number: anything strtol leaves over fails. An overflowing number
// comes back as the limit of long and so fails the range check. On failure the value stays
// untouched.
bool parse_number(const std::string& text, int low, int high, int& value, int base = 10) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, base);
    if (*end != 0 || v < low || v > high) return false;
    value = int(v);
    return true;
}

// Gives 0 for a rest, 1 to 15 for a note and -1 for an unknown name; the caller adds it to 0xC0.
int note_number(const std::string& name) {
    for (int n = 0; n < 15; ++n)
        if (name == note_names[n]) return n + 1;
    return name == "R" ? 0 : -1;
}

// What the music player has been told so far, to judge a note by.
struct score_state {
    bool tempo = false, octave = false, length = false;
    int base = 0;

    // Why a named word could not give this byte, or "".
    std::string problem(int b) const {
        if (b < 0xC1 || b >= 0xE0) return "";
        if (!tempo || !octave || !length)
            return "set the tempo, octave and length before the first note (a restarted score keeps the last "
                   "ones)";
        // With octave 4 the base is 48: B (0xCC) gives 48 + 12 - 1 = 59 and passes, "C+" (0xCD)
        // gives 60 and is refused.
        if (base + (b & 0x0F) - 1 > 59) return "note above the highest octave's B";
        return "";
    }
    void apply(int b) {
        if (b < 0x80)
            length = true;
        else if (b < 0xA0 && (b & 0x1F) <= 8)
            base = octave_table[b & 0x1F], octave = true;  // else skipped
        else if (b >= 0xA0 && b < 0xC0)
            tempo = true;
    }
};

}  // namespace

bytes compile_score(const std::string& notation, const std::string& file) {
    std::vector<word> words = split_words(notation);
    bytes events;
    // Runs parallel to events until the end code is added. The pointers stay valid because words
    // no longer grows.
    std::vector<const word*> origin;  // the word each event byte came from
    auto at = [&](const word& w) {
        return file + ":" + std::to_string(w.line) + ":" + std::to_string(w.column) + ": ";
    };
    auto emit = [&](int byte, const word& w) {
        events.push_back(uint8_t(byte));
        origin.push_back(&w);
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const word& w = words[i];
        const std::string& t = w.text;
        if (t == "T" || t == "O" || t == "L") {
            if (i + 1 == words.size()) throw content_error(at(w) + "'" + t + "' needs a number");
            // Takes the number along with its letter, so the loop goes on after both.
            const word& arg = words[++i];
            int v = 0;
            if (t == "T") {
                if (!parse_number(arg.text, 0, 31, v)) throw content_error(at(arg) + "a tempo is 0 to 31");
                emit(0xA0 + v, w);
            } else if (t == "O") {
                if (!parse_number(arg.text, 0, 4, v)) throw content_error(at(arg) + "an octave is 0 to 4");
                emit(octave_codes[v], w);
            } else {
                if (!parse_number(arg.text, 0, 127, v)) throw content_error(at(arg) + "a length is 0 to 127");
                emit(v, w);
            }
        } else if (t == "W") {
            emit(0xE0, w);
        } else if (t.size() == 3 && t[0] == '$') {
            int v = 0;
            if (!parse_number(t.substr(1), 0, 0xFE, v, 16))
                throw content_error(at(w) + "a raw event is $00 to $FE (the end code is added by itself)");
            emit(v, w);
        } else {
            // Without a colon the whole word is the name. "C:24" emits the length 0x18 first, then
            // the note 0xC1, so the length is in force when the note comes.
            size_t colon = t.find(':');
            int n = note_number(t.substr(0, colon));
            if (n < 0) throw content_error(at(w) + "unknown word '" + t + "'");
            if (colon != std::string::npos) {
                int v = 0;
                if (!parse_number(t.substr(colon + 1), 0, 127, v))
                    throw content_error(at(w) + "a length is 0 to 127");
                emit(v, w);
            }
            emit(0xC0 + n, w);
        }
    }

    // A raw event is the author's own byte, taken as the player will take it:
    // the checks hold for the named words only.
    score_state state;
    for (size_t i = 0; i < events.size(); ++i) {
        const word& w = *origin[i];
        const bool raw = w.text.size() == 3 && w.text[0] == '$';
        if (!raw) {
            std::string problem = state.problem(events[i]);
            if (!problem.empty()) throw content_error(at(w) + problem);
        }
        // Raw bytes skip the check but still change the state: a raw $A5 counts as the tempo for
        // the named notes after it.
        state.apply(events[i]);
    }
    // Added only after the loop, which needs one origin for each event; the size test below then
    // counts it.
    events.push_back(0xFF);
    if (events.size() > score_buffer_size)
        throw content_error(file + ": the score is " + std::to_string(events.size()) +
                            " event bytes with its end code; the game's score buffer holds " +
                            std::to_string(int(score_buffer_size)));
    return events;
}

// The inverse of compile_score, stopping at the first 0xFF. An event without a name in the
// notation is written as a raw byte, which compiles to itself.
std::string score_notation(const bytes& events) {
    std::string out;
    int column = 0;
    auto put = [&](const std::string& w) {
        if (column + w.size() + 1 > 72) {
            out += '\n';
            column = 0;
        } else if (column > 0) {
            out += ' ';
            ++column;
        }
        out += w;
        column += int(w.size());
    };
    score_state state;
    for (size_t i = 0; i < events.size() && events[i] != 0xFF; ++i) {
        int b = events[i];
        char raw[8];
        std::snprintf(raw, sizeof raw, "$%02X", b);
        // Judged with the same rule compile_score uses. A note it would refuse by name, such as
        // one before any tempo, is written raw.
        const bool nameable = state.problem(b).empty();
        state.apply(b);
        if (b < 0x80) {
            put("L " + std::to_string(b));
        } else if (b < 0xA0) {
            // Only the five codes the notation can produce get an octave number; 0x83, for one,
            // comes out as "$83".
            int o = -1;
            for (int k = 0; k < 5; ++k)
                if (octave_codes[k] == b) o = k;
            put(o >= 0 ? "O " + std::to_string(o) : std::string(raw));
        } else if (b < 0xC0) {
            put("T " + std::to_string(b & 0x1F));
        } else if (b < 0xD0) {
            // The rest must be tested first: for 0xC0 the index into note_names would be -1.
            put(b == 0xC0 ? "R" : nameable ? note_names[(b & 0x0F) - 1] : raw);
        } else if (b == 0xE0) {
            put("W");
        } else {
            put(raw);
        }
    }
    out += '\n';
    return out;
}
