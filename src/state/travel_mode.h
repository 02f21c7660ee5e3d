// SPDX-License-Identifier: GPL-2.0-or-later
// The travel modes, as game_state.travel_mode holds them (the content
// linter walks the island in them too).
#pragma once
#include <cstdint>

enum : int16_t { on_foot = 0, by_bike = 1, on_foot_road = 2, by_boat = 3 };
