// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshots of the screen: NAME.png as shown, NAME.bin the memory, NAME.txt the read-back.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/display_look.h"
#include "platform/machine/machine.h"

// Writes the three files into dir; false with a message naming the file
// that could not be written.
bool write_snapshot(const machine::display& d, const std::string& dir, const std::string& name,
                    std::string& error);

// What a PNG of the screen may carry besides its pixels.
struct png_notes {
    bool four_by_three = false;  // a pHYs chunk: pixels 5 wide by 6 high, the 320x200 of a 4:3 screen
    // tEXt chunks: keyword, Latin-1 text. The keywords are PNG's own
    // ("Software", "Comment"), literals kept whole in the program rather than
    // strings the compiler may build from pieces.
    std::vector<std::pair<const char*, std::string>> texts;
    display_look::look look;  // the colours: the CGA's unless the window's look is asked for
    // A picture of its own instead of the screen's 320x200 pixels (0xRRGGBB,
    // row 0 first): the window's, at the size it is shown.
    const uint32_t* picture = nullptr;
    int picture_w = 0, picture_h = 0;
};

// The screen as a PNG with those notes, written to fd (which it closes),
// named path in messages; false with "PATH: cannot be written (REASON)".
bool write_screen_png_to(const machine::display& d, int fd, const std::string& path, const png_notes& notes,
                         std::string& error);
