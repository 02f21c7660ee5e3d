// SPDX-License-Identifier: GPL-2.0-or-later
// Checked output files on plain POSIX calls: stdio would hide a failed write
// until its buffer is flushed, long after the write that counted it.
#include "platform/output/out_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Keeps the first errno, since later failures usually follow from it; EIO stands in for a zero
// errno, so a failure can't leave error at 0.
void failed(out_file& f) {
    if (f.error == 0) f.error = errno != 0 ? errno : EIO;
}

}  // namespace

bool out_open(out_file& f, const std::string& path) {
    // The reset drops any descriptor f still holds without closing it, so close f before reusing
    // it.
    f = out_file{};
    f.path = path;
    f.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (f.fd < 0) {
        failed(f);
        return false;
    }
    return true;
}

bool out_write(out_file& f, const void* data, size_t n) {
    // Nothing is appended after a failure, so size keeps counting one unbroken run of bytes.
    if (f.fd < 0 || f.error != 0) return false;
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        // A write may take only part: with n = 100 and 60 taken, the next pass sends the other 40.
        ssize_t done = ::write(f.fd, p, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = ENOSPC;
            failed(f);
            return false;
        }
        f.size += done;
        p += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

// pwrite leaves the append position alone, and size stays as it is. An earlier error doesn't stop
// it, which lets wav_close complete its header.
bool out_write_at(out_file& f, int64_t offset, const void* data, size_t n) {
    if (f.fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t done = ::pwrite(f.fd, p, n, offset);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = ENOSPC;
            failed(f);
            return false;
        }
        p += done;
        offset += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

bool out_truncate(out_file& f, int64_t size) {
    if (f.fd < 0) return false;
    // A device such as /dev/full cannot be cut, and holds nothing anyway.
    if (::ftruncate(f.fd, size) != 0 && errno != EINVAL) {
        failed(f);
        return false;
    }
    f.size = size;
    return true;
}

bool out_close(out_file& f) {
    if (f.fd < 0) return false;
    // An interrupted close is not retried: on Linux the descriptor is already released.
    if (::close(f.fd) != 0 && errno != EINTR) failed(f);
    f.fd = -1;
    return f.error == 0;
}

std::string out_failure(const out_file& f) {
    return f.path + ": cannot be written (" + std::strerror(f.error != 0 ? f.error : EIO) + ")";
}
