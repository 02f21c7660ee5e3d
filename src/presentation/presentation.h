// SPDX-License-Identifier: GPL-2.0-or-later
// Title and credits, prologue and the demonstration.
#pragma once
#include <cstdint>

extern int16_t demo_walk_selector;
void reset_demo_state();  // the first walk next

void show_credits();
void show_prologue();
// Loops until a key ends the demonstration, then returns at once: the
// caller ends the program.
void run_demo();
// Waits n tenths of a second; true when a key then ends the demonstration
// (any key but an unmapped extended one).
bool demo_pause(int n);
// One screen of the demonstration each; true when a key ended it.
bool demo_portraits(int first, int count);
bool demo_figures(int first, int count);
bool demo_clock(int n);
bool demo_walk();
