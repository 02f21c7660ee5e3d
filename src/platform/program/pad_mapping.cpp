// SPDX-License-Identifier: GPL-2.0-or-later
// The controller's mapping: its buttons, its defaults, the player's changes.
#include "platform/program/pad_mapping.h"

#include <cctype>

#include "platform/program/host_keys.h"
#include "platform/program/typed_text.h"
#include "platform/text/utf8.h"

namespace {

// Turns controller buttons into keys or controller actions, on two layers. The built-in mapping
// and the player's text both pass their words through action_named, so they share one vocabulary.
// The player's entries go into a copy that replaces the mapping only once the whole text is
// accepted. The button table serves both ways: its names are matched when parsing, its labels are
// printed in the summary. Directions bypass the mapping and go straight to the host-key table.
struct button_row {
    const char* name;   // SDL's name
    const char* label;  // as the title shows it
};

// The rows follow the order of pad_button, whose values index them. A row left out would shift the
// later ones and leave null names at the end, which pad_button_named would then compare.
const button_row buttons[pad_button_count] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "LS"},
    {"rightstick", "RS"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"misc1", "Misc"},
    {"paddle1", "P1"},
    {"paddle2", "P2"},
    {"paddle3", "P3"},
    {"paddle4", "P4"},
    {"touchpad", "Touchpad"},
    {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
};

// The eight directions as the keypad gives them with NumLock off.
const char* const direction_names[8] = {"ArrowUp",   "PageUp", "ArrowRight", "PageDown",
                                        "ArrowDown", "End",    "ArrowLeft",  "Home"};

// The carriage return counts as blank so that lines ending in CR LF parse like the others.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The cast to unsigned char matters for the bytes of é, which are negative where char is signed;
// tolower is undefined for such values.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Indexed by pad_action::kind_t, so the order must match it. "send" only holds its place: the
// lookup skips it.
const char* const action_words[] = {"none", "send", "pause", "quit", "letters", "layer"};

// A key's name as the mapping takes it; false when it names none.
bool action_named(const std::string& word, pad_action& action) {
    // The action is overwritten even when the word is refused, so it is usable only after a true
    // result.
    action = pad_action{};
    action.name = word;
    const std::string name = lower(word);
    for (int k = 0; k < 6; ++k)
        if (k != pad_action::send && name == action_words[k]) {
            action.kind = static_cast<pad_action::kind_t>(k);
            return true;
        }
    action.kind = pad_action::send;
    // Space needs a name because entries are trimmed: a blank typed as the key would be lost.
    if (name == "space") {
        action.key = {false, keys::space};
        action.name = "Space";
        return true;
    }
    // One character: as the keyboard types it (é as CP437 130).
    uint32_t character = 0;
    // The decoded length must cover the whole word: é is two bytes of two and counts as a
    // character, F1 is one byte of two and goes on to the names. The word is taken unlowered, so
    // "a" and "A" remain different keys.
    if (decode_utf8(word.data(), word.size(), 0, character) == static_cast<int>(word.size())) {
        int code = cp437_for_text(character);
        if (code <= 0) return false;
        action.key = {false, static_cast<uint8_t>(code)};
        return true;
    }
    // A name of the host-key table, whatever its case.
    static const char* const host_names[] = {
        "Enter", "Escape", "Backspace", "Tab",    "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home",
        "End",   "PageUp", "PageDown",  "Insert", "Delete",  "F1",        "F2",        "F3",         "F4",
        "F5",    "F6",     "F7",        "F8",     "F9",      "F10",       "Numpad5",
    };
    for (const char* host : host_names)
        if (name == lower(host) && host_key_for_name(host, false, action.key)) {
            // The table's spelling replaces the player's, so "pageup" is shown as PageUp.
            action.name = host;
            return true;
        }
    return false;
}

// The result is dropped, so a word given here must be one that action_named accepts.
void set(pad_mapping& m, int layer, int button, const char* word) {
    action_named(word, m.actions[layer][button]);
}

}  // namespace

const char* pad_button_name(int button) {
    return button >= 0 && button < pad_button_count ? buttons[button].name : "";
}

const char* pad_button_label(int button) {
    return button >= 0 && button < pad_button_count ? buttons[button].label : "";
}

// The match is exact and the names are lower case, so the caller lowers its text first.
int pad_button_named(const std::string& name) {
    for (int b = 0; b < pad_button_count; ++b)
        if (name == buttons[b].name) return b;
    return -1;
}

