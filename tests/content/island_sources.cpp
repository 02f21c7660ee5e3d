// SPDX-License-Identifier: GPL-2.0-or-later
// A small island's sources on disk, made from the sample data directory.
#include "island_sources.h"

#include <gtest/gtest.h>

// Goes onto the end of world.toml through append_world. The text begins with a line break, so the
// first table header starts a line of its own whatever the file ended with.
const char* const valid_puzzle_tables = R"(
[puzzle]
name_word = "LBERT"
second_name_word = "NATOL"
scanner_code = "4712"
parchment_word = "ILOT"
action_word = "BECHE"
parchment_lines = ["ABC DEF GHI JKL MNO PQR STU VWX YZ",
                   "BCD EFG HIJ KLM NOP QRS TUV WXY Z"]
safe_counts = [3, 5, 2]
beep_digits = "31415926535897"
phone_answer = "OUI"
phone_greeting = "Allo"
phone_assumed_name = "ALBERT"

[questionnaire]
answers = ["15H10", "PASTEUR", "PHARE", "4", "DICKSON", "JOHNNY", "CODE", "12H30",
           "100.137", "21", "3", "VEVIVARUZU", "FUYEZ", "3", "17H45", "120.100",
           "JEAN DUPONT", "PHARE", "3", "ILOT/PORT", "ILOT", "70.60"]

[credits]
lines = ["PROGRAMMATION  : EQUIPE ZAMBRELO",
         "SCENARIO       : EQUIPE ZAMBRELO",
         "GRAPHISMES     : EQUIPE ZAMBRELO",
         "                 ET SES AMIS",
         "MUSIQUE        : EQUIPE ZAMBRELO",
         "ESSAIS         : EQUIPE ZAMBRELO"]
notice = ["UNE ENQUETE A ROZIZ.", "REALISE PAR L'EQUIPE.", "EDITE PAR L'EQUIPE.", "POUR PC ET CGA."]
hidden = "Programmé par l'équipe Zambrelo."
hidden_keys = "ZX"
)";

// The dump has to come first: append_world reads world.toml back and writes it out with the tables
// added.
island_sources::island_sources() {
    dump_island(sample_data_directory(), dir.string());
    append_world(valid_puzzle_tables);
}

void island_sources::write(const std::string& name, const std::string& text) const {
    // Lets a test name a file in a folder not made yet, such as testimonies/00.txt.
    std::filesystem::create_directories((dir / name).parent_path());
    write_file_bytes(path(name), bytes(text.begin(), text.end()));
}

std::string island_sources::read(const std::string& name) const {
    bytes b = read_file_bytes(path(name));
    return std::string(b.begin(), b.end());
}

void island_sources::replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = read(name);
    size_t at = text.find(from);
    // A failed ASSERT returns from this function, so the file stays unchanged, but the calling
    // test runs on.
    ASSERT_NE(at, std::string::npos) << "'" << from << "' is not in " << name;
    write(name, text.replace(at, from.size(), to));
}

// Keyed by bare file name and in name order, so two directories can be compared as maps.
// Subfolders are not entered, and each entry is read as a file.
std::map<std::string, bytes> directory_files(const std::filesystem::path& dir) {
    std::map<std::string, bytes> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = read_file_bytes(e.path().string());
    return files;
}
