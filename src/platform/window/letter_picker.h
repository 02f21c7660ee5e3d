// SPDX-License-Identifier: GPL-2.0-or-later
// Typing without a keyboard: the letter picker a controller drives, and its
// picture drawn over the window's (never into video memory).
#pragma once
#include <SDL.h>
#include <cstdint>

struct picture_rect;  // display.h

struct letter_picker {
    bool open = false;
    bool for_line = false;  // opened for the line the game reads; else for one key
    int index = 0;          // the letter chosen, in picker_letter's order
};

// The letters offered, every character a typed line takes (32 to 126):
// the capitals first, then the digits, the blank and punctuation, then the
// small letters; count and the i-th of them.
int picker_letter_count();
uint8_t picker_letter(int i);
uint8_t picker_chosen(const letter_picker& p);

// Up and Down: the letter before or after, round the end.
void picker_move(letter_picker& p, int steps);
// Left and Right: the first letter of the group before or after
// (capitals, digits, punctuation, small letters).
void picker_jump(letter_picker& p, int groups);

// The picker in the window: a column of letters, the chosen one lit, beside
// the picture in the window's margin when there is room, else over its
// right edge; `picture` is where the picture is, in an output of out_w x
// out_h pixels.
void draw_letter_picker(SDL_Renderer* renderer, const letter_picker& p, const picture_rect& picture,
                        int out_w, int out_h);
// Where it goes (the same rules), for tests.
picture_rect letter_picker_place(const picture_rect& picture, int out_w, int out_h);