pad_mapping default_pad_mapping() {
    // Buttons not set below keep the kind none and do nothing.
    pad_mapping m;
    set(m, 0, pad_a, "Space");
    set(m, 0, pad_b, "Escape");
    set(m, 0, pad_x, "f");
    set(m, 0, pad_y, "i");
    set(m, 0, pad_right_shoulder, "a");
    set(m, 0, pad_left_shoulder, "d");
    set(m, 0, pad_start, "pause");
    set(m, 0, pad_back, "quit");
    set(m, 1, pad_a, "h");
    set(m, 1, pad_b, "m");
    set(m, 1, pad_x, "c");
    set(m, 1, pad_y, "p");
    set(m, 1, pad_right_shoulder, "e");
    set(m, 1, pad_left_shoulder, "letters");
    for (int layer = 0; layer < 2; ++layer) {
        // The layer stays held whichever layer is read: a trigger never types.
        set(m, layer, pad_left_trigger, "layer");
        set(m, layer, pad_right_trigger, "layer");
        set(m, layer, pad_start, "pause");
    }
    return m;
}

bool apply_pad_mapping(const std::string& text, pad_mapping& mapping, std::string& error) {
    // Work goes on in a copy, so an error at a later entry leaves the caller's mapping untouched.
    pad_mapping changed = mapping;
    size_t at = 0;
    // With "a=f,b=g" the comma at 3 moves at to 4, then the end at 7 moves it to 8, past the size,
    // which stops the loop. Empty text makes one pass with an empty entry.
    while (at <= text.size()) {
        size_t end = text.find_first_of("\n,", at);
        if (end == std::string::npos) end = text.size();
        const std::string entry = trimmed(text.substr(at, end - at));
        at = end + 1;
        if (entry.empty()) continue;
        // Splitting at the first equals sign lets "x==" map x to the character "=". A comma cannot
        // be given as a key, since it ends the entry.
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            error = "'" + entry + "' is not BUTTON = KEY";
            return false;
        }
        std::string button = lower(trimmed(entry.substr(0, eq)));
        const std::string key = trimmed(entry.substr(eq + 1));
        int layer = 0;
        // The button is already lowered, so "Layer+A" works too; blanks may follow the plus sign
        // but not precede it.
        if (button.compare(0, 6, "layer+") == 0) {
            layer = 1;
            button = trimmed(button.substr(6));
        }
        const int b = pad_button_named(button);
        if (b < 0) {
            error = "'" + entry + "': " +
                    (button.compare(0, 2, "dp") == 0 ? std::string("the d-pad gives the directions")
                                                     : "no button is named '" + button + "'") +
                    " (the buttons: a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, "
                    "rightshoulder, misc1, paddle1 to paddle4, touchpad, lefttrigger, righttrigger)";
            return false;
        }
        pad_action action;
        if (key.empty() || !action_named(key, action)) {
            error = "'" + entry + "': '" + key +
                    "' is no key (a character, Space, Enter, Escape, Backspace, Tab, ArrowUp, PageUp, "
                    "Home, F1..., or pause, quit, letters, layer, none)";
            return false;
        }
        // Entries apply in order, so a later one for the same button and layer wins.
        changed.actions[layer][b] = action;
        // A layer button holds the layer on both layers, or it could not be let go of.
        if (action.kind == pad_action::layer) changed.actions[1 - layer][b] = action;
    }
    mapping = changed;
    return true;
}

std::string pad_mapping_summary(const pad_mapping& mapping) {
    std::string base, second, layers;
    // Layer buttons are gathered first, as the second layer's heading names them, by default
    // LT/RT.
    for (int b = 0; b < pad_button_count; ++b) {
        const pad_action& a = mapping.actions[0][b];
        if (a.kind == pad_action::layer) layers += std::string(layers.empty() ? "" : "/") + buttons[b].label;
    }
    for (int layer = 0; layer < 2; ++layer)
        for (int b = 0; b < pad_button_count; ++b) {
            const pad_action& a = mapping.actions[layer][b];
            if (a.kind == pad_action::none || a.kind == pad_action::layer) continue;
            // The second layer lists only what differs from the first.
            if (layer == 1 && a.kind == mapping.actions[0][b].kind && a.name == mapping.actions[0][b].name)
                continue;
            std::string& list = layer == 0 ? base : second;
            const std::string what = a.kind == pad_action::quit ? "quit (twice)" : a.name;
            list += std::string(list.empty() ? "" : ", ") + buttons[b].label + " " + what;
        }
    std::string text = base;
    // The second layer is told only when some button can reach it. The default mapping ends with
    // "; with LT/RT held: A h, B m, X c, Y p, LB letters, RB e".
    if (!layers.empty() && !second.empty()) text += "; with " + layers + " held: " + second;
    return text;
}

dos_key pad_direction_key(int direction) {
    dos_key key{};
    // The mask wraps any direction into the table: 8 gives north again and -1 gives 7, north-west.
    host_key_for_name(direction_names[direction & 7], false, key);
    return key;
}
