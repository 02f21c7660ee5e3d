// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard's mapping: SDL's scancodes, which are USB usages, through the
// one table of the host's keys.
#include "platform/window/keymap.h"

#include "platform/program/host_keys.h"

bool key_for_keydown(SDL_Scancode scancode, uint16_t modifiers, dos_key& key) {
    return host_key_for_usage(static_cast<int>(scancode), (modifiers & KMOD_NUM) != 0, key);
}
