// SPDX-License-Identifier: GPL-2.0-or-later
// The window's picture: conversion, sharp scaling into 4:3, present on change.
#include "platform/window/display.h"

#include <cstring>
#include <vector>

#include "platform/machine/cga.h"
#include "platform/machine/display_rgb.h"
#include "platform/window/icon.h"
#include "platform/window/sharp_fit.h"
#include "platform/window/stats.h"

namespace {

// Turns the machine's screen into window pixels and presents them only when something changed.
// display_open makes the window, renderer and screen texture; after that display_serve is the way
// in for each frame, asking display_pending and display_frame_wait before it draws. Drawing
// converts the screen into one shared array, works out the picture's rectangle, then either builds
// the final pixels on the CPU or lets the renderer stretch a texture. The dirty flag ties the
// calls together: opening, showing and switching fullscreen set it, and the next serve spends it
// on a full redraw.
constexpr int screen_w = display_rgb::width;
constexpr int screen_h = display_rgb::height;

// The window's size for a scale, or the largest multiple that fits the desktop.
void window_size(int scale, bool square, int& w, int& h) {
    // Square pixels keep 200 rows per step, otherwise 240 rows make the window 4:3. With scale 0
    // on a usable area of 1920 by 1040, nine tenths is 1728 by 936: four steps need 960 rows, so
    // the loop stops at 3 and the window is 960 by 720. If the bounds cannot be read, the scale
    // stays 1.
    const int high = square ? 200 : 240;
    if (scale <= 0) {
        SDL_Rect usable;
        scale = 1;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // Leave room for the window's frame and the desktop's panels.
            while (320 * (scale + 1) <= usable.w * 9 / 10 && high * (scale + 1) <= usable.h * 9 / 10) ++scale;
        }
    }
    w = 320 * scale;
    h = high * scale;
}

// Keeps one render target and remakes it only when the size changes. After a failure the stored
// size is zero and the pointer null, so the next call tries again. Linear filtering here softens
// only the last step, from the whole multiple to the final size.
bool make_prescaled(window_display& d, int w, int h) {
    if (d.prescaled && d.prescaled_w == w && d.prescaled_h == h) return true;
    if (d.prescaled) SDL_DestroyTexture(d.prescaled);
    d.prescaled = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
    d.prescaled_w = d.prescaled ? w : 0;
    d.prescaled_h = d.prescaled ? h : 0;
    if (d.prescaled) SDL_SetTextureScaleMode(d.prescaled, SDL_ScaleModeLinear);
    return d.prescaled != nullptr;
}

uint32_t pixels[screen_w * screen_h];  // the screen converted, for the texture

// What pixels was converted from: each row's bytes of video memory and the
// four colours they showed in. A row is converted again only when its bytes
// or the colours changed (the idle blink: one row).
uint8_t converted_memory[cga::memory_size];
uint32_t converted_colours[4];
bool converted = false;

// Brings pixels up to the screen under the look; gives the first and last
// rows that changed (first > last: none). `whole` converts every row.
void convert_changed(const machine::display& screen, const display_look::look& look, bool whole, int& first,
                     int& last) {
    uint32_t colours[4];
    for (int v = 0; v < 4; ++v) colours[v] = display_look::shown_colour(screen, look, v);
    whole = whole || !converted || std::memcmp(colours, converted_colours, sizeof colours) != 0;
    first = screen_h;
    last = -1;
    for (int y = 0; y < screen_h; ++y) {
        const int at = cga::row_offset(y);
        if (!whole && std::memcmp(screen.memory + at, converted_memory + at, cga::bytes_per_row) == 0)
            continue;
        std::memcpy(converted_memory + at, screen.memory + at, cga::bytes_per_row);
        display_rgb::row_pixels_in(screen, y, colours, pixels + y * screen_w);
        if (y < first) first = y;
        last = y;
    }
    std::memcpy(converted_colours, colours, sizeof colours);
    converted = true;
}

// A scanline is the row at three quarters of its brightness: faint, the
// picture's colours still plain between the lines.
constexpr int scanline_alpha = 64;

// `rows` points at output row `top`, not at row 0, hence the y - top; `stride` counts pixels, not
// bytes. scanline_row still gets the row's place in the full picture, so a partial band darkens
// the same lines as a whole one.
void darken_scanlines(uint32_t* rows, int stride, int w, int top, int bottom, int h) {
    for (int y = top; y < bottom; ++y) {
        if (!scanline_row(y, h)) continue;
        uint32_t* row = rows + (y - top) * stride;
        // The mask drops the bits that the shift carried in from the neighbouring channel. Each
        // channel is then at most 63, and 63 * 3 = 189 fits in its byte: 200 becomes 50, then 150.
        for (int x = 0; x < w; ++x) row[x] = (row[x] >> 2 & 0x3F3F3F) * 3;
    }
}

