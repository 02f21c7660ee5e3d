// SPDX-License-Identifier: GPL-2.0-or-later
// The timer tick (INT 1Ch, 1193182 / 65536 = 18.2065 Hz) and its vector
// (INT 21h AH=35h and AH=25h).
#pragma once

namespace timer_tick {

using handler = void (*)();

handler get_vector();
// The handler runs each time the machine's clock crosses a tick boundary,
// between two service calls of the game, never re-entered.
void set_vector(handler routine);

// The vector at power-on (what get_vector gives before any set_vector).
handler power_on_vector();

}  // namespace timer_tick
