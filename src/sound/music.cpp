// SPDX-License-Identifier: GPL-2.0-or-later
// The music player: score events played on timer channel 2 from the tick.
#include "sound/music.h"

#include <cstring>

#include "platform/services/dos.h"
#include "platform/services/timer_tick.h"
#include "sound/effects.h"

namespace {

uint8_t score_storage[score_capacity];
timer_tick::handler saved_vector = nullptr;

// Decrements of note_countdown one tick may spend.
constexpr int tick_allowance = 40;
constexpr int header_bytes = 5;
constexpr uint8_t end_code = 0xFF;

}  // namespace

int16_t music_enabled = 0;
uint8_t* score_buffer = score_storage;
uint16_t score_position = 0;
uint16_t score_length = 0;
uint16_t note_countdown = 1;
uint8_t note_length = 0;
uint8_t tempo = 0;
uint16_t octave_base = 0;

// One bit per octave picks it; the codes with several bits fall to the lowest.
const uint16_t octave_table[9] = {0, 48, 36, 0, 24, 0, 0, 0, 12};

// Channel 2 divisors from C2 to B6, twelve semitones an octave.
const uint16_t divisor_table[60] = {
    18268, 17240, 16270, 15355, 14491, 13675, 12906, 12179, 11494, 10847, 10237, 9661, 9134, 8620, 8135,
    7677,  7245,  6838,  6453,  6090,  5747,  5424,  5118,  4830,  4567,  4310,  4068, 3839, 3623, 3419,
    3226,  3045,  2873,  2712,  2559,  2415,  2284,  2155,  2034,  1919,  1811,  1709, 1613, 1522, 1437,
    1356,  1280,  1208,  1142,  1078,  1017,  960,   906,   855,   807,   761,   718,  678,  640,  604,
};

void reset_music_state() {
    std::memset(score_storage, 0, sizeof score_storage);
    saved_vector = nullptr;
    music_enabled = 0;
    score_buffer = score_storage;
    score_position = 0;
    score_length = 0;
    note_countdown = 1;
    note_length = 0;
    tempo = 0;
    octave_base = 0;
}

void music_install() {
    score_buffer = score_storage;
    music_enabled = 0;
    note_countdown = 1;
    saved_vector = timer_tick::get_vector();
    timer_tick::set_vector(music_tick);
}

void load_score(const char* name) {
    score_length = 0;  // a missing score plays as an empty one
    int handle = dos::open_read_only(name);
    if (handle < 0) return;
    dos::read(handle, score_buffer, header_bytes);
    int got = dos::read(handle, score_buffer, score_capacity);
    if (got > 0) score_length = static_cast<uint16_t>(got > score_capacity ? score_capacity : got);
    dos::close(handle);
}

void music_start() { music_enabled = 1; }

void music_stop() {
    music_enabled = 0;
    tone_off();
    note_countdown = 1;
    score_position = 0;
}

void music_remove() {
    music_stop();
    timer_tick::set_vector(saved_vector);
}

void music_tick() {
    if (music_enabled != 1) return;
    int allowance = tick_allowance;
    for (;;) {
        if (--note_countdown != 0) {
            if (--allowance == 0) return;
            continue;
        }
        tone_off();  // silence before every event
        // The end of the loaded bytes ends the score as its end code would.
        uint8_t event = score_position < score_length ? score_buffer[score_position++] : end_code;
        if (event < 0x80) {
            note_length = event & 0x7F;
        } else if (event < 0xA0) {
            unsigned code = event & 0x1F;
            if (code < 9) octave_base = octave_table[code];  // others have no octave
        } else if (event < 0xC0) {
            tempo = event & 0x1F;
        } else if (event < 0xE0) {
            unsigned n = event & 0x0F;  // bit 4 plays no part
            unsigned index = octave_base + n - 1;
            // A note above the table's top keeps its time but sounds nothing.
            if (n != 0 && index < 60) tone_on(divisor_table[index]);
            note_countdown = static_cast<uint16_t>(note_length * tempo + tick_allowance);
            return;
        } else if (event != end_code) {
            note_countdown = 1;  // a wait: one silent tick
            return;
        } else {
            music_stop();
            return;
        }
        note_countdown = 1;  // length, octave, tempo: the next event now
        allowance = tick_allowance;
    }
}
