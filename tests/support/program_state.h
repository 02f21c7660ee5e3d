// SPDX-License-Identifier: GPL-2.0-or-later
// The play screen of a day laid out without the start-up; shared by tests
// and fuzz targets (the program's own state is put back by reset_program).
#pragma once
#include "data/game_data.h"
#include "data/pictures.h"
#include "frame/program.h"
#include "presentation/presentation.h"
#include "screen/console.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/movement.h"

namespace test_program {

// The play screen of a day at 11:00 as the day loop leaves it (data.bin
// already loaded by the caller, or not).
inline void lay_out_play_screen() {
    music_install();
    load_score("tavro.cmp");
    convert_landing_stages();
    enter_graphics_mode();
    draw_screen_layout();
    set_clock(11, 0);
    reset_day();
    game_state.current_portrait = -1;
}

}  // namespace test_program
