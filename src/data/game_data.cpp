// SPDX-License-Identifier: GPL-2.0-or-later
// The game data file data.bin: loading it and locating its sections.
#include "data/game_data.h"

#include "data/files.h"
#include "state/game_state.h"

namespace {

constexpr int section_table_start = 7;
constexpr int sighting_table_start = 23;

// The offset when at least its first byte was loaded, else absent.
int32_t loaded_or_absent(long offset) {
    return offset >= 0 && offset < data_buffer_fill ? int32_t(offset) : -1;
}

// Section n of section_table, located from the table's own start.
int32_t section(int n) {
    int at = section_table_start + 2 * n;
    if (at + 2 > data_buffer_fill) return -1;
    return loaded_or_absent(section_table_start + long(read_u16le(data_buffer + at)));
}

}  // namespace

int read_u16le(const uint8_t* p) { return p[0] + 256 * p[1]; }

void load_game_data() {
    int n = load_file("roziz", "data.bin", data_buffer, data_buffer_size);
    // The game data is what the file gave: after a failed load nothing is
    // met, rather than reading whatever the buffer held (the saved screen).
    data_buffer_fill = n > 0 ? n : 0;
    game_state.sighting_table = loaded_or_absent(sighting_table_start);
    game_state.sighting_texts = section(0);
    game_state.figure_section = section(1);
    game_state.figure_text_index = section(2);
    game_state.figure_texts = section(3);
    game_state.place_grid = section(4);
}

int hour_of_day(int clock_hour) { return clock_hour < 10 ? clock_hour + 12 : clock_hour; }

int time_slot(int clock_hour, int clock_minute) { return hour_of_day(clock_hour) * 8 + clock_minute / 8; }

int place_portrait(int x, int y) {
    if (game_state.place_grid < 0) return -1;
    // Division truncating toward zero, as the original computes the cell.
    long cell = 36L * ((159 - y) / 8) + 2L * (x / 8);
    if (cell < 0) return -1;
    long at = game_state.place_grid + cell;
    if (at >= data_buffer_fill) return -1;
    return data_buffer[at] & 0x1F;
}
