// SPDX-License-Identifier: GPL-2.0-or-later
// I/O ports of the speaker: 0x61 (gate bit 0, data bit 1), 0x43 (timer mode
// register) and 0x42 (timer channel 2 data).
#pragma once
#include <cstdint>

namespace speaker_ports {

uint8_t in(uint16_t port);
void out(uint16_t port, uint8_t value);

// Power-on state of the ports (services::power_on calls it).
void reset();

}  // namespace speaker_ports
