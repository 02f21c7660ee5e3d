// What the keyboard gives the DOS type-ahead buffer: SDL's keys and text as BIOS codes.
#pragma once
#include <SDL.h>
#include <cstdint>

#include "platform/services/keys.h"

// A key pressed: Enter, Escape, Backspace, Tab as their characters; the
// arrows, Home, End, PgUp, PgDn, Insert, Delete and F1 to F10 as extended
// keys with their BIOS scan codes; the keypad as digits with NumLock on and
// as the extended keys with NumLock off. Every other key gives none (false):
// its character, if any, comes as text.
bool key_for_keydown(SDL_Scancode scancode, uint16_t modifiers, dos_key& key);

// The CP437 code a typed character arrives as: printable ASCII as itself,
// the Latin letters of CP437 (é 130, è 138, à 133, ù 151, ê 136, ç 135...)
// as their codes; -1 for everything else, which is dropped.
int cp437_for_text(uint32_t character);

// Text input (UTF-8) as CP437 codes, the dropped characters and malformed
// bytes left out; gives how many codes were stored (at most capacity).
int text_to_cp437(const char* utf8, uint8_t* codes, int capacity);
