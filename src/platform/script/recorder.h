// SPDX-License-Identifier: GPL-2.0-or-later
// --record: the session's keys, with their reference times, as a headless script.
#pragma once
#include <cstdint>
#include <string>

#include "platform/output/out_file.h"
#include "platform/script/script.h"

struct key_recorder {
    out_file file;           // each line written at once: a killed session keeps its keys
    std::string path;        // as the user named it
    std::string target;      // the file it replaces when the session starts
    std::string temporary;   // written until then; "" once it is the target
    std::string kept_in;     // the temporary file, where target could not be replaced
    bool lost = false;       // its start could not be written: path was left as it was
    int64_t written_ns = 0;  // the reference time the script has reached
};

// Creates the recording beside path under a temporary name and writes its
// heading, so that a file already at path stays as it is until a session
// really starts (a device such as /dev/stdout is written directly); false
// with a message naming it. The heading's replay command carries
// replay_options, the options a replay needs besides --script (the edition's
// --language en).
// A private recording (the kept session) stays readable by its owner alone
// from its creation on, instead of taking a new file's permissions.
bool recorder_open(key_recorder& r, const std::string& path, std::string& error,
                   const std::string& replay_options = "", bool private_file = false);

// A recording into fd, already open (and from now on the recorder's),
// named path in its heading and messages.
void recorder_open_fd(key_recorder& r, int fd, const std::string& path, const std::string& replay_options);

// The game has started its session (its graphics screen is up): the
// recording takes the place of path, once what it holds so far is on the
// disk; when it could not be written, path stays as it was and the
// recording is lost (recorder_close says so).
void recorder_start(key_recorder& r);

// A key put into the type-ahead buffer at reference time t_ns (a wait up to
// it first); and a snapshot taken then.
void recorder_key(key_recorder& r, int64_t t_ns, const dos_key& key);
void recorder_snap(key_recorder& r, int64_t t_ns, const std::string& name);
// A comment line ("# ..."), written as it stands.
void recorder_note(key_recorder& r, const std::string& comment);

// The session ended at t_ns: a wait up to it and "end"; false with a
// message when anything could not be written. A recording whose session
// never started is removed, and path left as it was.
bool recorder_close(key_recorder& r, int64_t t_ns, std::string& error);
// Closes the recording without a word or an end, removing its temporary file.
void recorder_abandon(key_recorder& r);
