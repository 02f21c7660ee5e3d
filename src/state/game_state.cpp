// SPDX-License-Identifier: GPL-2.0-or-later
// The one play-state record and the long-lived buffers.
#include "state/game_state.h"

#include <cstring>

game_state_t game_state;

namespace {

// Static storage stands for the start-up allocation: the buffers exist for
// the whole run and are never freed.
uint8_t work_storage[work_buffer_size];
uint8_t data_storage[data_buffer_size];

}  // namespace

uint8_t* work_buffer = work_storage;
uint8_t* data_buffer = data_storage;
uint8_t answer_buffer[answer_buffer_size];
int data_buffer_fill = 0;

void reset_game_state() {
    game_state = game_state_t{};
    // No game data is loaded yet: every section is absent.
    game_state.sighting_table = -1;
    game_state.sighting_texts = -1;
    game_state.figure_section = -1;
    game_state.figure_text_index = -1;
    game_state.figure_texts = -1;
    game_state.place_grid = -1;
    work_buffer = work_storage;
    data_buffer = data_storage;
    std::memset(work_storage, 0, sizeof work_storage);
    std::memset(data_storage, 0, sizeof data_storage);
    std::memset(answer_buffer, 0, sizeof answer_buffer);
    data_buffer_fill = 0;
}