// The same lines drawn over a picture the renderer stretched.
void draw_scanlines(window_display& d, const picture_rect& r) {
    std::vector<SDL_Rect> lines;
    for (int y = 0; y < r.h; ++y)
        if (scanline_row(y, r.h)) lines.push_back({r.x, r.y + y, r.w, 1});
    if (lines.empty()) return;
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, scanline_alpha);
    // Black at alpha 64 of 255 leaves about three quarters of what is below, matching
    // darken_scanlines. The blend mode belongs to the renderer and outlasts this call, so it is
    // put back afterwards.
    SDL_RenderFillRects(d.renderer, lines.data(), static_cast<int>(lines.size()));
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
}

// The software renderer: the picture made here at its final size (sharp_fit)
// and copied pixel for pixel; false when it cannot be, to draw it the other
// way. The window keeps what was drawn, so only the rows showing the screen
// rows first to last (those changed since the last present) are made and
// copied again (the idle blink: a few rows).
bool draw_fitted(window_display& d, const picture_rect& r, int tx, int ty, bool whole, int first, int last,
                 int out_w, int out_h) {
    if (!d.fitted || d.fitted_w != r.w || d.fitted_h != r.h) {
        if (d.fitted) SDL_DestroyTexture(d.fitted);
        d.fitted =
            SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
        d.fitted_w = d.fitted ? r.w : 0;
        d.fitted_h = d.fitted ? r.h : 0;
        if (!d.fitted) return false;
        whole = true;
    }
    int top = 0, bottom = r.h;
    if (!whole) sharp_fit_band(ty, r.h, first, last, top, bottom);
    if (top < bottom) {
        SDL_Rect band = {0, top, r.w, bottom - top};
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(d.fitted, &band, &locked, &pitch) != 0) {
            d.fitted_w = 0;  // what it holds is not known: made whole again next time
            return false;
        }
        sharp_fit_rows(pixels, tx, ty, r.w, r.h, top, bottom, static_cast<uint32_t*>(locked), pitch / 4);
        if (d.scanlines) darken_scanlines(static_cast<uint32_t*>(locked), pitch / 4, r.w, top, bottom, r.h);
        SDL_UnlockTexture(d.fitted);
    }
    // The picker over the picture: the picture under it is copied whole again.
    if (whole || d.picker.open) {
        SDL_Rect dest = {r.x, r.y, r.w, r.h};
        // Black borders only where the picture leaves some.
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
        SDL_RenderCopy(d.renderer, d.fitted, nullptr, &dest);
    } else if (top < bottom) {
        SDL_Rect band = {0, top, r.w, bottom - top};
        SDL_Rect dest = {r.x, r.y + top, r.w, bottom - top};
        SDL_RenderCopy(d.renderer, d.fitted, &band, &dest);
    }
    draw_letter_picker(d.renderer, d.picker, r, out_w, out_h);
    SDL_RenderPresent(d.renderer);
    return true;
}

void draw(window_display& d, const machine::display& screen, bool whole) {
    int first = 0, last = -1;
    convert_changed(screen, d.look, whole, first, last);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(d.renderer, &out_w, &out_h);  // real pixels, also on HiDPI
    picture_rect r = picture_for(out_w, out_h, d.square, d.scaling == scaling_integer);
    SDL_Rect dest = {r.x, r.y, r.w, r.h};
    int tx = 1, ty = 1;
    prescale_for(r, d.max_texture, tx, ty);
    const bool blend = d.scaling == scaling_sharp;
    if (blend && d.fit_here && r.w > 0 && r.h > 0 &&
        draw_fitted(d, r, tx, ty, whole, first, last, out_w, out_h))
        return;
    SDL_UpdateTexture(d.screen, nullptr, pixels, screen_w * 4);
    // Integer and nearest: the screen's texture drawn with nearest pixels.
    bool sharp =
        blend && SDL_RenderTargetSupported(d.renderer) && make_prescaled(d, screen_w * tx, screen_h * ty);
    if (sharp) {
        SDL_SetRenderTarget(d.renderer, d.prescaled);
        SDL_RenderCopy(d.renderer, d.screen, nullptr, nullptr);
        SDL_SetRenderTarget(d.renderer, nullptr);
    }
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    SDL_RenderCopy(d.renderer, sharp ? d.prescaled : d.screen, nullptr, &dest);
    if (d.scanlines) draw_scanlines(d, r);
    draw_letter_picker(d.renderer, d.picker, r, out_w, out_h);
    SDL_RenderPresent(d.renderer);
}

}  // namespace

