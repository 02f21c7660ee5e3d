// SPDX-License-Identifier: GPL-2.0-or-later
// The kept sessions' folder: own files, their locks, last-session, the latest to resume.
#include "platform/window/kept_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/program/input_file.h"
#include "platform/window/user_dirs.h"

namespace {

const char* const last_name = "last-session";
const char* const own_prefix = "session-";       // a live window's, or one a window left
const char* const pending_prefix = ".session-";  // not live yet: never resumed

bool starts_with(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// A file of the folder opened for reading, never through a link, and only
// when it is a regular file of the player's.
int open_own(int dir_fd, const std::string& name, struct stat& st) {
    int fd = openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) return fd;
    close(fd);
    errno = EPERM;
    return -1;
}

// Locked by a window that runs (its own file): not to be touched.
bool in_use(int fd) {
    if (flock(fd, LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    flock(fd, LOCK_UN);
    return false;
}

bool newer(const struct stat& a, const struct stat& b) {
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// Every name in the folder (a copy: the caller may remove some).
std::vector<std::string> names_in(int dir_fd) {
    std::vector<std::string> names;
    int fd = dup(dir_fd);
    if (fd < 0) return names;
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return names;
    }
    rewinddir(d);
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
    return names;
}

// Pending files no window holds were left by one killed before its session
// was live (a resume cut short): nothing in them is worth keeping.
void remove_stale_pending(int dir_fd) {
    for (const std::string& name : names_in(dir_fd)) {
        if (!starts_with(name, pending_prefix)) continue;
        struct stat st;
        int fd = open_own(dir_fd, name, st);
        if (fd < 0) continue;
        if (!in_use(fd)) unlinkat(dir_fd, name.c_str(), 0);
        close(fd);
    }
}

}  // namespace

int kept_folder_open(const std::string& dir, bool make, std::string& why) {
    if (make && !make_directories(dir, 0700, why)) return -1;
    return open_private_folder(dir, why);
}

bool kept_latest(int dir_fd, const std::string& dir, std::string& name, std::string& text, std::string& why) {
    int best = -1;
    struct stat best_st {};
    std::string refused;
    for (const std::string& entry : names_in(dir_fd)) {
        if (entry != last_name && !starts_with(entry, own_prefix)) continue;
        struct stat st;
        int fd = open_own(dir_fd, entry, st);
        if (fd < 0) {
            if (refused.empty())
                refused = dir + "/" + entry +
                          (errno == EPERM || errno == ELOOP ? " is not a regular file of yours"
                                                            : std::string(": ") + std::strerror(errno));
            continue;
        }
        if (entry != last_name && in_use(fd)) {
            close(fd);  // another window is playing it
            continue;
        }
        if (best >= 0 && !newer(st, best_st)) {
            close(fd);
            continue;
        }
        if (best >= 0) close(best);
        best = fd;
        best_st = st;
        name = entry;
    }
    if (best < 0) {
        why = refused.empty() ? "no session is kept in " + dir : refused;
        return false;
    }
    std::string reason;
    bool ok = read_input_fd(best, script_size_limit, text, reason);
    close(best);
    if (!ok) why = dir + "/" + name + " cannot be read (" + reason + ")";
    return ok;
}

bool keeper_open(session_keeper& k, int dir_fd, const std::string& dir, const std::string& replay_options,
                 const std::string& identity, std::string& why) {
    k = session_keeper{};
    k.dir_fd = dir_fd;
    k.dir = dir;
    remove_stale_pending(dir_fd);
    // A name free both pending and live, so that going live replaces nothing.
    int fd = -1;
    const std::string id = std::to_string(getpid());
    for (int n = 1; fd < 0 && n < 100; ++n) {
        std::string base = id + (n > 1 ? "-" + std::to_string(n) : "");
        struct stat st;
        if (fstatat(dir_fd, (own_prefix + base).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        k.name = pending_prefix + base;
        fd = openat(dir_fd, k.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = dir + ": a session file cannot be made (" + std::strerror(errno) + ")";
        close(dir_fd);
        k.dir_fd = -1;
        return false;
    }
    // Held for the window's life: no other window writes or resumes it.
    flock(fd, LOCK_EX | LOCK_NB);
    // Its heading names it as it will be kept; its messages by the file it is.
    recorder_open_fd(k.rec, fd, dir + "/" + last_name, replay_options);
    k.rec.file.path = dir + "/" + k.name;
    recorder_note(k.rec, identity);
    return true;
}

void keeper_live(session_keeper& k) {
    if (k.live || k.dir_fd < 0) return;
    const std::string live_name = own_prefix + k.name.substr(std::strlen(pending_prefix));
    if (renameat(k.dir_fd, k.name.c_str(), k.dir_fd, live_name.c_str()) != 0) return;
    k.name = live_name;
    k.rec.file.path = k.dir + "/" + live_name;
    k.live = true;
}

bool keeper_close(session_keeper& k, int64_t t_ns, std::string& why) {
    if (k.dir_fd < 0) return true;
    bool kept = true;
    if (!k.live) {
        // Nothing played (the game refused to start, a resume closed while
        // it replayed): the last session stays the one to resume.
        recorder_abandon(k.rec);
        unlinkat(k.dir_fd, k.name.c_str(), 0);
    } else if (std::string ignored; !recorder_close(k.rec, t_ns, ignored)) {
        unlinkat(k.dir_fd, k.name.c_str(), 0);
        why = out_failure(k.rec.file) + "; " + k.dir + "/" + last_name + " is left as it was";
        kept = false;
    } else if (renameat(k.dir_fd, k.name.c_str(), k.dir_fd, last_name) != 0) {
        why = k.dir + "/" + last_name + ": cannot be replaced (" + std::strerror(errno) +
              "); the session is in " + k.dir + "/" + k.name;
        kept = false;
    } else if (!k.resumed_from.empty() && k.resumed_from != last_name && k.resumed_from != k.name) {
        // The session this one took up is in last-session now, whole.
        unlinkat(k.dir_fd, k.resumed_from.c_str(), 0);
    }
    close(k.dir_fd);
    k.dir_fd = -1;
    return kept;
}
