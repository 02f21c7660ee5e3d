// SPDX-License-Identifier: GPL-2.0-or-later
// The end-of-day questionnaire.
#pragma once
#include <cstdint>

void questionnaire();
void ask_question(const char* text, uint16_t expected_sum);
