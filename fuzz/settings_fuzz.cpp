// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the player's settings.toml. Whatever the file holds, reading
// it gives options the command line could have given, and warnings that
// name the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/program/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::start_directory() + "/settings.toml";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) fuzz::finding("cannot write the scratch settings file");
    }
    platform_options options;
    std::vector<std::string> warnings;
    read_settings(path, options, warnings);
    if (options.scale < 0 || options.scale > 64) fuzz::finding("scale out of range");
    if (options.volume < 0 || options.volume > 100) fuzz::finding("volume out of range");
    if (options.headless || !options.script.empty() || !options.words.empty())
        fuzz::finding("the settings file set more than the window and sound options");
    for (const std::string& w : warnings)
        if (w.rfind(path, 0) != 0) fuzz::finding("a warning that does not name the file: " + w);
    return 0;
}
