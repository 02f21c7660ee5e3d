// SPDX-License-Identifier: GPL-2.0-or-later
// The table of the host's keys that the game knows.
#include "platform/program/host_keys.h"

#include <cstdint>

namespace {

// Turns a key of the host, given by its usage number or its browser name, into the DOS key the
// game reads. Both lookups walk the same constant table from the top and hand the row they stop at
// to give, where NumLock decides between the row's two meanings. Nothing is kept between calls, so
// they may come in any order. A key without a row gives false and leaves the caller's key as it
// was.
struct host_key {
    int usage;         // USB HID keyboard usage
    const char* name;  // KeyboardEvent.code
    dos_key key;       // what it gives; on the keypad, with NumLock off
    uint8_t digit;     // on the keypad, what it gives with NumLock on; else 0
};

// No usage number and no browser name stands in two rows, so their order does not change a result.
const host_key host_keys[] = {
    {40, "Enter", {false, keys::enter}, 0},
    {158, "", {false, keys::enter}, 0},  // Return2, which browsers do not name
    {88, "NumpadEnter", {false, keys::enter}, 0},
    {41, "Escape", {false, keys::escape}, 0},
    {42, "Backspace", {false, keys::backspace}, 0},
    {43, "Tab", {false, keys::tab}, 0},
    {82, "ArrowUp", {true, keys::up}, 0},
    {81, "ArrowDown", {true, keys::down}, 0},
    {80, "ArrowLeft", {true, keys::left}, 0},
    {79, "ArrowRight", {true, keys::right}, 0},
    {74, "Home", {true, keys::home}, 0},
    {77, "End", {true, keys::end}, 0},
    {75, "PageUp", {true, keys::page_up}, 0},
    {78, "PageDown", {true, keys::page_down}, 0},
    {73, "Insert", {true, keys::insert}, 0},
    {76, "Delete", {true, keys::del}, 0},
    {58, "F1", {true, keys::f1}, 0},
    {59, "F2", {true, keys::f2}, 0},
    {60, "F3", {true, keys::f3}, 0},
    {61, "F4", {true, keys::f4}, 0},
    {62, "F5", {true, keys::f5}, 0},
    {63, "F6", {true, keys::f6}, 0},
    {64, "F7", {true, keys::f7}, 0},
    {65, "F8", {true, keys::f8}, 0},
    {66, "F9", {true, keys::f9}, 0},
    {67, "F10", {true, keys::f10}, 0},
    {95, "Numpad7", {true, keys::home}, '7'},
    {96, "Numpad8", {true, keys::up}, '8'},
    {97, "Numpad9", {true, keys::page_up}, '9'},
    {92, "Numpad4", {true, keys::left}, '4'},
    {93, "Numpad5", {true, keys::keypad_5}, '5'},
    {94, "Numpad6", {true, keys::right}, '6'},
    {89, "Numpad1", {true, keys::end}, '1'},
    {90, "Numpad2", {true, keys::down}, '2'},
    {91, "Numpad3", {true, keys::page_down}, '3'},
    {98, "Numpad0", {true, keys::insert}, '0'},
    {99, "NumpadDecimal", {true, keys::del}, '.'},
};

bool give(const host_key& k, bool num_lock, dos_key& key) {
    // Numpad7 gives the character '7' with NumLock on and the extended Home with it off;
    // NumpadEnter has digit 0, so it gives Enter either way.
    key = k.digit && num_lock ? dos_key{false, k.digit} : k.key;
    return true;
}

}  // namespace

bool host_key_for_usage(int usage, bool num_lock, dos_key& key) {
    for (const host_key& k : host_keys)
        if (k.usage == usage) return give(k, num_lock, key);
    return false;
}

bool host_key_for_name(const std::string& name, bool num_lock, dos_key& key) {
    // The row of a key that browsers do not name must not answer to a missing name.
    if (name.empty()) return false;
    for (const host_key& k : host_keys)
        if (name == k.name) return give(k, num_lock, key);
    return false;
}
