// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: a scratch start directory for the game's file loads.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/machine/machine.h"
#include "platform/services/power_on.h"
#include "support/scratch_dir.h"

namespace screen_test {

// A fresh directory that the machine behaves as if started in; removed at
// the end of the test.
struct scratch_directory {
    scratch_dir scratch{"files"};
    std::filesystem::path root = scratch.path;

    scratch_directory() {
        machine::set_start_directory(root.string());
        services::power_on();
    }

    // Writes a file at a path relative to the start directory.
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        std::filesystem::path p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void write(const std::string& relative, const std::string& text) const {
        write(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void make_directory(const std::string& relative) const {
        std::filesystem::create_directories(root / relative);
    }
};

}  // namespace screen_test
