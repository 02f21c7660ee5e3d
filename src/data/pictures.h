// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures, portraits, figures, the play screen layout and the gallery.
#pragma once
#include <cstdint>

void remap_picture(uint8_t* buffer, int length, int m0, int m1, int m2, int m3);
void draw_picture(const uint8_t* buffer, int length, int xb, int y);
void draw_portrait(const uint8_t* buffer, int length);
void draw_figure_bits(const uint8_t* source, int paper, int ink);
// The figure drawn where nobody is met; figures below it are characters.
constexpr int nobody_figure = 35;
void draw_figure(int n, int paper, int ink);
void show_gallery(int paper, int ink);
void draw_screen_layout();

extern int16_t gallery_count;
void reset_pictures_state();  // no gallery shown yet
