// SPDX-License-Identifier: GPL-2.0-or-later
// The window and what it shows: video memory as a sharp 4:3 picture.
#pragma once
#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/display_look.h"
#include "platform/machine/machine.h"
#include "platform/window/letter_picker.h"

// How the 320x200 screen is enlarged: sharp (whole pixels, their edges
// blended to fit any size), integer (whole multiples only, borders around),
// or nearest (the nearest pixel, uneven rows and columns).
enum picture_scaling { scaling_sharp = 0, scaling_integer = 1, scaling_nearest = 2 };
// The option's word for it; -1 for none.
int scaling_named(const std::string& word);

struct window_display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;     // 320x200, video memory as shown
    SDL_Texture* prescaled = nullptr;  // the screen at an integer multiple
    int prescaled_w = 0, prescaled_h = 0;
    bool fit_here = false;          // the software renderer: the picture made by sharp_fit
    SDL_Texture* fitted = nullptr;  // the picture at its size in the window, then
    int fitted_w = 0, fitted_h = 0;
    int max_texture = 4096;
    uint64_t shown_changes = 0;   // the screen's change count last presented
    bool dirty = true;            // present even unchanged (exposed, resized)
    bool shown = true;            // false in text mode
    int64_t frame_ns = 16666667;  // one display frame
    int64_t last_present_ns = 0;  // wall time of the last present
    uint64_t presents = 0;
    int scaling = 0;          // picture_scaling: sharp, integer or nearest
    bool square = false;      // 320x200 pixels 1:1 instead of a 4:3 picture
    display_look::look look;  // the monitor and the colours shown
    bool scanlines = false;   // a CRT's lines, at 3 times 320x240 and more
    letter_picker picker;     // drawn over the picture while open, never into video memory
};

// The 320x200 pixels of the display as 0xRRGGBB, row 0 first, under a look.
void window_pixels(const machine::display& d, uint32_t* pixels, const display_look::look& look = {});

// Whether row y of a picture h pixels high is the dark line of a scanline
// picture: the last row of each screen row, when the picture is at least
// 3 times 240 rows high (below that the lines would be most of the picture).
bool scanline_row(int y, int h);

// Where the picture goes in an output of w x h pixels: the largest 4:3
// rectangle (320x240 logical) that fits, centred, borders left black.
struct picture_rect {
    int x, y, w, h;
};
picture_rect picture_in(int output_w, int output_h);
// The same for the display's choices: square, the largest 320x200 (16:10)
// rectangle; integer, the largest whole multiple of the screen that fits
// (times k across and, for 4:3, the whole number nearest 1.2 k down),
// else the plain fit when not even once fits.
picture_rect picture_for(int output_w, int output_h, bool square, bool integer);

// The integer multiple of 320x200 drawn with nearest pixels before the
// linear fit into the picture: the smallest at least as large as it (so the
// fit only shrinks), limited to max_size.
void prescale_for(const picture_rect& r, int max_size, int& times_x, int& times_y);

// Opens the window at scale times 320x240 (320x200 when square; 0: the
// largest multiple that fits the desktop), with its renderer and its icon;
// false with SDL's reason.
bool display_open(window_display& d, int scale, bool fullscreen, std::string& error);
void display_close(window_display& d);

// Whether there is something to present: the screen changed (or the window
// needs it) and the window shows; never while minimised or hidden.
bool display_pending(const window_display& d, const machine::display& screen);
// How long until a display frame has passed since the last present (0: now).
int64_t display_frame_wait(const window_display& d, int64_t wall_ns);

// Presents what display_pending finds once a display frame has passed since
// the last present, or at once when `at_once` (a key's answer).
void display_serve(window_display& d, const machine::display& screen, int64_t wall_ns, bool at_once = false);

// The picture as the window shows it now, at its size there (borders left
// out): w x h pixels 0xRRGGBB, row 0 first, under look, scaled as the
// display scales, with the scanlines when asked.
void display_picture(const window_display& d, const machine::display& screen, const display_look::look& look,
                     bool scanlines, std::vector<uint32_t>& out, int& w, int& h);

void display_toggle_fullscreen(window_display& d);
// Text mode hides the window, the graphics mode shows it again.
void display_show(window_display& d, bool shown);
