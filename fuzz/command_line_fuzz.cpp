// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the command line. The bytes are the words of argv, split at
// each 0 byte; what the parser takes must be in range, and what it refuses
// must be said in one line that a terminal shows as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/program/options.h"
#include "platform/program/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"zambrelo"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    platform_options options;
    std::string error;
    std::vector<std::string> warnings;
    // No settings file: a window run's reading of the line over it is the same parser.
    bool parsed =
        parse_options_with_settings(static_cast<int>(argv.size()), argv.data(), "", options, error, warnings);
    if (!parsed) {
        if (error.empty()) fuzz::finding("refused without a message");
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                fuzz::finding("a control character in: " + error);
        return 0;
    }
    if (options.scale < 0 || options.scale > 64) fuzz::finding("--scale out of range");
    if (options.volume < 0 || options.volume > 100) fuzz::finding("--volume out of range");
    if (options.until_ns < -1) fuzz::finding("--until below 0");
    // After a word "--" every word is the game's, those that begin with -- too.
    const auto end_of_options = std::find(words.begin() + 1, words.end(), std::string("--"));
    for (const std::string& w : options.words)
        if (w.size() >= 2 && w.compare(0, 2, "--") == 0 &&
            std::find(end_of_options, words.end(), w) == words.end())
            fuzz::finding("an option left among the game's words: " + w);
    if (options.help && options_help().empty()) fuzz::finding("no help");
    return 0;
}
