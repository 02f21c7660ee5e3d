// SPDX-License-Identifier: GPL-2.0-or-later
// DOS services (INT 21h) that the game calls: keyboard, clock, files, exit.
#pragma once
#include <cstdint>

namespace dos {

// AH=06h DL=FFh, direct console input: -1 when nothing is pending, else the
// byte read (0 announces an extended key, whose scan code the next call gives).
int direct_console_input();

// AH=0Ch AL=00h: discard the type-ahead buffer.
void flush_input_buffer();

// AH=2Ch: time of day.
struct time_of_day {
    int hour, minute, second, hundredths;
};
time_of_day get_time();

// AH=3Bh: change the current directory, relative to the current one.
bool change_directory(const char* name);

// AH=3Dh (read only), AH=3Fh, AH=3Eh. open takes a name or a relative path
// of names joined by backslashes ("roziz\\data.bin"; no drive, no "." or
// "..") and gives a handle >= 0, or minus the DOS error code: file not found,
// path not found (a directory on the way is missing), too many open files,
// access denied (not a regular file, or not readable). read gives the number
// of bytes read, 0 at the end or on an error.
enum open_error { file_not_found = 2, path_not_found = 3, too_many_open_files = 4, access_denied = 5 };
int open_read_only(const char* name);
// What open_read_only would give for name, as 0 for a file that opens, and
// nothing kept open: the platform's own look before the game starts, which
// the original did not make, so it costs no reference time (it is traced
// as the open it stands for).
int check_file(const char* name);
int read(int handle, uint8_t* buffer, int count);
void close(int handle);

// AH=40h: write to a handle (1 standard output, 2 standard error); gives
// the number of bytes written, 0 on an error (a file opened read-only).
int write(int handle, const uint8_t* buffer, int count);

// AH=47h: the current directory (here a host path) into buffer, zero
// terminated; false when it does not fit.
bool get_current_directory(char* buffer, int capacity);

// AH=38h AL=00h: the country code the system is set up for (a telephone
// prefix: 33 France, 44 the United Kingdom). Read once at start-up, and
// free: it leaves the reference clock as it is.
int get_country();

// AH=4Ch: end the process with this exit code.
[[noreturn]] void exit_process(int code);

}  // namespace dos
