// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: what the small island of the program's tests holds, and
// the writer of its data files.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace frame_test {

// What the small island holds beyond its fixed parts.
struct island_sighting {
    int kind, x, row, first_slot, end_slot, figure, number;
    std::string text;  // kinds 2 and 3
};
struct island_content {
    std::vector<uint8_t> map;  // 144 x 155 terrain colours, image rows
    std::vector<island_sighting> sightings;
    std::vector<std::vector<uint8_t>> figures;  // 36 x 160 bytes; empty: blank
    std::vector<std::pair<int, std::string>> testimonies = {{42, "TEMOIN 42."}, {43, "TEMOIN 43."}};
    // The score's events; about eight seconds of music: length 16, tempo 2,
    // octave code 4, then C4, E4, G4, C4 twenty times.
    std::vector<uint8_t> score = eight_seconds_of_music();

    static std::vector<uint8_t> eight_seconds_of_music() {
        std::vector<uint8_t> events = {0x10, 0xA2, 0x84};
        for (int i = 0; i < 20; ++i) events.insert(events.end(), {0xC1, 0xC5, 0xC8, 0xC1});
        events.push_back(0xFF);
        return events;
    }
};
// Writes data.bin, carte.pix, titre.pix, portraits 0 to 31, the testimonies
// and tavro.cmp into the directory (with the content library).
void write_island_files(const std::string& directory, const island_content& content);

}  // namespace frame_test
