// SPDX-License-Identifier: GPL-2.0-or-later
// The window's icon: the title's first letter, as the installed icons show it.
#pragma once
#include <SDL.h>
#include <cstddef>
#include <cstdint>

// The 64x64 icon as PNG bytes, the same as dist/icons/zambrelo-64.png.
extern const uint8_t window_icon_png[];
extern const size_t window_icon_png_size;

// Gives the window that icon; false when it could not be decoded.
bool set_window_icon(SDL_Window* window);
