// SPDX-License-Identifier: GPL-2.0-or-later
// The XDG directories the window writes into, and their creation.
#include "platform/window/user_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Works out paths from the environment and prepares directories for use. Lookups start from HOME
// or an absolute XDG variable, and an empty string travels through them to mean that no path can
// be given; make_directories turns it into an error. The pictures path also depends on the text of
// user-dirs.dirs, parsed apart from reading the file. Finding a path creates nothing: making a
// directory and opening it are separate calls.
std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "";
}

// A base directory from the environment: only an absolute one counts, as
// the XDG base directory rules say.
std::string base(const char* variable, const std::string& fallback) {
    // A relative value counts as unset. The fallback is appended as it is, so it must begin with a
    // slash.
    const char* v = std::getenv(variable);
    if (v && v[0] == '/') return v;
    return home().empty() ? "" : home() + fallback;
}

}  // namespace

std::string pictures_in_user_dirs(const std::string& text, const std::string& home_dir) {
    std::istringstream lines(text);
    std::string found;
    // Each usable line overwrites found, so the last one wins; a later malformed line leaves the
    // earlier result standing.
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, 17, "XDG_PICTURES_DIR=") != 0) continue;
        std::string value = line.substr(at + 17);
        if (value.size() < 2 || value[0] != '"') continue;
        // The quoted value, its backslashes taken off as the shell would.
        std::string path;
        bool closed = false;
        for (size_t i = 1; i < value.size(); ++i) {
            // The character after a backslash is copied unexamined, so an escaped quote does not
            // end the value.
            if (value[i] == '\\' && i + 1 < value.size())
                path += value[++i];
            else if (value[i] == '"') {
                closed = true;
                break;
            } else
                path += value[i];
        }
        if (!closed) continue;
        // substr(5) drops "$HOME" but keeps the slash: "$HOME/Pics" with home "/home/a" gives
        // "/home/a/Pics".
        if (path.compare(0, 6, "$HOME/") == 0 && !home_dir.empty())
            found = home_dir + path.substr(5);
        else if (path == "$HOME" && !home_dir.empty())
            found = home_dir;
        else if (!path.empty() && path[0] == '/')
            found = path;
    }
    return found;
}

std::string pictures_directory() {
    std::string config = base("XDG_CONFIG_HOME", "/.config");
    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs");
        std::ostringstream text;
        // An unreadable file leaves the text empty, which ends in the Pictures fallback below.
        if (in) text << in.rdbuf();
        std::string dir = pictures_in_user_dirs(text.str(), home());
        // Set to the home directory itself, the pictures directory is turned off.
        if (!dir.empty() && dir != home() && dir != home() + "/") return dir;
    }
    return home().empty() ? "" : home() + "/Pictures";
}

std::string state_directory() {
    std::string state = base("XDG_STATE_HOME", "/.local/state");
    return state.empty() ? "" : state + "/zambrelo";
}

bool make_directories(const std::string& dir, unsigned mode, std::string& error) {
    if (dir.empty()) {
        error = "no directory (HOME is not set)";
        return false;
    }
    // Starting at 1 skips the root slash, and at == dir.size() takes the whole path: "/a/b" makes
    // "/a", then "/a/b".
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '/') continue;
        std::string part = dir.substr(0, at);
        if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
    }
    // EEXIST is also what a plain file gives, so the end result is checked here. stat follows
    // links: a link to a directory passes.
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = dir + ": not a directory";
        return false;
    }
    return true;
}

int open_private_folder(const std::string& dir, std::string& why) {
    // The folder itself, never a link to one: what is checked is what is used.
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = dir + ": " +
              (errno == ELOOP || errno == ENOTDIR ? std::string("not a directory") : std::strerror(errno));
        return -1;
    }
    // Asked of the descriptor, not the path, so a rename in between cannot change the answer.
    struct stat st;
    if (fstat(fd, &st) != 0) {
        why = dir + ": " + std::strerror(errno);
    } else if (st.st_uid != geteuid()) {
        why = dir + " belongs to another user";
    } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = dir + " may be written by other users (chmod go-w to use it)";
    } else {
        // The caller now owns the descriptor and must close it; the failing branches fall through
        // to the close below.
        return fd;
    }
    close(fd);
    return -1;
}
