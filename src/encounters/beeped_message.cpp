// SPDX-License-Identifier: GPL-2.0-or-later
// The beeped message: the screen put aside, the digits beeped in pairs of
// groups, the screen and the game data put back.
#include "encounters/encounters.h"

#include "data/game_data.h"
#include "data/puzzle.h"
#include "platform/services/video_memory.h"
#include "screen/console.h"
#include "screen/framebuffer.h"
#include "screen/keyboard.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "state/game_state.h"

namespace {

constexpr int screen_bytes = video_memory::size;

}  // namespace

void beeped_message() {
    // The beeps must be heard alone; the music stays off afterwards.
    if (music_enabled != 0) music_stop();
    game_state.current_testimony = -1;
    game_state.current_portrait = -1;

    // The game data's buffer is the only one big enough for the screen.
    static_assert(data_buffer_size >= screen_bytes, "the screen must fit the data buffer");
    for (int i = 0; i < screen_bytes; ++i) data_buffer[i] = screen_read_byte(i);
    clear_screen_memory();

    const char* digits = puzzle->beep_digits;
    for (int i = 0; digits[i] != 0; ++i) {
        const int beeps = digits[i] & 0x0F;
        for (int b = 0; b < beeps; ++b) {
            square_tone(600, 40);
            delay_tenths(3);
        }
        delay_tenths(i % 2 == 0 ? 5 : 9);
    }

    for (int i = 0; i < screen_bytes; ++i) screen_write_byte(i, data_buffer[i]);
    load_game_data();
}
