// SPDX-License-Identifier: GPL-2.0-or-later
// What the keyboard gives the DOS type-ahead buffer: SDL's keys and text as BIOS codes.
#pragma once
#include <SDL.h>
#include <cstdint>

#include "platform/program/typed_text.h"
#include "platform/services/keys.h"

// A key pressed: Enter, Escape, Backspace, Tab as their characters; the
// arrows, Home, End, PgUp, PgDn, Insert, Delete and F1 to F10 as extended
// keys with their BIOS scan codes; the keypad as digits with NumLock on and
// as the extended keys with NumLock off. Every other key gives none (false):
// its character, if any, comes as text.
bool key_for_keydown(SDL_Scancode scancode, uint16_t modifiers, dos_key& key);
