// SPDX-License-Identifier: GPL-2.0-or-later
// The monitor looks and the contrast colours.
#include "platform/machine/display_look.h"

#include <cmath>

#include "platform/machine/display_rgb.h"

namespace display_look {
namespace {

// Palette 0's green, red and brown for every eye: white, orange and blue
// (Okabe and Ito's blue and orange, told apart with any common colour-vision
// deficiency) stay distinct from each other and from black in greyscale too.
// The land and the texts are white, the sea blue, the houses orange.
constexpr uint32_t contrast_colours[3] = {0xFFFFFF, 0xE69F00, 0x0072B2};

// The phosphors: P1 green, P3 amber, P4 white.
constexpr uint32_t phosphors[3] = {0x41FF00, 0xFFB000, 0xE8ECFF};

// The brightness of a CGA colour on a monochrome monitor fed by the
// composite output: the luma of its R, G, B bits at two thirds each, the
// intensity bit adding the last third. The composite output has no circuit
// that makes brown of dark yellow (that is the colour monitor's), so
// colour 6 is as bright as dark yellow.
double cga_brightness(int index) {
    const double r = index & 4 ? 2.0 / 3 : 0, g = index & 2 ? 2.0 / 3 : 0, b = index & 1 ? 2.0 / 3 : 0;
    const double bright = index & 8 ? 1.0 / 3 : 0;
    return 0.299 * (r + bright) + 0.587 * (g + bright) + 0.114 * (b + bright);
}

double rgb_brightness(uint32_t rgb) {
    return (0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF)) / 255.0;
}

uint32_t phosphor_shade(monitor m, double brightness) {
    // A monitor's brightness as players set it: the dim levels lifted so that
    // the CGA's few levels spread over the phosphor's range; black glows faintly.
    const double level = 0.03 + 0.97 * std::pow(brightness, 0.6);
    const uint32_t p = phosphors[static_cast<int>(m) - 1];
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8)
        out |= static_cast<uint32_t>(std::lround((p >> shift & 0xFF) * level)) << shift;
    return out;
}

}  // namespace

bool monitor_named(const std::string& name, monitor& m) {
    static const char* const names[] = {"colour", "green", "amber", "white"};
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) {
            m = static_cast<monitor>(i);
            return true;
        }
    return false;
}

bool colours_named(const std::string& name, colours& c) {
    if (name == "cga")
        c = colours::cga;
    else if (name == "contrast")
        c = colours::contrast;
    else
        return false;
    return true;
}

uint32_t shown_colour(const machine::display& d, const look& l, int value) {
    const int v = value & 3;
    const bool replaced = l.set == colours::contrast && v > 0 && (d.palette & 1) == 0;
    if (l.shown_on == monitor::colour)
        return replaced ? contrast_colours[v - 1] : display_rgb::shown_colour(d, v);
    const double brightness =
        replaced ? rgb_brightness(contrast_colours[v - 1]) : cga_brightness(display_rgb::colour_index(d, v));
    return phosphor_shade(l.shown_on, brightness);
}

void row_pixels(const machine::display& d, const look& l, int y, uint32_t* pixels) {
    if (plain(l)) return display_rgb::row_pixels(d, y, pixels);
    uint32_t shown[4];
    for (int v = 0; v < 4; ++v) shown[v] = shown_colour(d, l, v);
    display_rgb::row_pixels_in(d, y, shown, pixels);
}

}  // namespace display_look
