// SPDX-License-Identifier: GPL-2.0-or-later
// The command keys of play: one table from key to command.
#include "frame/commands.h"

#include "data/pictures.h"
#include "data/puzzle.h"
#include "encounters/encounters.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/clock.h"
#include "world/movement.h"
#include "world/sightings.h"

namespace {

void gallery_command() { show_gallery(3, 0); }

void music_command() {
    // Stopping rewinds the score, so switching on again starts it afresh.
    if (music_enabled != 0)
        music_stop();
    else
        music_start();
}

// The row is printed counted upward from the bottom of the screen.
void coordinates_command() {
    console_print(texts->coordinates);
    console_print_number(game_state.player_x);
    console_print(" - ");
    console_print_number(199 - game_state.player_y);
    console_put('\n');
}

// Only the background register changes: the framebuffer, and with it the
// terrain, stays as it is.
void background_command() {
    game_state.background_colour = int16_t((game_state.background_colour + 1) % 16);
    set_background(game_state.background_colour);
}

void hidden_credit_command() {
    console_clear();
    console_print(puzzle->hidden_credit);
}

// Keys arrive with their letters upper-cased.
bool is_hidden_credit_key(uint16_t key) {
    for (char k : puzzle->hidden_credit_keys) {
        const uint16_t upper = k >= 'a' && k <= 'z' ? uint16_t(k - 32) : uint16_t(uint8_t(k));
        if (key == upper) return true;
    }
    return false;
}

struct command {
    uint16_t key;
    void (*run)();
};

const command command_table[] = {
    {27, look_command},        {'R', look_command},        {'F', search_command},     {'I', question_command},
    {'A', encounter_dispatch}, {'D', choose_travel_mode},  {'H', set_time_command},   {'P', gallery_command},
    {'M', music_command},      {'C', coordinates_command}, {'E', background_command},
};

}  // namespace

int command_key(uint16_t key) {
    flush_keys();
    for (const command& c : command_table) {
        if (c.key == key) {
            c.run();
            return input_go_on;
        }
    }
    if (key == '!') return input_quit;
    if (is_hidden_credit_key(key)) hidden_credit_command();
    return input_go_on;
}
