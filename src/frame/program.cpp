// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry: start-up, the timed waits, the day loop, one input's
// dispatch, the end of a day and the orderly exit.
#include "frame/program.h"

#include <cstring>

#include "data/files.h"
#include "data/game_data.h"
#include "data/pictures.h"
#include "data/puzzle.h"
#include "frame/commands.h"
#include "platform/services/dos.h"
#include "presentation/presentation.h"
#include "questionnaire/questionnaire.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/movement.h"
#include "world/sightings.h"

namespace {

constexpr int standard_error = 2;

void write_error(const char* text) {
    dos::write(standard_error, reinterpret_cast<const uint8_t*>(text), int(std::strlen(text)));
}

// Before the graphics screen exists the console window is a single cell, so
// the disk message there would leave the player waiting for the space bar
// before a blank screen: without its game data the program refuses to start.
// The file is looked for without entering roziz, which is the first load's
// to enter (once: a roziz inside roziz is not its data directory).
void require_game_data() {
    int handle = dos::check_file("roziz\\data.bin");
    const bool has_roziz = handle != -dos::path_not_found;
    if (!has_roziz) handle = dos::check_file("data.bin");
    if (handle >= 0) return;
    char directory[512];
    const bool named = dos::get_current_directory(directory, sizeof directory);
    write_error("zambrelo: cannot start: the game data file data.bin ");
    write_error(handle == -dos::access_denied ? "cannot be read (it is not a regular readable file) in "
                                              : "is not in ");
    if (named) {
        write_error(directory);
        write_error(has_roziz ? "/roziz (the data directory roziz)\n"
                              : " (which has no data directory roziz)\n");
    } else {
        write_error(has_roziz ? "the data directory roziz of the start directory (whose path is longer than "
                                "511 characters)\n"
                              : "the start directory (whose path is longer than 511 characters), which has "
                                "no data directory roziz\n");
    }
    dos::exit_process(1);
}

// The screen stays for at most n + 1 seconds; any key that means something
// ends it one second after it was read.
void timed_wait(int n) {
    for (;;) {
        uint16_t key = 0;
        const int code = read_input_code(key);
        delay_tenths(10);
        if (code != code_nothing || n == 0) return;
        --n;
    }
}

void start_day() {
    set_day_start_clock();
    reset_day();
    game_state.current_portrait = -1;
    look_command();
    flush_keys();
    music_start();
}

void end_of_day() {
    console_clear();
    restore_cursor(game_state.player_x, game_state.player_y);
    console_print(texts->day_over);
    delay_tenths(30);
    if (game_state.travel_mode != by_boat) return;

    for (const char* text : texts->way_home) console_print(text);
    uint16_t key = 0;
    while (poll_key(key) != ordinary_key) {}
    if (key != uint16_t(texts->yes_key) && key != uint16_t(texts->yes_key + 32)) return;
    questionnaire();
    // The questionnaire leaves the window over the whole screen.
    console_clear();
    draw_screen_layout();
    draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
}

[[noreturn]] void day_loop() {
    for (;;) {
        start_day();
        int result;
        while ((result = handle_input()) == input_go_on) {}
        if (result == input_quit) exit_program();
        end_of_day();
    }
}

}  // namespace

void game_main(int word_count) {
    // Every run starts from the program's known state, a second run in the
    // same process too (the tests and the fuzz targets run it many times).
    // The long-lived buffers are static storage: nothing is allocated here
    // that could fail.
    reset_program();
    build_cursors();
    choose_edition();
    choose_island_constants();
    require_game_data();
    load_game_data();
    music_install();
    dos::change_directory("roziz");
    load_score("tavro.cmp");

    if (word_count > 0) {
        enter_graphics_mode();
        show_credits();
        delay_tenths(40);
        run_demo();
        exit_program();
    }
    enter_graphics_mode();
    show_credits();
    timed_wait(10);
    enter_graphics_mode();
    show_prologue();
    timed_wait(15);

    convert_landing_stages();
    enter_graphics_mode();
    draw_screen_layout();
    draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
    day_loop();
}

void reset_program() {
    reset_game_state();
    reset_edition();
    reset_console();
    reset_files_state();
    reset_pictures_state();
    reset_music_state();
    reset_clock_state();
    reset_cursor_state();
    reset_movement_state();
    reset_sightings_state();
    reset_demo_state();
}

int handle_input() {
    uint16_t key = 0;
    const int code = read_input_code(key);
    if (code <= code_north_west) return move_player(code);
    if (code == code_act) {
        choose_travel_mode();
        return input_go_on;
    }
    if (code == code_nothing) {
        idle_blink();
        idle_until_blink();
        return input_go_on;
    }
    return command_key(key);
}

void exit_program() {
    music_remove();
    enter_text_mode();
    dos::exit_process(0);
}
