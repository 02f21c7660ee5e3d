// SPDX-License-Identifier: GPL-2.0-or-later
// A whole data directory (roziz/) in memory, written and read as files.
#pragma once
#include <map>
#include <string>

#include "content/file_io.h"
#include "content/formats.h"

struct data_directory {
    game_data data;                          // data.bin
    colour_image map;                        // carte.pix, screen colours
    colour_image title;                      // titre.pix
    std::map<int, portrait_data> portraits;  // dessind7.0NN
    std::map<int, std::string> testimonies;  // tem0NN.txt, stored form with "#"
    bytes score;                             // tavro.cmp events, ending with 0xFF
};

// Writes every file into `directory` (created if missing), all or nothing,
// and removes the data directory files of an earlier build that this one
// does not have (names as the game finds them, ignoring case); other files
// are left alone. Errors name the file they concern.
void write_data_directory(const data_directory& files, const std::string& directory);

// Reads a data directory: `directory` itself or its sub-directory roziz/.
data_directory read_data_directory(const std::string& directory);

// A small data directory for tests that keeps every rule of the linter: a
// rectangular island with the fixed points, the demonstration's roads and
// the landing stages; a blank title, 32 tiny portraits, testimony 0, 36
// blank figures named "Figure N", a look at the start and figure 13 at
// (116, 71).
data_directory sample_data_directory();

// A name the game reads from a data directory (data.bin, dessind7.0NN, ...), ignoring case.
bool data_directory_file_name(const std::string& name);
