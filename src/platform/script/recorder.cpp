// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a window session as a headless script of waits, keys and snapshots.
#include "platform/script/recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

void put(key_recorder& r, const std::string& line) {
    std::string text = line + "\n";
    out_write(r.file, text.data(), text.size());
}

// Waits are written to the nanosecond, so that their sum is exactly the
// time of the next command and the replay runs it at the same service call.
void wait_until(key_recorder& r, int64_t t_ns) {
    if (t_ns <= r.written_ns) return;
    int64_t d = t_ns - r.written_ns;
    char text[48];
    std::snprintf(text, sizeof text, "wait %lld.%09lld", static_cast<long long>(d / 1000000000),
                  static_cast<long long>(d % 1000000000));
    put(r, text);
    r.written_ns = t_ns;
}

// A temporary file beside target, with the permissions a new file gets.
bool open_temporary(key_recorder& r, bool private_file) {
    std::string pattern = r.target + ".XXXXXX";
    int fd = mkstemp(&pattern[0]);
    if (fd < 0) return false;
    mode_t mask = umask(0);
    umask(mask);
    if (!private_file) fchmod(fd, 0666 & ~mask);  // mkstemp made it 0600
    r.file.fd = fd;
    r.temporary = pattern;
    return true;
}

// The heading every recording starts with.
void put_heading(key_recorder& r, const std::string& replay_options) {
    put(r, "# A session played in the window: its keys at their reference times.");
    put(r, "# Replay: zambrelo --headless" + replay_options + " --script " + r.path +
               " (with the same words and --data)");
}

// All written so far is on the disk; false (the file's error set) when not.
bool synced(out_file& f) {
    if (f.error != 0) return false;
    // A pipe or a terminal has nothing to sync.
    if (fsync(f.fd) != 0 && errno != EINVAL && errno != EROFS) {
        f.error = errno;
        return false;
    }
    return true;
}

}  // namespace

bool recorder_open(key_recorder& r, const std::string& path, std::string& error,
                   const std::string& replay_options, bool private_file) {
    r = key_recorder{};
    r.path = path;
    r.target = path;
    r.file.path = path;
    struct stat st, link;
    const bool exists = stat(path.c_str(), &st) == 0;
    // Only the player's own files are replaced, and through a link only the
    // player's own: another user's link in a shared folder is no choice of theirs.
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && link.st_uid != geteuid()) {
        error = "--record " + path + ": a link of another user's; it is not followed";
        return false;
    }
    if (exists && S_ISREG(st.st_mode) && st.st_uid != geteuid()) {
        error = "--record " + path + ": belongs to another user; it is not replaced";
        return false;
    }
    bool opened;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe is written as it is, never replaced; a pipe
        // nobody reads is refused rather than waited on.
        r.file.fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        opened = r.file.fd >= 0;
        if (opened)
            fcntl(r.file.fd, F_SETFL, fcntl(r.file.fd, F_GETFL) & ~O_NONBLOCK);
        else if (errno == ENXIO) {
            error = "--record " + path + ": cannot be written (no program reads that pipe)";
            return false;
        }
    } else {
        // Through a symbolic link, the file it names is the one replaced.
        char real[PATH_MAX];
        if (exists && realpath(path.c_str(), real)) r.target = real;
        opened = open_temporary(r, private_file);
    }
    if (!opened) {
        r.file.error = errno;
        error = "--record " + out_failure(r.file);
        return false;
    }
    put_heading(r, replay_options);
    return true;
}

void recorder_open_fd(key_recorder& r, int fd, const std::string& path, const std::string& replay_options) {
    r = key_recorder{};
    r.path = path;
    r.target = path;
    r.file.path = path;
    r.file.fd = fd;
    put_heading(r, replay_options);
}

void recorder_start(key_recorder& r) {
    if (r.temporary.empty() || r.file.fd < 0) return;
    // Only a recording whose heading reached the disk replaces path: on a
    // full disk the file there stays whole, and the end says so.
    if (!synced(r.file)) {
        std::remove(r.temporary.c_str());
        r.temporary.clear();
        r.lost = true;
        return;
    }
    // Where path cannot be replaced, the session goes on in the temporary
    // file and the end says where it is.
    if (std::rename(r.temporary.c_str(), r.target.c_str()) != 0) r.kept_in = r.temporary;
    r.temporary.clear();
}

void recorder_key(key_recorder& r, int64_t t_ns, const dos_key& key) {
    std::string name = script_key_name(key);
    wait_until(r, t_ns);
    // A key the script cannot name is kept as a note, so the gap shows.
    if (name.empty())
        put(r, "# scan code " + std::to_string(key.code) + " (no script name)");
    else
        put(r, "key " + name);
}

void recorder_snap(key_recorder& r, int64_t t_ns, const std::string& name) {
    wait_until(r, t_ns);
    put(r, "snap " + name);
}

void recorder_note(key_recorder& r, const std::string& comment) { put(r, comment); }

void recorder_abandon(key_recorder& r) {
    if (r.file.fd >= 0) out_close(r.file);
    if (!r.temporary.empty()) std::remove(r.temporary.c_str());
    r.temporary.clear();
}

bool recorder_close(key_recorder& r, int64_t t_ns, std::string& error) {
    if (r.file.fd < 0) return true;
    if (!r.temporary.empty()) {
        // No session was played (the game refused to start): nothing replaces path.
        recorder_abandon(r);
        return true;
    }
    if (r.lost) {
        out_close(r.file);
        error = "--record " + out_failure(r.file) + "; " + r.path + " is left as it was";
        return false;
    }
    wait_until(r, t_ns);
    put(r, "end");
    bool ok = synced(r.file);
    ok = out_close(r.file) && ok;
    if (!ok)
        error = "--record " + out_failure(r.file);
    else if (!r.kept_in.empty())
        error = "--record " + r.path + ": cannot be replaced; the session is in " + r.kept_in;
    return ok && r.kept_in.empty();
}
