// SPDX-License-Identifier: GPL-2.0-or-later
// The linter: an island checked against the rules of the game.
#pragma once
#include <string>
#include <vector>

#include "content/island.h"

// The screen's pixel colours after the play screen is laid out (map, title,
// frames), 320 x 200, one byte per pixel: the terrain the player moves on.
std::vector<uint8_t> play_screen_terrain(const data_directory& files);

// The same with what the game draws over the map during play: the zoom panel
// (its right two columns road, the rest colour 4, any terrain) and every
// pixel the clock's hands may cover (colour 5, road or land).
std::vector<uint8_t> play_screen_as_drawn(const data_directory& files);

// Fastest travel from the start (136, 62) on foot, in eighths of a minute,
// for every screen pixel; -1 where no travel mode reaches it. Colour 4 (any
// terrain) lets every travel mode in, colour 5 (road or land) all but the boat.
std::vector<int> fastest_travel(const std::vector<uint8_t>& terrain);

// One line per broken rule, each naming its file and place.
std::vector<std::string> lint_island(const island& isl);

// What the game accepts but shows otherwise than drawn (title colours 2
// and 3, which the game draws as 0; pictures and portraits of other sizes
// than their places on the screen; sightings above the screen, never met):
// one line each, for the author.
std::vector<std::string> island_warnings(const island& isl);
