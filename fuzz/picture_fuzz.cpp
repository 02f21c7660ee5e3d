// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: one picture of the play screen (FUZZ_PICTURE: carte.pix or
// titre.pix) laid out, walked on and decompiled.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/game_data.h"
#include "data/pictures.h"
#include "fuzz_support.h"
#include "state/game_state.h"
#include "toolchain_readers.h"
#include "world/cursor.h"
#include "world/movement.h"

#ifndef FUZZ_PICTURE
#error "FUZZ_PICTURE names the picture file"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::toolchain_read(
        std::strcmp(FUZZ_PICTURE, "carte.pix") == 0 ? fuzz::data_file::carte_pix : fuzz::data_file::titre_pix,
        data, size);

    fuzz::reset_program();
    fuzz::put_file(FUZZ_PICTURE, data, size);
    // The map's colours are the terrain: walk a little in every direction
    // and in every travel mode, and lay the screen out a second time over
    // the first, as after the questionnaire.
    fuzz::play(
        [] {
            load_game_data();
            fuzz::lay_out_play_screen();
            draw_cursor(game_state.player_x, game_state.player_y, game_state.travel_mode, 0);
            for (int mode = 0; mode < 4; ++mode) {
                game_state.travel_mode = int16_t(mode);
                for (int direction = 0; direction < 8; ++direction)
                    for (int step = 0; step < 3; ++step) move_player(direction);
            }
            update_zoom(game_state.player_x, game_state.player_y);
            draw_screen_layout();
        },
        120, {{false, ' '}});
    return 0;
}
