// SPDX-License-Identifier: GPL-2.0-or-later
// What the user writes on the command line and in scripts: numbers, read
// one strict way, and words echoed back in messages.
#pragma once
#include <cstdint>
#include <string>

// Seconds as plain decimal digits with an optional fraction ("2", "0.25",
// "1.000000000"): no sign, exponent, hex, blank or any other byte. At most
// max_s; the fraction is rounded to the nanosecond. False when text is not such a number.
bool parse_seconds(const std::string& text, int64_t max_s, int64_t& ns);

// A whole number as plain decimal digits, at most max.
bool parse_whole(const std::string& text, int64_t max, int64_t& n);

// text fit to print on a terminal: control characters (C0, DEL, and C1 as
// UTF-8 encodes them) shown as \xNN, a backslash as \\; the rest as it is.
std::string printable(const std::string& text);
