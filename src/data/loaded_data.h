// SPDX-License-Identifier: GPL-2.0-or-later
// Bounds-checked reads of the game data loaded into data_buffer.
#pragma once
#include <cstdint>
#include "state/game_state.h"

// The `count` bytes at `offset` of data_buffer when they were all loaded,
// else nullptr: data the file does not hold is absent, never read past.
inline const uint8_t* loaded_data(long offset, long count) {
    if (data_buffer == nullptr || offset < 0 || count < 0 || offset + count > data_buffer_fill ||
        offset + count > data_buffer_size)
        return nullptr;
    return data_buffer + offset;
}

// Bytes at `offset` into a section located by load_game_data; a section
// it could not locate (-1) holds nothing.
inline const uint8_t* section_data(long section, long offset, long count) {
    return section < 0 ? nullptr : loaded_data(section + offset, count);
}

// One past the last loaded byte of data_buffer.
inline const uint8_t* loaded_data_end() {
    int fill = data_buffer_fill < data_buffer_size ? data_buffer_fill : data_buffer_size;
    return data_buffer + (fill > 0 ? fill : 0);
}
