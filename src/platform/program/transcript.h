// SPDX-License-Identifier: GPL-2.0-or-later
// The transcript: every line of the game's text window appended to a file,
// headed by the game clock ("--" before the day), for the player's notes.
#pragma once
#include <string>

// Opens path for appending and starts writing the window's lines there;
// an empty path writes none. False with error when the file cannot be written.
bool transcript_open(const std::string& path, std::string& error);

// Stops writing; false with error when a line could not be written.
bool transcript_close(std::string& error);
