// The program's entry, the day loop and the orderly end.
#pragma once

// The game's own main: words are the game's words (the platform has taken
// its options). Never returns; every end goes through exit_program.
[[noreturn]] void game_main(int word_count);
int handle_input();
[[noreturn]] void exit_program();
