// SPDX-License-Identifier: GPL-2.0-or-later
// The sharp-bilinear fit of the 320x200 screen into the window's picture, in one pass.
#pragma once
#include <cstdint>

// Writes the w x h picture (rows `pitch` pixels apart) of the 320x200
// pixels `screen` (0xRRGGBB, row 0 first): the screen enlarged times_x by
// times_y with nearest pixels, then fitted to w x h linearly, each output
// pixel sampled at its centre. Done here rather than by the software
// renderer, whose linear stretch of the enlarged screen costs milliseconds
// per frame. Nothing is written when a size is below 1.
void sharp_fit(const uint32_t* screen, int times_x, int times_y, int w, int h, uint32_t* out, int pitch);

// Only output rows top to bottom - 1 of that picture, written from `out`
// on (the picture's row top); rows outside 0..h are left out.
void sharp_fit_rows(const uint32_t* screen, int times_x, int times_y, int w, int h, int top, int bottom,
                    uint32_t* out, int pitch);

// The output rows [top, bottom) of an h-row picture that show anything of
// source rows first to last (0..199): what to draw again when they changed.
void sharp_fit_band(int times_y, int h, int first, int last, int& top, int& bottom);
