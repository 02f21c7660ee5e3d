// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: a fresh directory of its own under the system's temporary
// directory, removed with everything in it when the value goes; whole files
// read and written.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

struct scratch_dir {
    std::filesystem::path path;

    // Named zambrelo-WHAT-XXXXXX, unique among parallel tests and processes.
    explicit scratch_dir(const std::string& what) {
        std::string name =
            (std::filesystem::temp_directory_path() / ("zambrelo-" + what + "-XXXXXX")).string();
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch directory " + name);
        path = name;
    }
    ~scratch_dir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;
};

// A file's bytes as a string; "<missing>" when it cannot be opened, which no
// file a test expects holds.
inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
