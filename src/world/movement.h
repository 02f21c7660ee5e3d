// SPDX-License-Identifier: GPL-2.0-or-later
// Movement over the terrain, the travel modes and the landing stages.
#pragma once
#include <cstdint>

#include "world/fixed_points.h"

typedef fixed_points::stored_stage landing_stage_t;
// As stored, on the 640x400 y-up grid, until convert_landing_stages puts
// them in screen pixels (once per run; the stored table itself stays).
extern landing_stage_t landing_stage[5];
void convert_landing_stages();
// The stages as stored, and no stage found yet.
void reset_movement_state();

extern int16_t spot_stage;  // landing stage found by spot_options, -1 for none

struct point {
    int x, y;
};
point neighbour_of(int direction);
bool road_step(int direction, point& found);
int move_player(int direction);
void spot_options();
void choose_travel_mode();
