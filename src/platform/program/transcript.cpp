// SPDX-License-Identifier: GPL-2.0-or-later
// The transcript file: one line of the text window per line, flushed as written.
#include "platform/program/transcript.h"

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

struct transcript_file : text_lines::listener {
    std::FILE* file = nullptr;
    std::string path;
    bool failed = false;

    // Flushed line by line: a run that is killed keeps every line given.
    void line_written(const text_lines::line& l) override {
        if (!file || failed) return;
        const std::string text = transcript_line(l.text, l.clock) + "\n";
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) failed = true;
    }
};

transcript_file transcript;

}  // namespace

bool transcript_open(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        error = "--transcript " + path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    transcript.file = f;
    transcript.path = path;
    transcript.failed = false;
    text_lines::add_listener(&transcript);
    return true;
}

bool transcript_close(std::string& error) {
    if (!transcript.file) return true;
    text_lines::remove_listener(&transcript);
    const bool closed = std::fclose(transcript.file) == 0;
    transcript.file = nullptr;
    if (transcript.failed || !closed) {
        error = transcript.path + ": cannot be written";
        return false;
    }
    return true;
}
