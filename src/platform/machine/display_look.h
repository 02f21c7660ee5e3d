// SPDX-License-Identifier: GPL-2.0-or-later
// How the window shows the CGA's colours: the colour monitor or a
// monochrome one of the period, and the CGA's own colours or a set that
// stays distinct for every eye. Only what is shown changes, never memory.
#pragma once
#include <cstdint>
#include <string>

#include "platform/machine/machine.h"

namespace display_look {

enum class monitor { colour, green, amber, white };
enum class colours { cga, contrast };

struct look {
    monitor shown_on = monitor::colour;
    colours set = colours::cga;
};

// "colour", "green", "amber", "white"; "cga", "contrast". False for any other word.
bool monitor_named(const std::string& name, monitor& m);
bool colours_named(const std::string& name, colours& c);

// The colour of pixel value 0-3 under the look: the background register
// for 0 (key E goes on working), the palette for 1-3; with `contrast`,
// palette 0's green, red and brown become white, orange and blue; on a
// monochrome monitor, each colour's brightness in the phosphor's shade.
uint32_t shown_colour(const machine::display& d, const look& l, int value);

// Row y (0 to 199) under the look: 320 pixels as 0xRRGGBB.
void row_pixels(const machine::display& d, const look& l, int y, uint32_t* pixels);

// The plain look: the CGA's colours on a colour monitor, as snapshots show them.
inline bool plain(const look& l) { return l.shown_on == monitor::colour && l.set == colours::cga; }

}  // namespace display_look
