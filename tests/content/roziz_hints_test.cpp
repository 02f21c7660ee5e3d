// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled island announces every spot from a step away, in French and in
// English: the game itself, on the island as built, standing on the pixel
// where a person walking to the spot stops one step short, shows with R or F
// which way the spot lies, from the morning to the end of the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/output/readback.h"
#include "roziz_hints.h"
#include "support/world_island.h"
#include "world/sightings.h"

namespace {

using roziz_hints::hint;
using roziz_hints::hints;

// The game's text window read back, its rows joined and runs of blanks made one.
std::string window_text() {
    const machine::display& d = machine::screen_state();
    std::string out;
    for (int row = 20; row <= 24; ++row)
        for (int column = 6; column <= 39; ++column) {
            const std::string cell = readback::cell_text(d.memory, column, row);
            if (cell != " " || (!out.empty() && out.back() != ' ')) out += cell;
        }
    return out;
}

// The island as built into the data directory of an edition, the player
// standing where a hint is read.
struct content_roziz_hints : world_test::day_start {
    bool played(const char* stamp, const char* island, const char* data) {
        if (read_file(std::string(ZAMBRELO_BUILD_DIR "/generated/") + stamp)
                .find(std::string(island) + "\n") == std::string::npos)
            return false;
        machine::set_start_directory(data);
        load_game_data();
        return true;
    }
    // What the key shows on this pixel at this hour.
    static std::string shown(char key, int x, int row, int hour, int minute) {
        at(x, row);
        clock(hour >= 12 ? hour - 12 : hour, minute);
        if (key == 'R')
            look_command();
        else
            search_command();
        return window_text();
    }
    void every_hint_shows(bool english) {
        for (const hint& h : hints) {
            const char* said = english ? h.english : h.french;
            SCOPED_TRACE(std::string(h.place) + " from (" + std::to_string(h.x) + ", " +
                         std::to_string(h.row) + ") with " + h.key);
            // From the first hour the spot holds something to the day's last slot.
            for (const auto& [hour, minute] : {std::pair<int, int>{std::atoi(h.from), std::atoi(h.from + 3)},
                                               std::pair<int, int>{15, 0}, std::pair<int, int>{18, 56}}) {
                if (hour * 60 + minute < std::atoi(h.from) * 60 + std::atoi(h.from + 3)) continue;
                EXPECT_NE(shown(h.key, h.x, h.row, hour, minute).find(said), std::string::npos)
                    << hour << ":" << (minute < 10 ? "0" : "") << minute << " shows: " << window_text();
            }
        }
    }
};

TEST_F(content_roziz_hints, every_hint_shows_on_its_approach_in_french) {
    if (!played("island.stamp", "content/roziz", ZAMBRELO_BUILD_DIR "/data"))
        GTEST_SKIP() << "placeholder island";
    every_hint_shows(false);
}

TEST_F(content_roziz_hints, every_hint_shows_on_its_approach_in_english) {
    if (!played("island-en.stamp", "content/roziz-en", ZAMBRELO_BUILD_DIR "/data/roziz-en"))
        GTEST_SKIP() << "placeholder island";
    every_hint_shows(true);
}

}  // namespace
