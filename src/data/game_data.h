// SPDX-License-Identifier: GPL-2.0-or-later
// The game data file data.bin: sections, sighting records, place grid.
#pragma once
#include <cstdint>

enum sighting_kind { kind_question = 1, kind_search = 2, kind_look = 3, kind_encounter = 4 };

void load_game_data();
int read_u16le(const uint8_t* p);
// The hour of the day the 12-hour dial's clock_hour stands for (0 is 12:00,
// 7 is 19:00), as the time slots count it.
int hour_of_day(int clock_hour);
int time_slot(int clock_hour, int clock_minute);
// The portrait number of the place grid cell at (x, screen row y); -1 when
// the grid is not in the loaded data.
int place_portrait(int x, int y);
