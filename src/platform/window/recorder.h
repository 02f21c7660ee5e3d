// --record: the session's keys, with their reference times, as a headless script.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/headless/script.h"

struct key_recorder {
    std::FILE* file = nullptr;
    std::string path;
    int64_t written_ns = 0;   // the reference time the script has reached
    bool failed = false;
};

// Creates the file and writes its heading; false with a message naming it.
bool recorder_open(key_recorder& r, const std::string& path, std::string& error);

// A key put into the type-ahead buffer at reference time t_ns (a wait up to
// it first); and a snapshot taken then.
void recorder_key(key_recorder& r, int64_t t_ns, const dos_key& key);
void recorder_snap(key_recorder& r, int64_t t_ns, const std::string& name);

// The session ended at t_ns: a wait up to it and "end"; false with a
// message when anything could not be written.
bool recorder_close(key_recorder& r, int64_t t_ns, std::string& error);
