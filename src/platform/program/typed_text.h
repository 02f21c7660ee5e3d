// SPDX-License-Identifier: GPL-2.0-or-later
// Typed text as the keyboard gives it to DOS: Unicode characters as CP437
// codes. Every backend that takes text from its host uses these.
#pragma once
#include <cstdint>

// The CP437 code a typed character arrives as: printable ASCII as itself,
// the Latin letters of CP437 (é 130, è 138, à 133, ù 151, ê 136, ç 135...)
// as their codes; -1 for everything else, which is dropped.
int cp437_for_text(uint32_t character);

// Text input (UTF-8) as CP437 codes, the dropped characters and malformed
// bytes left out; gives how many codes were stored (at most capacity).
int text_to_cp437(const char* utf8, uint8_t* codes, int capacity);
