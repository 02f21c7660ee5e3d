// SPDX-License-Identifier: GPL-2.0-or-later
// Checked whole-file reads, and writes through a temporary name and a rename.
#include "content/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw content_error(path + ": " + what);
}

// Takes errno as it stands at the call, so callers build this string before any close or unlink,
// either of which may overwrite errno.
std::string reason() { return std::strerror(errno); }

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Writes all of `contents` to the open descriptor and closes it; false with
// errno set on the first failure.
bool write_all_and_close(int fd, const bytes& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        // A signal that interrupts the write before a byte has gone out is no failure; the same
        // range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno. EIO gives reason() something to report, and
            // leaving here avoids looping without progress.
            if (n == 0) errno = EIO;
            int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        // A write may take only part of the range, so the next one starts after the bytes already
        // accepted.
        done += size_t(n);
    }
    // Some file systems report a delayed write error only at close, so its result decides success
    // too.
    return ::close(fd) == 0;
}

// The temporary name beside `path`: hidden, and matching no name the game reads.
std::string temporary_name(const std::string& path) {
    fs::path p = path;
    // In process 412, "out/a.bin" gives "out/.a.bin.412.tmp". Staying in the same directory keeps
    // the later rename within one file system, where it replaces the target in a single step.
    return (p.parent_path() / ("." + p.filename().string() + "." + std::to_string(getpid()) + ".tmp"))
        .string();
}

// Writes `contents` under a new temporary name beside `path`; returns that name.
std::string write_temporary(const std::string& path, const bytes& contents) {
    std::string temp = temporary_name(path);
    ::unlink(temp.c_str());  // one left by a killed run of this same process id
    // O_EXCL refuses a name that exists, a symbolic link included, so nothing that appears after
    // the unlink is written through.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail(path, "cannot write: " + reason());
    if (!write_all_and_close(fd, contents)) {
        std::string why = reason();
        ::unlink(temp.c_str());
        fail(path, "cannot write: " + why);
    }
    return temp;
}

// A link's target, so that a rename replaces the file and keeps the link.
std::string through_links(const std::string& path) {
    struct stat st;
    // A name that does not exist yet comes back unchanged, which lets a new file be created under
    // it.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;  // a dangling link: replaced by the file
    std::string resolved = real;
    std::free(real);
    return resolved;
}

}  // namespace

