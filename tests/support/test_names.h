// SPDX-License-Identifier: GPL-2.0-or-later
// Readable, stable names for parameterised cases: a failing name printed by
// ctest runs again as it stands with `ctest -R`, and is the same in every build.
#pragma once
#include <cctype>
#include <string>

namespace test_names {

// Any text as a test name: letters and digits kept, every run of others one '_'.
inline std::string identifier(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "empty" : out;
}

// The travel modes 0 to 3 by their names in the game.
inline const char* travel_mode(int mode) {
    static const char* const names[] = {"on_foot", "by_bike", "on_foot_road", "by_boat"};
    return mode >= 0 && mode < 4 ? names[mode] : "bad_mode";
}

// A byte as two upper-case hex digits.
inline std::string hex(unsigned byte) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[byte >> 4 & 15], digits[byte & 15]};
}

}  // namespace test_names
