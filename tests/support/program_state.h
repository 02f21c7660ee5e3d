// The program's own state put back as it stands before it runs, and the play
// screen of a day laid out without the start-up; shared by tests and fuzz targets.
#pragma once
#include <cstring>

#include "data/game_data.h"
#include "data/pictures.h"
#include "presentation/presentation.h"
#include "screen/console.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/movement.h"

namespace test_program {

// The landing stages as the program stores them, before any conversion:
// taken on the first call.
inline const landing_stage_t* stored_landing_stages() {
    static landing_stage_t stored[5];
    static bool taken = false;
    if (!taken) {
        std::memcpy(stored, landing_stage, sizeof stored);
        taken = true;
    }
    return stored;
}

// The music player as it stands at power-on: stopped, no score.
inline void reset_music() {
    music_enabled = 0;
    score_position = 0;
    score_length = 0;
    note_countdown = 1;
    note_length = 0;
    tempo = 0;
    octave_base = 0;
}

// Every piece of the program's state back to how it stands before it runs.
inline void reset_program() {
    reset_game_state();
    reset_console();
    std::memcpy(landing_stage, stored_landing_stages(), sizeof landing_stage);
    hand_positions[0] = 55;
    hand_positions[1] = 0;
    blink_counter = 0;
    blink_state = 0;
    gallery_count = 0;
    spot_stage = -1;
    demo_walk_selector = 0;
    reset_music();
}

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
