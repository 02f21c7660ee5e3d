// SPDX-License-Identifier: GPL-2.0-or-later
// Sightings by place and time, places, searches and testimonies.
#pragma once
#include <cstdint>

// Returns 0 (nothing here), 1 (a record of this kind) or 2 (only other
// kinds); `record` gets the offset of the matched record in data_buffer
// (or -1).
int find_sighting(int kind, int& record);
void question_command();
void show_testimony(int n);
void read_testimony(const uint8_t* text, const uint8_t* end);
void search_command();
void look_command();
void reset_sightings_state();  // no testimony read yet
