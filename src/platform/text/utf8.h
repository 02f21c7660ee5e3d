// SPDX-License-Identifier: GPL-2.0-or-later
// The one UTF-8 decoder of the program and its tools (scripts, typed text,
// the island's sources), and its encoder (read-back, transcript).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the character at text[at] of text[0, size): returns its length in
// bytes and sets `code`, or returns 0 when the bytes there are not valid
// UTF-8: a stray continuation byte, a sequence cut short by the end or by a
// byte that does not continue it, an overlong form (C1 81 for "A"), a
// surrogate (U+D800 to U+DFFF), or a code above U+10FFFF.
int decode_utf8(const char* text, size_t size, size_t at, uint32_t& code);

// Appends the character `code` (at most U+10FFFF) to out as UTF-8.
void append_utf8(std::string& out, uint32_t code);
