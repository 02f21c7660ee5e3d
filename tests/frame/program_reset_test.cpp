// SPDX-License-Identifier: GPL-2.0-or-later
// reset_program puts every piece of the program's state back as it stands
// before the program runs, whatever a run left behind.
#include <gtest/gtest.h>

#include <functional>

#include "data/files.h"
#include "data/pictures.h"
#include "frame/program.h"
#include "platform/services/power_on.h"
#include "presentation/presentation.h"
#include "screen/console.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/fixed_points.h"
#include "world/movement.h"

namespace {

// Checks that reset_program undoes what a run did to the program's global variables. Each table
// row pairs a function that disturbs one group of globals with a predicate for their starting
// values. The fixture powers on the services and resets the program; the test then wants the
// predicate true, false after the disturbance, and true again after a second reset.
struct state_case {
    const char* name;
    std::function<void()> disturb;   // what a run may leave behind
    std::function<bool()> at_start;  // the state as before the program runs
};

void PrintTo(const state_case& c, std::ostream* os) { *os << c.name; }

const state_case state_cases[] = {
    {"play_state",
     [] {
         game_state.player_x = 99;
         // The start value is -1, not 0, so a reset that merely filled the state with zeros would
         // not pass.
         game_state.sighting_table = 40;
         data_buffer_fill = 12;
         answer_buffer[0] = 'A';
     },
     [] {
         return game_state.player_x == 0 && game_state.sighting_table == -1 && data_buffer_fill == 0 &&
                answer_buffer[0] == 0;
     }},
    {"edition", [] { texts = &english_texts; }, [] { return texts == &french_texts; }},
    {"console_window", [] { console_set_window(2, 3, 20, 10, 3); },
     [] { return text_window.left == 0 && text_window.right == 0 && text_window.colour == 0; }},
    {"numbered_names",
     [] {  // as the last loads of portrait 7 and testimony 42 leave them
         // Index 11 is the last character of the extension, so dessind7.000 becomes dessind7.007;
         // indexes 4 and 5 below turn tem000.txt into tem042.txt.
         portrait_name[11] = '7';
         testimony_name[4] = '4';
         testimony_name[5] = '2';
     },
     [] {
         return std::string(portrait_name) == "dessind7.000" && std::string(testimony_name) == "tem000.txt";
     }},
    {"gallery", [] { gallery_count = 1; }, [] { return gallery_count == 0; }},
    {"music_player",
     [] {
         music_install();
         music_start();
         score_buffer[0] = 0x12;
         score_length = 30;
         score_position = 4;
         tempo = 9;
         // Zero is the disturbed value here, because the countdown starts at 1.
         note_countdown = 0;
     },
     [] {
         return music_enabled == 0 && score_buffer[0] == 0 && score_length == 0 && score_position == 0 &&
                tempo == 0 && note_countdown == 1;
     }},
    {"clock_hands", [] { set_clock(3, 20); },
     [] { return hand_positions[0] == 55 && hand_positions[1] == 0; }},
    {"cursor_and_blink",
     [] {
         blink_counter = 3;
         blink_state = 1;
         cursor_save_area[7] = 0xAA;
     },
     [] { return blink_counter == 0 && blink_state == 0 && cursor_save_area[7] == 0; }},
    {"landing_stages",
     [] {
         // Rewrites landing_stage in place, so the reset has to bring the stored coordinates back;
         // otherwise a second start would convert values already converted.
         convert_landing_stages();
         spot_stage = 2;
     },
     [] {
         return landing_stage[0].land_x == fixed_points::stored_stages[0].land_x &&
                landing_stage[3].water_y == fixed_points::stored_stages[3].water_y && spot_stage == -1;
     }},
    {"demonstration_walk", [] { demo_walk_selector = 2; }, [] { return demo_walk_selector == 0; }},
};

struct frame_reset_program : ::testing::TestWithParam<state_case> {
    void SetUp() override {
        services::power_on();
        reset_program();
    }
};

TEST_P(frame_reset_program, puts_the_state_back_as_before_the_run) {
    const state_case& c = GetParam();
    ASSERT_TRUE(c.at_start()) << "not at its start before the case";
    c.disturb();
    // One changed field is enough to pass here, while the check after the reset needs all of the
    // row's fields back. A field added to at_start therefore needs its own change in disturb, or
    // it proves little.
    ASSERT_FALSE(c.at_start()) << "the case disturbs nothing";
    reset_program();
    EXPECT_TRUE(c.at_start());
}

INSTANTIATE_TEST_SUITE_P(cases, frame_reset_program, ::testing::ValuesIn(state_cases),
                         [](const ::testing::TestParamInfo<state_case>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
