// SPDX-License-Identifier: GPL-2.0-or-later
// Matching DOS names to host directory entries, ignoring case.
#include "platform/machine/host_names.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Finds the host path for a DOS name: an exact match wins, and only without one is the directory
// scanned, folding A-Z alone.
bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return *a == *b;
}

}  // namespace

std::string host_entry(const std::string& dir, const std::string& name) {
    std::string exact = dir + "/" + name;
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    if (lstat(exact.c_str(), &st) == 0) return exact;
    // Stays the answer when the directory cannot be opened or nothing matches.
    std::string found = exact;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (same_ignoring_case(e->d_name, name.c_str())) {
                found = dir + "/" + e->d_name;
                break;
            }
        }
        closedir(d);
    }
    return found;
}
