// The temporary start-up: graphics mode, then keys are polled until "!".
// It stands in for the game's real start-up and day loop until they land.
#include "frame/program.h"
#include "platform/dos.h"
#include "platform/video_bios.h"

void game_main(int /*word_count*/) {
    video_bios::set_mode(4);
    video_bios::set_background(0);
    video_bios::set_palette(0);
    for (;;)
        if (handle_input() == '!') exit_program();
}

// One poll of the keyboard: the character read, or -1 when none was pending.
int handle_input() { return dos::direct_console_input(); }

void exit_program() {
    video_bios::set_mode(2);
    dos::exit_process(0);
}
