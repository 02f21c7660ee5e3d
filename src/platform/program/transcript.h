// SPDX-License-Identifier: GPL-2.0-or-later
// The transcript: every line of the game's text window appended to a file,
// headed by the game clock ("--" before the day), for the player's notes.
#pragma once
#include <string>

// Opens path for appending and starts writing the window's lines there;
// an empty path writes none. False with error when the file cannot be
// written, a pipe with no reader included (the open never waits for one).
// A line that cannot be written later stops the transcript with one line
// on standard error, and the game goes on.
bool transcript_open(const std::string& path, std::string& error);

// Stops writing; false when a line could not be written, with error the
// message still to give ("" when the stop was already said).
bool transcript_close(std::string& error);
