// SPDX-License-Identifier: GPL-2.0-or-later
// An island's sources loaded into memory: the data directory they build,
// the puzzle constants, and where each thing was written.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/data_directory.h"

// The puzzle constants, the questionnaire's answers and the credits, in the
// stored form (accents as @ { | } ~).
struct puzzle_source {
    std::string name_word, second_name_word, scanner_code, parchment_word, action_word;
    std::array<std::string, 2> parchment_lines;
    std::array<int, 3> safe_counts{};
    std::string beep_digits, phone_answer, phone_greeting, phone_assumed_name;
    std::array<std::string, 22> answers;
    std::array<std::string, 6> credit_lines;
    std::array<std::string, 4> notice_lines;
    std::string hidden_credit;  // the one line, without its line breaks
    std::string hidden_credit_keys;
};

struct island {
    data_directory files;
    bool has_puzzle = false;
    puzzle_source puzzle;
    std::string world_file;               // path of world.toml, for messages
    std::string base_directory;           // a translation's base island, else ""
    std::string sightings_file;           // a translation's base's world.toml, which holds its sightings
    std::vector<int> sighting_lines;      // its line of each [[sighting]]
    std::vector<std::string> text_names;  // the [texts] name of each data text
};

// Loads SRC; every problem found is one line of the content_error thrown.
island load_island(const std::string& source_directory);

// Writes the sources of a data directory into `source_directory`, which must
// be missing or empty unless `overwrite`; then the sources of an earlier
// dump there that this one lacks are removed (other files are left alone).
// Building them gives the same files back.
void dump_island(const data_directory& files, const std::string& source_directory, bool overwrite = false);

// Form checks of the puzzle constants; one message per broken rule.
std::vector<std::string> check_puzzle(const puzzle_source& puzzle);

// The C++ source of one island's constants of data/puzzle.h, named `name`.
std::string puzzle_source_text(const puzzle_source& puzzle, const std::string& origin,
                               const std::string& name);

// The byte sum the questionnaire compares an answer with.
int answer_sum(const std::string& answer);
