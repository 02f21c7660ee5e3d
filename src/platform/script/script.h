// SPDX-License-Identifier: GPL-2.0-or-later
// The headless run's script: waits, keys, typed text, snapshots, end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/keys.h"

struct script_command {
    enum kind_t { wait, key, type, snap, end } kind;
    int line;                   // in the script file, from 1
    int64_t wait_ns = 0;        // wait
    std::vector<dos_key> keys;  // key, type
    std::string name;           // snap
};

// Reads the script; false with "FILE:LINE: what is wrong" in error.
bool load_script(const std::string& path, std::vector<script_command>& commands, std::string& error);
// The same, from text already read (name is used in messages).
bool parse_script(const std::string& text, const std::string& name, std::vector<script_command>& commands,
                  std::string& error);

// A script handed over whole (the page's ?script=FILE): refused past the
// size the script reader takes from a file, else parsed.
bool parse_script_within_limit(const std::string& text, const std::string& name,
                               std::vector<script_command>& commands, std::string& error);

// A key name of the script (a printable character, Enter, F1, code:N...);
// false when it names no key.
bool script_key_named(const std::string& name, dos_key& key);

// The name a script gives a key (the inverse of script_key_named, for
// recording a session); "code:N" for a character without a name of its own,
// "" for an extended key the script cannot name.
std::string script_key_name(const dos_key& key);
