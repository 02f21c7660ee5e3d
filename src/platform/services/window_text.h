// SPDX-License-Identifier: GPL-2.0-or-later
// What the program tells the platform about its text window and its clock,
// so that the platform can keep the texts written there as lines (the
// transcript, reading aloud). The original machine had no such service:
// these calls cost no time and change nothing the program sees.
#pragma once

namespace window_text {

// The console's window, in character cells (edges included), from now on.
void set_window(int left, int top, int right, int bottom);

// The game reads a typed line from now on (true), or no longer (false).
void line_input(bool reading);

// How to read the game clock: minutes since midnight of the time it shows.
// Until a reader is given, texts are from before the day.
void set_clock_reader(int (*minutes)());

}  // namespace window_text
