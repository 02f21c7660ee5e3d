// SPDX-License-Identifier: GPL-2.0-or-later
// The island's fixed points: the places and screen areas that the game's
// code relies on, whatever island it plays. The game reads them from here,
// and so does the content linter, which checks an island's map against them.
#pragma once
#include <cmath>
#include <cstdint>

namespace fixed_points {

struct spot {
    int x, y;
};  // a screen pixel: x, row from the top
struct area {
    int x0, y0, x1, y1;
};  // screen pixels, both corners included

constexpr bool inside(const area& a, int x, int y) {
    return x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1;
}

// Where every day begins, on foot: the land point of landing stage 0.
constexpr spot start = {136, 62};

// The landing stages as the program stores them: land x, land y, water x,
// water y on a 640 x 400 grid with y counted upward, halved and turned into
// screen pixels once per run.
struct stored_stage {
    int16_t land_x, land_y, water_x, water_y;
};
constexpr int stage_count = 5;
constexpr stored_stage stored_stages[stage_count] = {
    {272, 274, 272, 276}, {136, 292, 134, 294}, {162, 98, 164, 96}, {66, 266, 68, 266}, {108, 236, 108, 234},
};
constexpr spot stage_land(int k) { return {stored_stages[k].land_x / 2, 199 - stored_stages[k].land_y / 2}; }
constexpr spot stage_water(int k) {
    return {stored_stages[k].water_x / 2, 199 - stored_stages[k].water_y / 2};
}

// Each day the bicycles stand here, and the player's boat at stage 0's water point.
constexpr spot bicycles[2] = {{110, 62}, {137, 69}};
constexpr spot player_boat = stage_water(0);

// The clock: its dial is part of the map; the hands are lines in colour 0
// over colour 1 from the centre to an endpoint of one of two tables.
constexpr spot clock_centre = {26, 27};
constexpr double minute_hand_radius = 9.0;
constexpr double hour_hand_radius = 6.75;
// Keeps endpoints that are exact integers (sin and cos of the quarter hours)
// from falling one pixel short.
constexpr double hand_epsilon = 0.000001;

// The endpoint of a hand of this radius at dial position i (0 at twelve,
// counting clockwise), in screen pixels.
inline spot hand_end(double radius, int i) {
    const double a = 2 * 3.14159265358979323846 * i / 60;
    return {clock_centre.x + int(std::floor(radius * std::sin(a) + hand_epsilon)),
            clock_centre.y - int(std::floor(radius * std::cos(a) + hand_epsilon))};
}

// The other boat: moored until 15:00, then north along x 140 to row 2, west
// along row 2 to x 50, south along x 50 to the place where it explodes.
constexpr spot boat_mooring = {140, 54};
constexpr int boat_course_row = 2;
constexpr int boat_course_x_west = 50;
constexpr spot boat_explosion = {50, 26};

// Where the telephone rings just after 14:00.
constexpr area telephone_box = {57, 132, 59, 134};

// Meeting figure 13 here starts the music.
constexpr spot music_spot = {116, 71};
constexpr int music_figure = 13;

// The demonstration's walks: on foot along the roads, then by bicycle from
// where that one ended, then by boat north-west to a row and west to its end.
constexpr int south = 4, west = 6, north_west = 7;
constexpr spot walk_road_from = {78, 21};
constexpr spot walk_road_to = {82, 83};
constexpr spot walk_bike_to = {63, 141};
constexpr spot walk_boat_from = {126, 30};
constexpr int walk_boat_row = 3;
constexpr spot walk_boat_to = {79, 3};

// The zoom panel, redrawn over the map after every step: the 7 x 7 pixels
// around the player, each as a 2 x 2 block, in bytes 6 to 9 of its rows; its
// two right columns are always colour 0, road.
constexpr area zoom_panel = {24, 103, 39, 116};
constexpr int zoom_first_byte = zoom_panel.x0 / 4;
constexpr int zoom_road_x0 = 38;

}  // namespace fixed_points
