// SPDX-License-Identifier: GPL-2.0-or-later
// Input files read whole under a type and a size guard.
#include "platform/program/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

std::string size_text(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool read_input_fd(int fd, size_t limit, std::string& text, std::string& reason) {
    text.clear();
    struct stat st;
    if (fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        reason = "not a regular file";
        return false;
    }
    const std::string too_large = "larger than " + size_text(limit);
    if (st.st_size > static_cast<off_t>(limit)) {
        errno = EFBIG;
        reason = too_large;
        return false;
    }
    // Room for the size it has and one byte more, to see it grew; a file
    // that grows meanwhile is read up to the limit, no further.
    text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > limit) break;
            text.resize(text.size() * 2 > limit + 1 ? limit + 1 : text.size() * 2);
        }
        ssize_t n = ::read(fd, &text[got], text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            text.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > limit) {
        errno = EFBIG;
        reason = too_large;
        text.clear();
        return false;
    }
    text.resize(got);
    text.shrink_to_fit();
    return true;
}

bool read_input_file(const std::string& path, size_t limit, std::string& text, std::string& reason) {
    // Without waiting: opening a pipe would otherwise wait for its writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = read_input_fd(fd, limit, text, reason);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}
