// CGA video memory at B800h: 16 KB in the interleaved CGA layout.
#pragma once
#include <cstdint>

namespace video_memory {

constexpr int size = 16384;

// Offsets outside 0..size-1 read 0 and are not written.
uint8_t read(int offset);
void write(int offset, uint8_t value);

}  // namespace video_memory
