// SPDX-License-Identifier: GPL-2.0-or-later
// The letter picker: its letters, its choice, and its column drawn in the window.
#include "platform/window/letter_picker.h"

#include <cstring>

#include "platform/machine/display_rgb.h"
#include "platform/machine/font.h"
#include "platform/window/display.h"

namespace {

// Every printable character once: what answers and codes are made of first.
const char letters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "0123456789"
    " ./-'!\"#$%&()*+,:;<=>?@[\\]^_`{|}~"
    "abcdefghijklmnopqrstuvwxyz";
constexpr int letter_count = sizeof letters - 1;
const int group_starts[] = {0, 26, 36, 69};
constexpr int group_count = 4;

// The column in CGA pixels: an arrow, five letters, an arrow, 10 rows each.
constexpr int box_w = 12, row_h = 10, rows = 7, box_h = rows * row_h + 2;
constexpr int shown_around = 2;  // letters shown above and below the chosen one

uint32_t box[box_w * box_h];

void glyph_at(int x, int y, uint8_t code, uint32_t ink, uint32_t paper) {
    // The blank shown as a bar low in its cell, or it would look like nothing to choose.
    const uint8_t* rows8 = font::glyph(code == ' ' ? 22 : code);
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
            box[(y + gy) * box_w + x + gx] = rows8[gy] & (0x80 >> gx) ? ink : paper;
}

}  // namespace

int picker_letter_count() { return letter_count; }
uint8_t picker_letter(int i) {
    return static_cast<uint8_t>(letters[((i % letter_count) + letter_count) % letter_count]);
}
uint8_t picker_chosen(const letter_picker& p) { return picker_letter(p.index); }

void picker_move(letter_picker& p, int steps) {
    p.index = ((p.index + steps) % letter_count + letter_count) % letter_count;
}

void picker_jump(letter_picker& p, int groups) {
    int group = 0;
    while (group + 1 < group_count && group_starts[group + 1] <= p.index) ++group;
    group = ((group + groups) % group_count + group_count) % group_count;
    p.index = group_starts[group];
}

picture_rect letter_picker_place(const picture_rect& picture, int out_w, int out_h) {
    // The picker's pixels as large as the picture's, whole multiples of
    // the window's, at least one.
    int kx = picture.w / 320, ky = picture.h / 200;
    if (kx < 1) kx = 1;
    if (ky < 1) ky = 1;
    const int w = box_w * kx, h = box_h * ky;
    const int margin = out_w - (picture.x + picture.w);
    int x = margin >= w + 2 * kx ? picture.x + picture.w + (margin - w) / 2 : picture.x + picture.w - w;
    if (x < 0) x = 0;
    int y = picture.y + (picture.h - h) / 2;
    if (y < 0 || h > out_h) y = 0;
    return {x, y, w, h};
}

void draw_letter_picker(SDL_Renderer* renderer, const letter_picker& p, const picture_rect& picture,
                        int out_w, int out_h) {
    if (!p.open) return;
    const uint32_t black = display_rgb::cga_colours[0], grey = display_rgb::cga_colours[7],
                   white = display_rgb::cga_colours[15], lit = display_rgb::cga_colours[6];
    for (uint32_t& px : box) px = black;
    for (int x = 0; x < box_w; ++x) box[x] = box[(box_h - 1) * box_w + x] = grey;
    for (int y = 0; y < box_h; ++y) box[y * box_w] = box[y * box_w + box_w - 1] = grey;
    glyph_at(2, 2, 30, grey, black);  // the arrow up of CP437
    for (int k = -shown_around; k <= shown_around; ++k) {
        const int y = 2 + (k + shown_around + 1) * row_h;
        if (k == 0) {
            for (int yy = y - 1; yy < y + 9; ++yy)
                for (int xx = 1; xx < box_w - 1; ++xx) box[yy * box_w + xx] = lit;
            glyph_at(2, y, picker_letter(p.index), white, lit);
        } else {
            glyph_at(2, y, picker_letter(p.index + k), grey, black);
        }
    }
    glyph_at(2, 2 + (rows - 1) * row_h, 31, grey, black);  // the arrow down
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, box_w, box_h);
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_UpdateTexture(texture, nullptr, box, box_w * 4);
    const picture_rect r = letter_picker_place(picture, out_w, out_h);
    const SDL_Rect dest = {r.x, r.y, r.w, r.h};
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
    SDL_DestroyTexture(texture);
}
