// SPDX-License-Identifier: GPL-2.0-or-later
// The transcript file: one line of the text window per line, written as given.
#include "platform/program/transcript.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine/text_lines.h"

namespace {

// "HH:MM TEXT", the game clock first.
std::string transcript_line(const std::string& text, int clock) {
    char heading[8] = "--";
    if (clock >= 0) std::snprintf(heading, sizeof heading, "%02d:%02d", clock / 60 % 24, clock % 60);
    return std::string(heading) + " " + text;
}

// All of text, or false with errno set; no buffer: a run that is killed
// keeps every line given.
bool write_all(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

struct transcript_file : text_lines::listener {
    int fd = -1;
    std::string path;
    int error = 0;  // errno of the write that stopped it; 0 while it goes on

    // A reader that went away (EPIPE) or a full disk stops the transcript
    // alone: the game and every other output go on, and it is said once.
    void line_written(const text_lines::line& l) override {
        if (fd < 0 || error != 0) return;
        if (write_all(fd, transcript_line(l.text, l.clock) + "\n")) return;
        error = errno;
        std::fprintf(stderr, "zambrelo: --transcript %s: stopped (%s); the game goes on without it\n",
                     path.c_str(), std::strerror(error));
    }
};

transcript_file transcript;

}  // namespace

bool transcript_open(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    // Opened without waiting: a pipe nobody reads would otherwise hold the
    // start for good. Its writes then wait for the reader, as a pipe's do.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "--transcript " + path + ": cannot be written (" +
                (errno == ENXIO ? std::string("no program reads that pipe") : std::strerror(errno)) + ")";
        return false;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    transcript.fd = fd;
    transcript.path = path;
    transcript.error = 0;
    text_lines::add_listener(&transcript);
    return true;
}

bool transcript_close(std::string& error) {
    if (transcript.fd < 0) return true;
    text_lines::remove_listener(&transcript);
    const int stopped = transcript.error;
    const bool closed = ::close(transcript.fd) == 0 || errno == EINTR;
    const int close_error = errno;
    transcript.fd = -1;
    // A stop was said when it came: only the status tells it again.
    error.clear();
    if (stopped == 0 && !closed)
        error =
            "--transcript " + transcript.path + ": cannot be written (" + std::strerror(close_error) + ")";
    return stopped == 0 && closed;
}