// Kind and size are taken with fstat from the open descriptor, not from the path, so they describe
// the same file that is then read.
bytes read_file_bytes(const std::string& path, uint64_t limit) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail(path, "cannot open: " + reason());
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        std::string why = reason();
        ::close(fd);
        fail(path, "cannot read: " + why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(path, "is " + kind_of(st.st_mode) + ", not a regular file");
    }
    // Closes the descriptor before throwing, so it may be called only while fd is still open.
    auto too_large = [&](uint64_t size) {
        ::close(fd);
        fail(path,
             std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " this file may hold");
    };
    if (uint64_t(st.st_size) > limit) too_large(uint64_t(st.st_size));
    bytes contents(size_t(st.st_size));
    size_t got = 0;
    for (;;) {
        // A full buffer is enlarged before reading, because a read of 0 bytes would return 0 and
        // look like the end of the file. A 100-byte file fills its 100 bytes, grows the buffer to
        // 4196, and the next read returns 0 and ends the loop.
        if (got == contents.size()) {
            if (got > limit) too_large(got);  // the file grew while being read
            contents.resize(got + 4096);
        }
        ssize_t n = ::read(fd, contents.data() + got, contents.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = reason();
            ::close(fd);
            fail(path, "cannot read: " + why);
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    // Growth past the limit that did not fill the enlarged buffer is caught here. The descriptor
    // is already closed, so too_large cannot be used.
    if (got > limit)
        fail(path,
             std::to_string(got) + " bytes, more than the " + std::to_string(limit) + " this file may hold");
    contents.resize(got);
    return contents;
}

bool entry_exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

staged_file stage_file_bytes(const std::string& path, const bytes& contents) {
    staged_file f;
    f.path = path;
    f.target = through_links(path);
    struct stat st;
    // A directory is let through to the temporary-file route; the rename in put_in_place then
    // fails on it and reports the reason.
    if (::stat(f.target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        // A device or FIFO is written to, never replaced.
        int fd = ::open(f.target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || !write_all_and_close(fd, contents)) fail(path, "cannot write: " + reason());
        // The empty temporary name tells put_in_place and drop_staged that nothing is left to do.
        return f;
    }
    f.temporary = write_temporary(f.target, contents);
    return f;
}

void put_in_place(const staged_file& f) {
    if (f.temporary.empty()) return;
    // On failure the temporary file is removed here, so the caller need not call drop_staged after
    // an exception.
    if (::rename(f.temporary.c_str(), f.target.c_str()) != 0) {
        std::string why = reason();
        ::unlink(f.temporary.c_str());
        fail(f.path, "cannot write: " + why);
    }
}

void drop_staged(const staged_file& f) {
    if (!f.temporary.empty()) ::unlink(f.temporary.c_str());
}

void write_file_bytes(const std::string& path, const bytes& contents) {
    put_in_place(stage_file_bytes(path, contents));
}

void write_file_set(const std::string& directory, const std::map<std::string, bytes>& files,
                    const std::function<bool(const std::string& relative)>& own) {
    const fs::path base = directory;
    std::set<fs::path> folders = {base};
    for (const auto& f : files) folders.insert((base / f.first).parent_path());
    for (const fs::path& folder : folders) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) fail(folder.string(), "cannot create: " + ec.message());
    }

    std::vector<std::pair<std::string, std::string>> staged;  // temporary, final
    auto discard = [&](size_t from) {
        for (size_t i = from; i < staged.size(); ++i) ::unlink(staged[i].first.c_str());
    };
    for (const auto& f : files) {
        std::string final_name = (base / f.first).string();
        try {
            staged.push_back({write_temporary(final_name, f.second), final_name});
        } catch (const content_error&) {
            // write_temporary removes its own partial file when it fails, so only the files staged
            // before it are left to delete.
            discard(0);
            throw;
        }
    }
    for (size_t i = 0; i < staged.size(); ++i) {
        if (::rename(staged[i].first.c_str(), staged[i].second.c_str()) != 0) {
            std::string why = reason();
            // Entries before i already bear their final names; only the temporaries from i on are
            // removed.
            discard(i);
            fail(staged[i].second, "cannot write: " + why);
        }
    }

    // The stale entries: in the directory and its sub-directories, one level down.
    std::vector<fs::path> scanned = {base}, stale;
    // Sub-directories are appended to the list during the walk, so it goes by index; iterators
    // into the vector would not survive its growth.
    for (size_t i = 0; i < scanned.size(); ++i) {
        std::error_code ec;
        for (fs::directory_iterator it(scanned[i], ec), end; !ec && it != end; it.increment(ec)) {
            std::string relative = it->path().lexically_relative(base).generic_string();
            // The relative name uses forward slashes, such as "sub/a.txt", and must match the keys
            // of `files` exactly for an entry to be kept.
            if (own(relative) && !files.count(relative))
                stale.push_back(it->path());
            else if (i == 0 && it->symlink_status(ec).type() == fs::file_type::directory)
                scanned.push_back(it->path());
        }
        if (ec) fail(scanned[i].string(), "cannot list: " + ec.message());
    }
    // Removal waits until the listing is finished, so a directory is not changed while it is being
    // iterated, and a listing error deletes nothing.
    for (const fs::path& p : stale) {
        std::error_code ec;
        fs::remove(p, ec);
        if (ec) fail(p.string(), "cannot remove this file of an earlier build: " + ec.message());
    }
}
