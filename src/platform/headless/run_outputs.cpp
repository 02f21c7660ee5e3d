// SPDX-License-Identifier: GPL-2.0-or-later
// The headless run's directory, the snapshot names it refuses, its trace file.
#include "platform/headless/run_outputs.h"
#include "platform/machine/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Guards the output directory of a headless run and buffers its trace. The directory is made, then
// locked for the length of the run, while two name checks find paths that would overwrite one
// another. Trace lines gather in memory and go to the file in chunks of 64 KiB or more, with the
// remainder written at the close.
constexpr size_t trace_chunk = 1 << 16;

// Compares device and inode, so two spellings of one directory match. A path that cannot be looked
// up matches nothing.
bool same_directory(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void split_path(const std::string& path, std::string& dir, std::string& name) {
    // "out/trace.txt" gives "out" and "trace.txt", a bare "trace.txt" gives ".", and "/trace.txt"
    // gives "/".
    std::string::size_type slash = path.rfind('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool digits(const std::string& s, size_t from, size_t count) {
    // Tested first, so the loop never indexes past the end of the name.
    if (s.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The files an island's directory holds, as the game opens them (ignoring
// case, as its file services do): data.bin, carte.pix, titre.pix,
// tavro.cmp, dessind7.NNN and temNNN.txt.
bool island_file(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "data.bin" || name == "carte.pix" || name == "titre.pix" || name == "tavro.cmp") return true;
    if (name.size() == 12 && name.compare(0, 9, "dessind7.") == 0 && digits(name, 9, 3)) return true;
    return name.size() == 10 && name.compare(0, 3, "tem") == 0 && digits(name, 3, 3) &&
           name.compare(6, 4, ".txt") == 0;
}

}  // namespace

bool make_out_dir(const std::string& dir, std::string& error) {
    // Makes one level only. An existing plain file also gives EEXIST and passes here; hold_out_dir
    // then refuses it through O_DIRECTORY.
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "--out " + dir + ": cannot be created (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

bool hold_out_dir(const std::string& dir, int& hold, std::string& error) {
    hold = -1;
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "--out " + dir + ": " + (errno == ENOTDIR ? "not a directory" : std::strerror(errno));
        return false;
    }
    // A lock on the directory itself: nothing is left behind in it, and the
    // system drops the lock when the process ends, however it ends.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The first try does not block, so that the user is told before the wait begins.
        if (errno == EWOULDBLOCK) {
            std::fprintf(stderr,
                         "zambrelo: --out %s: another headless run is writing there; waiting for it\n",
                         dir.c_str());
            int taken;
            // A signal can interrupt the wait, which then starts again. Any other failure leaves
            // its errno for the tests below.
            while ((taken = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
            if (taken == 0) {
                hold = fd;
                return true;
            }
        }
        // A file system without locks: the run goes on unguarded.
        if (errno == ENOLCK || errno == EOPNOTSUPP) {
            hold = fd;
            return true;
        }
        error = "--out " + dir + ": cannot be held for this run (" + std::strerror(errno) + ")";
        // Closed only after the message is built, since close may change errno.
        close(fd);
        return false;
    }
    hold = fd;
    return true;
}

void release_out_dir(int hold) {
    // Closing the descriptor lets go of the lock, and a waiting run can proceed. A hold of -1
    // means there is nothing to release.
    if (hold >= 0) close(hold);
}

std::string snapshot_clash(const std::string& out_dir, const std::string& name,
                           const std::vector<std::string>& outputs, const std::string& start_dir) {
    const bool in_island =
        same_directory(out_dir, start_dir) || same_directory(out_dir, start_dir + "/roziz");
    // A snapshot's name is tried with each extension: "trace" passes as trace.png and trace.bin,
    // but trace.txt meets the run's own trace. Island names are matched in any case, outputs
    // exactly.
    for (const char* extension : {".png", ".bin", ".txt"}) {
        std::string file = name + extension;
        if (in_island && island_file(file)) return file + " would replace a file of the island";
        for (const std::string& output : outputs) {
            std::string dir, base;
            split_path(output, dir, base);
            if (base == file && same_directory(dir, out_dir)) return file + " would replace " + output;
        }
    }
    return "";
}

std::string output_named_by(const std::string& path, const std::vector<std::string>& outputs) {
    std::string dir, base;
    split_path(path, dir, base);
    struct stat sp;
    const bool exists = stat(path.c_str(), &sp) == 0;
    for (const std::string& output : outputs) {
        std::string output_dir, output_base;
        split_path(output, output_dir, output_base);
        // Matching by directory and name works even before the output exists. The inode test below
        // finds an existing regular file reached under another name, such as through a link.
        if (base == output_base && same_directory(dir, output_dir)) return output;
        struct stat so;
        if (exists && stat(output.c_str(), &so) == 0 && S_ISREG(so.st_mode) && sp.st_dev == so.st_dev &&
            sp.st_ino == so.st_ino)
            return output;
    }
    return "";
}

void trace_file::line(const std::string& text) {
    if (full) return;
    // Counts bytes written, bytes pending, this line and its newline. Once one line does not fit,
    // later ones are dropped too, even shorter ones, so the file has no gaps.
    if (file.size + static_cast<int64_t>(pending.size() + text.size()) + 1 > limit) {
        full = true;
        std::fprintf(
            stderr,
            "zambrelo: %s is full: it holds the events of the first %.3f s, %lld bytes at most; the run "
            "goes on without it\n",
            file.path.c_str(), machine::now_ns() / 1e9, static_cast<long long>(limit));
        return;
    }
    pending += text;
    pending += '\n';
    if (pending.size() >= trace_chunk) flush();
}

bool trace_file::flush() {
    if (pending.empty()) return file.error == 0;
    int64_t start = file.size;
    bool ok = out_write(file, pending.data(), pending.size());
    if (!ok && file.fd >= 0) {
        // Keep only the whole lines that reached the file.
        size_t reached = static_cast<size_t>(file.size - start);
        // With start 100 and "ab\ncd\n" pending, suppose 4 bytes arrive: the last newline among
        // them is at index 2, so keep is 103 and the stray "c" is cut off.
        std::string::size_type last = pending.rfind('\n', reached == 0 ? 0 : reached - 1);
        int64_t keep =
            reached == 0 || last == std::string::npos ? start : start + static_cast<int64_t>(last) + 1;
        if (keep < file.size) out_truncate(file, keep);
    }
    // Cleared after a failure as well, so lines that did not reach the file are not tried again.
    pending.clear();
    return ok;
}

bool trace_open(trace_file& t, const std::string& path) {
    t.pending.clear();
    t.full = false;
    return out_open(t.file, path);
}

bool trace_close(trace_file& t) {
    // Must come before the close, as lines below the chunk size are still only in memory.
    t.flush();
    return out_close(t.file);
}
