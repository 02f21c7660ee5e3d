// SPDX-License-Identifier: GPL-2.0-or-later
// The keys as the keyboard BIOS hands them to DOS: ordinary characters, and
// extended keys, which DOS reads as 0 followed by the key's scan code. The
// one vocabulary of keys for the game, the backends, the script and tests.
#pragma once
#include <cstdint>

// One key of the type-ahead buffer.
struct dos_key {
    bool extended;  // an extended key: code is its scan code
    uint8_t code;   // else the character, 1 to 255
    bool operator==(const dos_key& other) const { return extended == other.extended && code == other.code; }
};

namespace keys {

// Characters with a key of their own.
constexpr uint8_t backspace = 8;
constexpr uint8_t tab = 9;
constexpr uint8_t enter = 13;
constexpr uint8_t escape = 27;
constexpr uint8_t space = 32;

// Scan codes of the extended keys.
constexpr uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63;
constexpr uint8_t f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68;
constexpr uint8_t home = 71;
constexpr uint8_t up = 72;
constexpr uint8_t page_up = 73;
constexpr uint8_t left = 75;
constexpr uint8_t keypad_5 = 76;  // the keypad's 5 with NumLock off
constexpr uint8_t right = 77;
constexpr uint8_t end = 79;
constexpr uint8_t down = 80;
constexpr uint8_t page_down = 81;
constexpr uint8_t insert = 82;
constexpr uint8_t del = 83;

}  // namespace keys
