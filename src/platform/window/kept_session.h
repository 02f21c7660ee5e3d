// SPDX-License-Identifier: GPL-2.0-or-later
// The kept sessions' folder: each window's session in a file of its own,
// the last one closed as last-session, the most recent one for --resume.
#pragma once
#include <cstdint>
#include <string>

#include "platform/script/recorder.h"

// A window's own kept session. Its file is ".session-ID" until the session
// is live (the game started, or a resumed session replayed to where it was
// left), "session-ID" from then on, locked while the window runs: a window
// killed leaves it there for --resume. Closed whole, it becomes
// last-session; closed before it was live, or short of a write, it is
// removed and last-session stays as it was.
struct session_keeper {
    key_recorder rec;
    int dir_fd = -1;
    std::string dir;
    std::string name;  // its file in dir
    bool live = false;
    std::string resumed_from;  // the file in dir this session took up, superseded once it is kept
};

// The folder, made (0700) when it is missing and checked as the player's
// alone; -1 with why when it may not be used.
int kept_folder_open(const std::string& dir, bool make, std::string& why);

// The most recent session to resume in the folder: last-session, or one a
// window left when it did not close (not one a running window writes).
// Only regular files of the player's, never through a link, read within
// the script's size limit. Gives its name in the folder and its text;
// false with why.
bool kept_latest(int dir_fd, const std::string& dir, std::string& name, std::string& text, std::string& why);

// Starts k's file in the folder dir_fd (taken over: k closes it), with the
// recording's heading and the identity line; false with why.
bool keeper_open(session_keeper& k, int dir_fd, const std::string& dir, const std::string& replay_options,
                 const std::string& identity, std::string& why);

// The session is live: from now on it is worth resuming.
void keeper_live(session_keeper& k);

// The session ended at t_ns: kept as last-session when it was live and all
// of it reached the disk; false with why when it could not be.
bool keeper_close(session_keeper& k, int64_t t_ns, std::string& why);
