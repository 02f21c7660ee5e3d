// SPDX-License-Identifier: GPL-2.0-or-later
// The sharp-bilinear fit: nearest enlargement and linear fit as one table-driven pass.
#include "platform/window/sharp_fit.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int screen_w = 320, screen_h = 200;

// Where output coordinate i samples along one axis: between source pixels
// first and second, `weight` 256ths of the way to second.
struct tap {
    int first, second, weight;
};

// One axis's taps, with the sizes they were made for.
struct tap_table {
    int source = -1, times = -1, out = -1;
    std::vector<tap> taps;
};

// Output pixel i has its centre at (i + 0.5) * enlarged / out - 0.5 in the
// enlarged screen; the two enlarged pixels around it belong to source
// pixels p / times. Most of them fall inside one source pixel: weight 0.
// The table is made again only when its sizes change: a window presents
// with the same ones each time.
void make_taps(int source, int times, int out, tap_table& table) {
    if (table.source == source && table.times == times && table.out == out) return;
    table.source = source;
    table.times = times;
    table.out = out;
    std::vector<tap>& taps = table.taps;
    taps.resize(static_cast<size_t>(out));
    int64_t enlarged = static_cast<int64_t>(source) * times;
    int64_t denominator = 2 * static_cast<int64_t>(out);
    for (int i = 0; i < out; ++i) {
        int64_t numerator = (2 * static_cast<int64_t>(i) + 1) * enlarged - out;
        if (numerator < 0) numerator = 0;
        int64_t p0 = numerator / denominator;
        int64_t rest = numerator % denominator;
        if (p0 >= enlarged - 1) {
            p0 = enlarged - 1;
            rest = 0;
        }
        int weight = static_cast<int>((rest * 256 + denominator / 2) / denominator);
        int first = static_cast<int>(p0 / times), second = static_cast<int>((p0 + 1) / times);
        if (second >= source) second = source - 1;
        if (weight == 256) {
            first = second;
            weight = 0;
        }
        if (first == second) weight = 0;
        taps[static_cast<size_t>(i)] = {first, second, weight};
    }
}

// a + (b - a) * weight / 256 on each of the three 8-bit channels at once.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
    uint32_t keep = 256 - weight;
    uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

// One source row fitted across: w pixels.
void fit_row(const uint32_t* row, const std::vector<tap>& across, uint32_t* out) {
    for (size_t x = 0; x < across.size(); ++x) {
        const tap& t = across[x];
        out[x] = t.weight == 0 ? row[t.first]
                               : blend(row[t.first], row[t.second], static_cast<uint32_t>(t.weight));
    }
}

}  // namespace

void sharp_fit(const uint32_t* screen, int times_x, int times_y, int w, int h, uint32_t* out, int pitch) {
    sharp_fit_rows(screen, times_x, times_y, w, h, 0, h, out, pitch);
}

void sharp_fit_band(int times_y, int h, int first, int last, int& top, int& bottom) {
    top = bottom = 0;
    if (h < 1 || times_y < 1 || first > last || last < 0 || first >= screen_h) return;
    static tap_table down;
    make_taps(screen_h, times_y, h, down);
    top = h;
    for (int y = 0; y < h; ++y) {
        const tap& t = down.taps[static_cast<size_t>(y)];
        bool shows =
            (t.first >= first && t.first <= last) || (t.weight != 0 && t.second >= first && t.second <= last);
        if (!shows) continue;
        if (y < top) top = y;
        bottom = y + 1;
    }
    if (top > bottom) top = bottom = 0;
}

void sharp_fit_rows(const uint32_t* screen, int times_x, int times_y, int w, int h, int top, int bottom,
                    uint32_t* out, int pitch) {
    if (w < 1 || h < 1 || times_x < 1 || times_y < 1 || pitch < w) return;
    if (top < 0) top = 0;
    if (bottom > h) bottom = h;
    if (top >= bottom) return;
    // Kept between frames: they are rebuilt only in size, never freed.
    static tap_table across, down;
    static std::vector<uint32_t> upper, lower;  // fitted source rows
    make_taps(screen_w, times_x, w, across);
    make_taps(screen_h, times_y, h, down);
    upper.resize(static_cast<size_t>(w));
    lower.resize(static_cast<size_t>(w));
    int upper_row = -1, lower_row = -1;
    const tap* last = nullptr;
    for (int y = top; y < bottom; ++y) {
        const tap& t = down.taps[static_cast<size_t>(y)];
        uint32_t* line = out + static_cast<size_t>(y - top) * static_cast<size_t>(pitch);
        if (last && last->first == t.first && last->second == t.second && last->weight == t.weight) {
            std::memcpy(line, line - pitch, static_cast<size_t>(w) * sizeof(uint32_t));
            continue;
        }
        last = &t;
        // Rows come in order: the lower row of one output row is often the
        // upper row of the next.
        if (upper_row != t.first) {
            if (lower_row == t.first) {
                upper.swap(lower);
                std::swap(upper_row, lower_row);
            } else {
                fit_row(screen + t.first * screen_w, across.taps, upper.data());
                upper_row = t.first;
            }
        }
        if (t.weight == 0) {
            std::memcpy(line, upper.data(), static_cast<size_t>(w) * sizeof(uint32_t));
            continue;
        }
        if (lower_row != t.second) {
            fit_row(screen + t.second * screen_w, across.taps, lower.data());
            lower_row = t.second;
        }
        uint32_t weight = static_cast<uint32_t>(t.weight);
        for (int x = 0; x < w; ++x)
            line[x] = blend(upper[static_cast<size_t>(x)], lower[static_cast<size_t>(x)], weight);
    }
}
