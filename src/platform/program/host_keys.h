// SPDX-License-Identifier: GPL-2.0-or-later
// The host's keys that the game knows, in one table for every backend: each
// by its USB usage number (which SDL's scancodes are) and its name in the
// browser's KeyboardEvent.code, with the DOS key it gives.
#pragma once
#include <string>

#include "platform/services/keys.h"

// Enter, Escape, Backspace, Tab as their characters; the arrows, Home, End,
// PgUp, PgDn, Insert, Delete and F1 to F10 as extended keys with their BIOS
// scan codes; the keypad as digits with NumLock on and as the extended keys
// with NumLock off, so that the eight directions need no Shift on any
// layout. Every other key gives none (false): its character, if any, comes
// as text.
bool host_key_for_usage(int usage, bool num_lock, dos_key& key);
bool host_key_for_name(const std::string& name, bool num_lock, dos_key& key);