// Fills screen_w * screen_h packed pixels in the caller's buffer, row after row. The parameter
// hides this file's array of the same name.
void window_pixels(const machine::display& d, uint32_t* pixels, const display_look::look& look) {
    for (int y = 0; y < screen_h; ++y) display_look::row_pixels(d, look, y, pixels + y * screen_w);
}

void display_picture(const window_display& d, const machine::display& screen, const display_look::look& look,
                     bool scanlines, std::vector<uint32_t>& out, int& w, int& h) {
    std::vector<uint32_t> source(screen_w * screen_h);
    window_pixels(screen, source.data(), look);
    int out_w = 0, out_h = 0;
    if (!d.renderer || SDL_GetRendererOutputSize(d.renderer, &out_w, &out_h) != 0) out_w = out_h = 0;
    picture_rect r = picture_for(out_w, out_h, d.square, d.scaling == scaling_integer);
    if (r.w < 1 || r.h < 1) r = picture_for(screen_w, d.square ? screen_h : 240, d.square, false);
    w = r.w;
    h = r.h;
    out.assign(static_cast<size_t>(w) * h, 0);
    if (d.scaling == scaling_nearest) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[static_cast<size_t>(y) * w + x] =
                    source[static_cast<size_t>(y) * screen_h / h * screen_w +
                           static_cast<size_t>(x) * screen_w / w];
    } else {
        // Integer pictures are whole multiples, which the sharp fit draws with nearest pixels.
        int tx = 1, ty = 1;
        prescale_for(r, d.max_texture, tx, ty);
        sharp_fit(source.data(), tx, ty, w, h, out.data(), w);
    }
    if (scanlines) darken_scanlines(out.data(), w, w, 0, h, h);
}

// True for the last output row of each screen row, and only in pictures at least 720 rows high.
// With 200 screen rows and h = 960, row 4 maps to screen row 0 and row 5 to 1, so row 4 is a line;
// the next is row 9.
bool scanline_row(int y, int h) {
    if (h < 3 * 240 || y < 0 || y >= h) return false;
    // The screen row under output row y, and under the next one.
    const int64_t here = static_cast<int64_t>(y) * screen_h / h,
                  next = static_cast<int64_t>(y + 1) * screen_h / h;
    return next != here;
}

// The match is exact, case included; any other word gives -1, which the caller has to check for.
int scaling_named(const std::string& word) {
    return word == "sharp"     ? scaling_sharp
           : word == "integer" ? scaling_integer
           : word == "nearest" ? scaling_nearest
                               : -1;
}

picture_rect picture_for(int output_w, int output_h, bool square, bool integer) {
    if (output_w <= 0 || output_h <= 0) return {0, 0, 0, 0};
    if (integer) {
        // Tries the largest multiple first. For a 320 by 200 screen in 1920 by 1080 without square
        // pixels, k = 6 and 5 need 1400 and 1200 rows; k = 4 gives down = 53 / 10 = 5, so 1280 by
        // 1000 at (320, 40). If not even k = 1 fits, the fractional fit below is used.
        for (int k = output_w / screen_w; k >= 1; --k) {
            int down = square ? k : (k * 12 + 5) / 10;  // 1.2 k: a 4:3 screen's pixels are 5 wide by 6 high
            if (screen_h * down > output_h) continue;
            int w = screen_w * k, h = screen_h * down;
            return {(output_w - w) / 2, (output_h - h) / 2, w, h};
        }
    }
    if (!square) return picture_in(output_w, output_h);
    int w = output_w, h = output_h;
    if (static_cast<int64_t>(w) * screen_h > static_cast<int64_t>(h) * screen_w)
        w = static_cast<int>(static_cast<int64_t>(h) * screen_w / screen_h);
    else
        h = static_cast<int>(static_cast<int64_t>(w) * screen_h / screen_w);
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    return {(output_w - w) / 2, (output_h - h) / 2, w, h};
}

