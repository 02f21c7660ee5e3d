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
