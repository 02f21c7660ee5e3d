// SPDX-License-Identifier: GPL-2.0-or-later
// The last session: kept as a recording as it is played, replayed to where it was left.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/program/options.h"
#include "platform/script/recorder.h"
#include "platform/script/script.h"

// The line a kept session carries after its heading, naming what recorded
// it: "# session: zambrelo VERSION, island BUILD, language LANG, words N",
// then ", data DIR" when --data chose the data (shown as printable() shows
// it, so that it stays one line).
std::string session_identity(const std::string& language, int words, const std::string& data_dir = "");

// The comment a kept session ends with when the game itself ended it (its
// quit key): a resume leaves out the key that did.
extern const char* const session_left_by_the_game;

// A kept session read back, to be replayed up to where it was left.
struct session_replay {
    std::vector<script_command> commands;  // up to where the session was left
    size_t next = 0;
    int64_t due_ns = 0;   // the reference time the next command waits for
    int64_t left_ns = 0;  // where the session was left
    std::string language = "fr";
    int words = 0;
    std::string data_dir;  // --data as the identity shows it; "" none
};

// Reads the session at path whole before anything is replayed; false with
// a message when it is not there, was recorded by another version of the
// game or for another island, or is damaged (a line cut short, a command
// the script does not know, anything after its end).
bool load_session(const std::string& path, session_replay& r, std::string& error);

// The same from the text of a session read already (path names it in messages).
bool parse_session(const std::string& text, const std::string& path, session_replay& r, std::string& error);

// The session was played on the data of --data data_dir (or without): ""
// when the run about to resume it uses the same, else why it cannot.
std::string session_data_mismatch(const session_replay& r, const std::string& data_dir);

// The same for every option the run was given: "" when it may resume r,
// else why not (another --language on the command line, words, --data).
std::string session_options_mismatch(const session_replay& r, const platform_options& given);

// Called after every advance of the clock while replaying: puts the keys due
// by now into the type-ahead buffer, as a headless run of the script would,
// each also given to the recorders of the new session. True once the place
// where the session was left is reached: from this service call on, the
// game is exactly where it was.
bool replay_due(session_replay& r, int64_t now_ns, const std::vector<key_recorder*>& again);

// How far the replay has come, 0 to 100.
int replay_percent(const session_replay& r, int64_t now_ns);
