// Snapshots of the screen: NAME.png as shown, NAME.bin the memory, NAME.txt the read-back.
#pragma once
#include <string>

#include "platform/machine/machine.h"

// Writes the three files into dir; false with a message naming the file
// that could not be written.
bool write_snapshot(const machine::display& d, const std::string& dir, const std::string& name,
                    std::string& error);

// The screen as a 320x200 RGB PNG; false when the file cannot be written.
bool write_screen_png(const machine::display& d, const std::string& path);
