// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: data.bin as the game reads it (load, look, search, question,
// act at its own places and times and at fixed points, every figure, the
// gallery) and as the content decompiler reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/loaded_data.h"
#include "data/pictures.h"
#include "data/puzzle.h"
#include "encounters/encounters.h"
#include "fuzz_support.h"
#include "state/game_state.h"
#include "toolchain_readers.h"
#include "world/sightings.h"

namespace {

constexpr int max_places = 12;

// Every kind of key an encounter, a testimony or the disk message waits
// for: the island's answers, the safe dial's turns, Space and Enter.
std::vector<fuzz::key> answer_keys() {
    std::vector<fuzz::key> keys;
    auto type = [&](const char* text) {
        for (const char* p = text; *p; ++p) keys.push_back({false, uint8_t(*p)});
        keys.push_back({false, 13});
    };
    type(puzzle->name_word);
    type(puzzle->scanner_code);
    type(puzzle->parchment_word);
    type(puzzle->action_word);
    type(puzzle->phone_answer);
    for (int turn = 0; turn < 3; ++turn)
        for (int i = 0; i < puzzle->safe_counts[turn]; ++i)
            keys.push_back({true, uint8_t(turn == 1 ? 77 : 75)});
    keys.push_back({false, ' '});
    keys.push_back({false, 'x'});
    keys.push_back({false, ' '});
    keys.push_back({true, keys::up});
    return keys;
}

// A place and a time: the player there, the clock at that slot (kept to
// the day's hours, 11:00 to 18:59).
void stand_at(int x, int row, int slot) {
    game_state.player_x = int16_t(x);
    game_state.player_y = int16_t(row);
    if (slot < 88) slot = 88;
    if (slot > 151) slot = 151;
    const int hour = slot / 8;
    game_state.clock_hour = int16_t(hour >= 12 ? hour - 12 : hour);
    game_state.clock_minute = int16_t(slot % 8 * 8);
}

void every_command(const std::vector<fuzz::key>& keys) {
    fuzz::play(look_command, 20, keys);
    fuzz::play(search_command, 10, keys);
    fuzz::play(question_command, 30, keys);
    fuzz::play(encounter_dispatch, 40, keys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::toolchain_read(fuzz::data_file::data_bin, data, size);

    static const std::vector<fuzz::key> keys = answer_keys();
    fuzz::reset_program();
    fuzz::put_file("data.bin", data, size);
    fuzz::play(
        [] {
            load_game_data();
            fuzz::lay_out_play_screen();
        },
        60, keys);

    fuzz::play(
        [] {
            for (int n = 0; n <= 36; ++n) draw_figure(n, 3, 0);
            draw_figure(7, 2, 1);
        },
        10, {});
    // A key stops the gallery after its first frame; the second opening is
    // the garbled one.
    fuzz::play([] { show_gallery(3, 0); }, 10, {{false, ' '}}, 0.05);
    fuzz::play([] { show_gallery(3, 0); }, 20, {{false, ' '}}, 0.05);

    // The file's own places and times, then fixed points of the map.
    std::vector<int> records;
    for (long n = 0; int(records.size()) < max_places; n += 8) {
        const uint8_t* r = section_data(game_state.sighting_table, n, 8);
        if (r == nullptr || (r[1] == 0 && r[2] == 0)) break;
        if (r[2] <= 199) records.push_back(int(r - data_buffer));
    }
    for (int at : records) {
        const uint8_t* r = data_buffer + at;
        const int x = r[1], row = 199 - r[2], first = r[3], end = r[4];
        stand_at(x, row, first);
        every_command(keys);
        stand_at(x, row, end - 1);
        fuzz::play(look_command, 20, keys);
    }
    static const int fixed[][3] = {
        {136, 62, 88}, {0, 0, 100}, {143, 159, 120}, {319, 199, 151}, {72, 80, 140}};
    for (const auto& p : fixed) {
        stand_at(p[0], p[1], p[2]);
        every_command(keys);
    }
    return 0;
}
