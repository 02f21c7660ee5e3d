// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a file the player names as input (a script, the settings, a kept
// session): a regular file only, whole, up to a size limit.
#pragma once
#include <cstddef>
#include <string>

// The limits --help states: far above anything written by hand or by a
// session of play, low enough that a wrong file cannot take the memory.
constexpr size_t script_size_limit = 8u << 20;     // a script or a kept session
constexpr size_t settings_size_limit = 64u << 10;  // the settings file

// Reads path whole into text; false with reason ("not a regular file",
// "larger than 8 MiB", or the system's reason) and errno set. A device or a
// pipe is refused without reading from it or waiting for its writer.
bool read_input_file(const std::string& path, size_t limit, std::string& text, std::string& reason);

// The same from an open descriptor (left open), e.g. a file opened without
// following a symbolic link.
bool read_input_fd(int fd, size_t limit, std::string& text, std::string& reason);

// "8 MiB", "64 KiB": a limit as messages and --help give it.
std::string size_text(size_t bytes);
