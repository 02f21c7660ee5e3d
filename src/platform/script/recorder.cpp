// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a window session as a headless script of waits, keys and snapshots.
#include "platform/script/recorder.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

bool recorder_open(key_recorder& r, const std::string& path, std::string& error,
                   const std::string& replay_options, bool private_file) {
    r = key_recorder{};
    r.path = path;
    r.target = path;
    r.file.path = path;
    struct stat st;
    bool opened;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A device or a pipe is written as it is, never replaced.
        opened = out_open(r.file, path);
    } else {
        // Through a symbolic link, the file it names is the one replaced.
        char real[PATH_MAX];
        if (stat(path.c_str(), &st) == 0 && realpath(path.c_str(), real)) r.target = real;
        opened = open_temporary(r, private_file);
    }
    if (!opened) {
        r.file.error = errno;
        error = "--record " + out_failure(r.file);
        return false;
    }
    put(r, "# A session played in the window: its keys at their reference times.");
    put(r, "# Replay: zambrelo --headless" + replay_options + " --script " + path + " (with the same words and --data)");
    return true;
}

void recorder_start(key_recorder& r) {
    if (r.temporary.empty() || r.file.fd < 0) return;
    // Where path cannot be replaced, the session goes on in the temporary
    // file and the end says where it is.
    if (std::rename(r.temporary.c_str(), r.target.c_str()) != 0) r.kept_in = r.temporary;
    r.temporary.clear();
}

void recorder_key(key_recorder& r, int64_t t_ns, const dos_key& key) {
    std::string name = script_key_name(key);
    wait_until(r, t_ns);
    // A key the script cannot name is kept as a note, so the gap shows.
    if (name.empty()) put(r, "# scan code " + std::to_string(key.code) + " (no script name)");
    else put(r, "key " + name);
}

void recorder_snap(key_recorder& r, int64_t t_ns, const std::string& name) {
    wait_until(r, t_ns);
    put(r, "snap " + name);
}

void recorder_note(key_recorder& r, const std::string& comment) { put(r, comment); }

bool recorder_close(key_recorder& r, int64_t t_ns, std::string& error) {
    if (r.file.fd < 0) return true;
    if (!r.temporary.empty()) {
        // No session was played (the game refused to start): nothing replaces path.
        out_close(r.file);
        std::remove(r.temporary.c_str());
        r.temporary.clear();
        return true;
    }
    wait_until(r, t_ns);
    put(r, "end");
    bool ok = out_close(r.file);
    if (!ok) error = "--record " + out_failure(r.file);
    else if (!r.kept_in.empty()) error = "--record " + r.path + ": cannot be replaced; the session is in " + r.kept_in;
    return ok && r.kept_in.empty();
}
