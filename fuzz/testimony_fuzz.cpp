// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: a testimony file typed out with pauses and resumes, and
// decompiled.
#include <cstddef>
#include <cstdint>

#include "data/game_data.h"
#include "fuzz_support.h"
#include "state/game_state.h"
#include "toolchain_readers.h"
#include "world/sightings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::toolchain_read(fuzz::data_file::testimony, data, size);

    // Space pauses and resumes; other keys are taken and ignored.
    static const std::vector<fuzz::key> keys = {
        {false, ' '}, {false, 'q'}, {false, ' '}, {true, keys::up}, {false, keys::enter},
        {false, 13},  {false, '!'}, {false, ' '}, {false, ' '},     {false, 27},
    };
    fuzz::reset_program();
    fuzz::put_file("tem007.txt", data, size);
    fuzz::play(
        [] {
            load_game_data();
            fuzz::lay_out_play_screen();
            show_testimony(7);
            show_testimony(7);  // from memory this time
        },
        90, keys, 0.3);
    fuzz::restore_file("tem007.txt");
    return 0;
}
