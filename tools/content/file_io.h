// SPDX-License-Identifier: GPL-2.0-or-later
// Whole files on the host: read with their kind and size checked first,
// written so that a failure never leaves a half-written output in place.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "content/formats.h"

// Sources are small; nothing an author writes comes near this.
constexpr uint64_t source_file_limit = 16u << 20;

// A regular file (after symbolic links) of at most `limit` bytes, read whole.
// A directory, a device, a FIFO, a link loop, a larger file or a read error
// throws content_error "PATH: what is wrong".
bytes read_file_bytes(const std::string& path, uint64_t limit = source_file_limit);

// True when something (even a broken link) has this name.
bool entry_exists(const std::string& path);

// Writes a whole file: a regular file or a new name is written under a
// temporary name beside it and renamed into place; an existing device or
// FIFO (/dev/stdout) is written directly. Every write and the close are
// checked; a failure throws "PATH: cannot write: reason" and leaves what was
// there before.
void write_file_bytes(const std::string& path, const bytes& contents);

// write_file_bytes in two steps, so that another output can be written in
// between and this one dropped when that fails: the file written under its
// temporary name (a device or FIFO written at once, as above), then put in
// place, or dropped.
struct staged_file {
    std::string path, target, temporary;  // temporary: "" when written at once
};
staged_file stage_file_bytes(const std::string& path, const bytes& contents);
void put_in_place(const staged_file& f);
void drop_staged(const staged_file& f);

// Writes a set of files (names relative to `directory`, sub-directories
// created) all or nothing: each is first written under a temporary name, and
// only when all are written are they renamed into place. Then every other
// entry of the directories written to for which `own` is true (a name this
// tool writes there) is removed, so the directory holds exactly this set;
// other files are left alone.
void write_file_set(const std::string& directory, const std::map<std::string, bytes>& files,
                    const std::function<bool(const std::string& relative)>& own);