picture_rect picture_in(int output_w, int output_h) {
    if (output_w <= 0 || output_h <= 0) return {0, 0, 0, 0};
    int w = output_w, h = output_h;
    // Compare in 64 bits: 4:3 exactly where the output allows it.
    if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4)
        w = static_cast<int>(static_cast<int64_t>(h) * 4 / 3);
    else
        h = static_cast<int>(static_cast<int64_t>(w) * 3 / 4);
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    return {(output_w - w) / 2, (output_h - h) / 2, w, h};
}

// Rounds up, so the last step shrinks rather than enlarges unless max_size caps it. A 1440 by 1080
// picture of a 320 by 200 screen gives 5 and 6, a 1600 by 1200 texture. Each axis is capped
// separately and never falls below 1.
void prescale_for(const picture_rect& r, int max_size, int& times_x, int& times_y) {
    times_x = (r.w + screen_w - 1) / screen_w;
    times_y = (r.h + screen_h - 1) / screen_h;
    if (times_x < 1) times_x = 1;
    if (times_y < 1) times_y = 1;
    while (times_x > 1 && screen_w * times_x > max_size) --times_x;
    while (times_y > 1 && screen_h * times_y > max_size) --times_y;
}

bool display_open(window_display& d, int scale, bool fullscreen, std::string& error) {
    int w = 0, h = 0;
    window_size(scale, d.square, w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d.window = SDL_CreateWindow("Zambrelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d.window) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(d.window, 320, d.square ? 200 : 240);
    set_window_icon(d.window);
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, 0);
    if (d.renderer)
        d.screen = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     screen_w, screen_h);
    if (!d.renderer || !d.screen) {
        error = SDL_GetError();
        display_close(d);
        return false;
    }
    SDL_SetTextureScaleMode(d.screen, SDL_ScaleModeNearest);
    SDL_RendererInfo info;
    // A GPU stretches for free; the software renderer's own stretch is slow.
    d.fit_here = SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_GetRendererInfo(d.renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        d.max_texture = info.max_texture_width < info.max_texture_height ? info.max_texture_width
                                                                         : info.max_texture_height;
    else
        d.max_texture = 8192;  // the software renderer names no limit
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(d.window, &mode) == 0 && mode.refresh_rate > 0)
        d.frame_ns = 1000000000LL / mode.refresh_rate;
    d.dirty = true;
    return true;
}

// Textures go before their renderer, and the renderer before its window. Null checks and cleared
// pointers let it run after a half-finished open, or twice.
void display_close(window_display& d) {
    if (d.fitted) SDL_DestroyTexture(d.fitted);
    d.fitted = nullptr;
    d.fitted_w = d.fitted_h = 0;
    if (d.prescaled) SDL_DestroyTexture(d.prescaled);
    if (d.screen) SDL_DestroyTexture(d.screen);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    d.prescaled = d.screen = nullptr;
    d.renderer = nullptr;
    d.window = nullptr;
    d.prescaled_w = d.prescaled_h = 0;
}

// A minimized or hidden window only postpones the drawing: the flag and the change count stay as
// they are, so the picture is still due when it comes back.
bool display_pending(const window_display& d, const machine::display& screen) {
    if (!d.window || !d.shown) return false;
    if (!d.dirty && screen.changes == d.shown_changes) return false;
    return !(SDL_GetWindowFlags(d.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

// Nanoseconds until the next frame may be shown, 0 before the first one. `wall_ns` must come from
// the same clock as the value given to display_serve.
int64_t display_frame_wait(const window_display& d, int64_t wall_ns) {
    if (d.presents == 0) return 0;
    int64_t wait = d.last_present_ns + d.frame_ns - wall_ns;
    return wait > 0 ? wait : 0;
}

void display_serve(window_display& d, const machine::display& screen, int64_t wall_ns, bool at_once) {
    if (!display_pending(d, screen)) return;
    if (!at_once && display_frame_wait(d, wall_ns) > 0) return;
    d.shown_changes = screen.changes;
    bool whole = d.dirty;  // exposed, resized, shown again: every pixel
    d.dirty = false;
    draw(d, screen, whole);
    stats_presented(screen.changes);
    d.last_present_ns = wall_ns;
    ++d.presents;
}

void display_toggle_fullscreen(window_display& d) {
    if (!d.window) return;
    bool full = SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(d.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    d.dirty = true;
}

void display_show(window_display& d, bool shown) {
    if (!d.window || d.shown == shown) return;
    d.shown = shown;
    if (shown)
        SDL_ShowWindow(d.window);
    else
        SDL_HideWindow(d.window);
    d.dirty = true;
}
