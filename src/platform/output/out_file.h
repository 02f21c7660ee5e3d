// SPDX-License-Identifier: GPL-2.0-or-later
// An output file whose every write and its close are checked, so that a run
// can say exactly which of its files is short and why.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct out_file {
    int fd = -1;
    std::string path;
    int error = 0;     // errno of the first failure; 0 while all went well
    int64_t size = 0;  // bytes the file holds (the writes that went through)
};

// Creates (or empties) the file; false with error set when it cannot be.
bool out_open(out_file& f, const std::string& path);
// Appends all of data or sets error; the bytes that did go through count in size.
bool out_write(out_file& f, const void* data, size_t n);
// Overwrites bytes already in the file (a header completed at the end);
// this and out_truncate still work after a failed write.
bool out_write_at(out_file& f, int64_t offset, const void* data, size_t n);
// Cuts the file back to size bytes (what it can be trusted to hold).
bool out_truncate(out_file& f, int64_t size);
// Closes; false when this or any earlier step failed.
bool out_close(out_file& f);
// "PATH: cannot be written (REASON)".
std::string out_failure(const out_file& f);
