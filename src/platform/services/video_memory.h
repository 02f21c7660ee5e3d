// SPDX-License-Identifier: GPL-2.0-or-later
// CGA video memory at B800h: 16 KB in the interleaved CGA layout.
#pragma once
#include <cstdint>

#include "platform/machine/cga.h"

namespace video_memory {

constexpr int size = cga::memory_size;

// Offsets outside 0..size-1 read 0 and are not written.
uint8_t read(int offset);
void write(int offset, uint8_t value);

}  // namespace video_memory
