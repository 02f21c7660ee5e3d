// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: a place portrait loaded and drawn as a look and as the
// presentation draw it, and decompiled.
#include <cstddef>
#include <cstdint>

#include "data/files.h"
#include "data/game_data.h"
#include "data/pictures.h"
#include "fuzz_support.h"
#include "presentation/presentation.h"
#include "state/game_state.h"
#include "toolchain_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::toolchain_read(fuzz::data_file::portrait, data, size);

    fuzz::reset_program();
    fuzz::put_file("dessind7.005", data, size);
    fuzz::play(
        [] {
            load_game_data();
            fuzz::lay_out_play_screen();
            const int n = load_portrait_file(5, work_buffer);
            if (n > 0) draw_portrait(work_buffer, n);
            demo_portraits(5, 1);
        },
        60, {{false, ' '}});
    fuzz::restore_file("dessind7.005");
    return 0;
}
