// SPDX-License-Identifier: GPL-2.0-or-later
// Running a shell command from a test: its exit status and what it wrote.
#pragma once
#include <sys/wait.h>
#include <cstdio>
#include <string>

// Runs command through the shell; its exit status (-1 when it did not exit),
// and its standard output and error together in *output.
inline int run_shell(const std::string& command, std::string* output = nullptr) {
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
    const int status = pclose(pipe);
    if (output) *output += text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
