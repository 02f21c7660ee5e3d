// SPDX-License-Identifier: GPL-2.0-or-later
// The files of a headless run in --out: the directory made and held for the
// run, the snapshot names that would replace other files, the trace.
#pragma once
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/output/out_file.h"

// Makes dir if it does not exist; another run making it at the same moment
// is no failure. False with error.
bool make_out_dir(const std::string& dir, std::string& error);
// Holds dir for this run: a second run given the same directory says so and
// waits until the first has written its outputs, so the two never write
// into each other's files. False with error.
bool hold_out_dir(const std::string& dir, int& hold, std::string& error);
void release_out_dir(int hold);

// Why snapshot `name` in out_dir may not be taken: its NAME.png, NAME.bin or
// NAME.txt would be one of `outputs` (the run's own files and its script) or
// a file of the island in start_dir or start_dir/roziz. "" when it may.
std::string snapshot_clash(const std::string& out_dir, const std::string& name,
                           const std::vector<std::string>& outputs, const std::string& start_dir);

// The one of `outputs` that path names (the same name in the same
// directory, or the same file by a link), "" when none: a script or a
// transcript that is also one of the run's outputs would be written over.
std::string output_named_by(const std::string& path, const std::vector<std::string>& outputs);

// The trace, one whole line per event. A failed write leaves the file cut
// after its last whole line and fails the close.
// The most a trace holds, as audio.wav holds at most 4 GiB: past it the
// run goes on without its trace, which says so once.
constexpr int64_t trace_limit = int64_t(1) << 30;

struct trace_file : machine::trace_sink {
    out_file file;
    std::string pending;  // whole lines not yet written
    int64_t limit = trace_limit;
    bool full = false;  // the limit was reached: no line is added
    void line(const std::string& text) override;
    bool flush();
};
bool trace_open(trace_file& t, const std::string& path);
bool trace_close(trace_file& t);
