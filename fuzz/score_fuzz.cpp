// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: a score file loaded and played for a few thousand ticks,
// switched off and on along the way, and decompiled back to notation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/machine/machine.h"
#include "platform/services/dos.h"
#include "sound/music.h"
#include "toolchain_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decompiler's notation must compile back to the same events.
    fuzz::toolchain_read(fuzz::data_file::score, data, size);

    fuzz::reset_program(1.0);
    fuzz::put_file("tavro.cmp", data, size);
    fuzz::play(
        [] {
            music_install();
            dos::change_directory("roziz");
            load_score("tavro.cmp");
            music_start();
            const int64_t tick = machine::tick_time_ns(1);
            for (int i = 0; i < 4000; ++i) {
                machine::spend(tick);
                if (i % 997 == 996) music_stop();
                if (i % 997 == 0 || i % 331 == 0) music_start();
            }
            music_remove();
        },
        400, {});
    return 0;
}
