// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry, the day loop and the orderly end.
#pragma once

// The game's own main: words are the game's words (the platform has taken
// its options). Never returns; every end goes through exit_program.
[[noreturn]] void game_main(int word_count);
int handle_input();
// Every piece of the program's state back to how it stands before the
// program runs: each file that keeps state resets its own. The machine is
// the platform's (services::power_on).
void reset_program();
[[noreturn]] void exit_program();
