// SPDX-License-Identifier: GPL-2.0-or-later
// The cost table: what each service takes on the reference machine.
#include "platform/machine/machine.h"

namespace machine {
namespace {

constexpr int64_t us = 1000;

// Chosen for how the game feels, not measured cycle by cycle: the day loop
// polls without pause and blinks the player's pixel every 41st empty poll,
// so a poll's cost sets the blink (41 * 2.5 ms: about five toggles a second);
// the gallery moves 320 bytes and polls once per frame (about 8 ms a frame);
// a glyph through the BIOS in graphics mode is slow, as it was.
int64_t reference_cost(cost kind) {
    switch (kind) {
    case cost::key_poll:
        return 2500 * us;
    case cost::key_flush:
        return 50 * us;
    // A DOS call takes a few hundred microseconds; delays poll the clock
    // without pause, so this also sets how many calls a second of delay makes.
    case cost::clock_read:
        return 200 * us;
    case cost::file_call:
        return 2000 * us;
    // The game reads its files a byte per call: a read that cost as much as
    // an open would make loading the game data take many seconds.
    case cost::file_read:
        return 20 * us;
    case cost::file_byte:
        return 2 * us;
    case cost::video_byte:
        return 35 * us / 2;  // 17.5 us
    case cost::glyph_write:
        return 750 * us;
    case cost::cursor_call:
        return 50 * us;
    case cost::scroll_cell:
        return 60 * us;
    case cost::mode_set:
        return 5000 * us;
    // The speaker effects' half-period step already counts its IN and OUT
    // (busy_loop.cpp); charging them again would detune every tone.
    case cost::port_io:
        return 0;
    case cost::vector_call:
        return 50 * us;
    }
    return 0;
}

}  // namespace

int64_t cost_ns(cost kind) { return scaled_ns(reference_cost(kind)); }

}  // namespace machine
