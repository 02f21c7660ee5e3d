// SPDX-License-Identifier: GPL-2.0-or-later
// Playing a script against the reference clock, for every backend that takes one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/script/script.h"

// Each command runs once the reference clock reaches its time; typed text
// goes in one key at a time, each when the game has read the last.
struct script_player {
    std::vector<script_command> commands;
    size_t next = 0;
    int64_t resume_ns = 0;       // when the next command is due
    std::deque<uint8_t> typing;  // typed text not yet given to the game
};

// Runs every command due at now and feeds typed text. A snap calls
// take_snapshot(context, name), which may end the run; end ends it with
// status 0 (machine::run_end).
void script_play(script_player& p, int64_t now, void (*take_snapshot)(void* context, const std::string& name),
                 void* context);

// Whether a command is still to come.
inline bool script_pending(const script_player& p) { return p.next < p.commands.size(); }
