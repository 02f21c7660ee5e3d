// SPDX-License-Identifier: GPL-2.0-or-later
// The one UTF-8 decoder of the program and its tools (scripts, typed text,
// the island's sources).
#pragma once
#include <cstddef>
#include <cstdint>

// Decodes the character at text[at] of text[0, size): returns its length in
// bytes and sets `code`, or returns 0 when the bytes there are not valid
// UTF-8: a stray continuation byte, a sequence cut short by the end or by a
// byte that does not continue it, an overlong form (C1 81 for "A"), a
// surrogate (U+D800 to U+DFFF), or a code above U+10FFFF.
int decode_utf8(const char* text, size_t size, size_t at, uint32_t& code);
