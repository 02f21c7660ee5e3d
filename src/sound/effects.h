// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker: timer tones for the music and the busy-loop effects.
#pragma once
#include <cstdint>

void tone_on(uint16_t divisor);
void tone_off();
void square_tone(uint16_t half_period, uint16_t half_periods);
void long_beep();
