// SPDX-License-Identifier: GPL-2.0-or-later
// Shared by the fuzz targets: a scratch data directory holding a seed island,
// the program's state put back to start, and game code run on reference time
// with a cycle of keys and a time limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/keys.h"

namespace fuzz {

// The scratch directory the machine starts in; its roziz/ holds a copy of
// the island built with the game (data.bin, pictures, portraits,
// testimonies, score), made on first use.
const std::string& start_directory();

// Replaces one file of the scratch roziz/ with these bytes.
void put_file(const char* name, const uint8_t* data, size_t size);
// Puts the seed island's copy of the file back.
void restore_file(const char* name);

// Reports a finding on stderr and aborts, as libFuzzer wants a finding to end.
[[noreturn]] void finding(const std::string& what);

// A key the feed gives: an ordinary character, or an extended key's scan code.
using key = dos_key;

// Power-on for the machine and program start for every piece of game state,
// with the scratch directory as start directory. Costs are divided by
// `speed` (below 1, every service takes longer: fewer polls per delay).
void reset_program(double speed = 0.05);

// Runs fn until it returns, the game exits or `limit_s` seconds of reference
// time have passed. Meanwhile one key of `keys` (taken in turn, round and
// round) enters the type-ahead buffer every `every_s` seconds. Gives true
// when fn returned.
bool play(const std::function<void()>& fn, double limit_s, const std::vector<key>& keys,
          double every_s = 0.4);

// The play screen of a day at 11:00, as the day loop starts it (data.bin
// already loaded by the caller or not).
void lay_out_play_screen();

}  // namespace fuzz
