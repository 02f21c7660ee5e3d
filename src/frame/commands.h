// SPDX-License-Identifier: GPL-2.0-or-later
// The command keys of play.
#pragma once
#include <cstdint>

int command_key(uint16_t key);
