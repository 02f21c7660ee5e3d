// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture: a small island's sources written to a fresh directory.
#pragma once
#include <filesystem>
#include <string>

#include "content/data_directory.h"
#include "content/island.h"
#include "support/scratch_dir.h"

// The placeholder's puzzle, questionnaire and credits tables, valid.
extern const char* const valid_puzzle_tables;

struct island_sources {
    scratch_dir made{"content"};
    std::filesystem::path dir = made.path;
    island_sources();  // the sample data directory's sources and valid puzzle tables
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    void append_world(const std::string& toml) const { write("world.toml", read("world.toml") + toml); }
    // Replaces the first occurrence of `from` in a file; fails the test if absent.
    void replace(const std::string& name, const std::string& from, const std::string& to) const;
};

// Every file of a data directory, by name.
std::map<std::string, bytes> directory_files(const std::filesystem::path& dir);
