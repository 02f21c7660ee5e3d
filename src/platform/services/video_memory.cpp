// SPDX-License-Identifier: GPL-2.0-or-later
// CGA video memory: the 16 KB the display shows, bounds-checked.
#include "platform/services/video_memory.h"
#include "platform/machine/machine.h"

namespace video_memory {

// Both calls charge the same time whether or not the offset is in range. A write raises the
// display's changes counter only when the byte differs, so storing an equal value does not count.
uint8_t read(int offset) {
    uint8_t value = 0;
    if (offset >= 0 && offset < size) value = machine::screen_state().memory[offset];
    machine::spend(machine::cost::video_byte);
    return value;
}

void write(int offset, uint8_t value) {
    if (offset >= 0 && offset < size) {
        machine::display& d = machine::screen_state();
        if (d.memory[offset] != value) {
            d.memory[offset] = value;
            ++d.changes;
        }
    }
    machine::spend(machine::cost::video_byte);
}

}  // namespace video_memory
