// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the content compiler's world file, read with the rest of a
// real island's sources beside it; what loads is also linted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/data_directory.h"
#include "content/island.h"
#include "content/lint.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// The seed island decompiled into sources once, in the scratch directory.
const fs::path& sources() {
    static fs::path dir;
    if (dir.empty()) {
        dir = fs::path(fuzz::start_directory()) / "sources";
        dump_island(read_data_directory((fs::path(fuzz::start_directory()) / "roziz").string()),
                    dir.string());
    }
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = sources();
    write_file_bytes((dir / "world.toml").string(), bytes(data, data + size));
    try {
        island isl = load_island(dir.string());
        lint_island(isl);
    } catch (const content_error&) {}
    return 0;
}
