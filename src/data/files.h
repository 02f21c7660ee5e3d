// SPDX-License-Identifier: GPL-2.0-or-later
// Reading whole data files from the data directory.
#pragma once
#include <cstdint>

// Enters `directory` (a failure is ignored), reads the file whole into the
// buffer, at most `capacity` bytes, and returns how many bytes were read;
// -1 when it could not be opened (after disk_error_pause).
int load_file(const char* directory, const char* name, uint8_t* buffer, int capacity);
int load_portrait_file(int n, uint8_t* buffer);  // into work_buffer-sized buffers
int load_testimony_file(int n, uint8_t* buffer);
void disk_error_pause();

extern char portrait_name[];   // "dessind7.000", patched in place
extern char testimony_name[];  // "tem000.txt", patched in place
void reset_files_state();      // both names back to number 0
