// SPDX-License-Identifier: GPL-2.0-or-later
// DOS services: the type-ahead buffer, the time of day, files, exit.
#include "platform/services/dos.h"
#include "platform/machine/host_names.h"
#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace dos {
namespace {

// DOS gives handles 5 and up to a program; FILES=20 leaves 15 of them.
constexpr int first_handle = 5;
constexpr int max_files = 15;
std::FILE* files[max_files] = {};

// A plain DOS name: no drive, no path, no parent or current directory.
bool plain_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

// The host path of a name, or of a relative path of plain names joined by
// backslashes ("roziz\\data.bin"), each matched ignoring case. Error
// path_not_found when a directory on the way is missing, file_not_found
// for a name that is not a plain name or path.
int host_path(const char* name, std::string& path) {
    if (!name) return file_not_found;
    std::string rest = name;
    path = machine::current_directory();
    for (;;) {
        const std::string::size_type slash = rest.find('\\');
        const std::string part = rest.substr(0, slash);
        if (!plain_name(part)) return file_not_found;
        path = host_entry(path, part);
        if (slash == std::string::npos) return 0;
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return path_not_found;
        rest = rest.substr(slash + 1);
    }
}

std::FILE* file_of(int handle) {
    int i = handle - first_handle;
    if (i < 0 || i >= max_files) return nullptr;
    return files[i];
}

}  // namespace

int direct_console_input() {
    int byte = machine::read_key_byte();
    text_lines::key_polled(byte < 0);
    machine::spend(machine::cost::key_poll);
    return byte;
}

void flush_input_buffer() {
    machine::flush_key_buffer();
    machine::spend(machine::cost::key_flush);
}

time_of_day get_time() {
    // The clock starts at midnight with the machine. Delays read it in a
    // tight loop, so the last reading is kept for the rest of its hundredth.
    constexpr int64_t hundredth_ns = 10000000;
    static int64_t known_from = 0, known_to = 0;  // [from, to): the hundredth of t
    static time_of_day t{};
    int64_t now = machine::now_ns();
    if (now < known_from || now >= known_to) {
        int64_t count = now / hundredth_ns;
        known_from = count * hundredth_ns;
        known_to = known_from + hundredth_ns;
        int64_t h = count % (24LL * 3600 * 100);
        t.hundredths = static_cast<int>(h % 100);
        t.second = static_cast<int>(h / 100 % 60);
        t.minute = static_cast<int>(h / 6000 % 60);
        t.hour = static_cast<int>(h / 360000);
    }
    time_of_day reading = t;
    text_lines::clock_read();
    machine::spend(machine::cost::clock_read);
    return reading;
}

bool change_directory(const char* name) {
    bool ok = false;
    std::string path;
    if (name && plain_name(name) && host_path(name, path) == 0) {
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            machine::set_current_directory(path);
            ok = true;
        }
    }
    machine::trace(std::string("chdir ") + (name ? name : "") + (ok ? " ok" : " failed"));
    machine::spend(machine::cost::file_call);
    return ok;
}

namespace {

// Opens name into a free slot: its handle, or minus the DOS error code.
int open_file(const char* name) {
    std::string path;
    int handle = -host_path(name, path);
    if (handle == 0) {
        // Only regular files open: a directory, device or FIFO is denied
        // as DOS denies a directory, and nothing waits on a FIFO.
        struct stat st;
        int slot = 0;
        while (slot < max_files && files[slot]) ++slot;
        if (stat(path.c_str(), &st) != 0)
            handle = -file_not_found;
        else if (!S_ISREG(st.st_mode))
            handle = -access_denied;
        else if (slot == max_files)
            handle = -too_many_open_files;
        else if (!(files[slot] = std::fopen(path.c_str(), "rb")))
            handle = -access_denied;
        else
            handle = first_handle + slot;
    }
    machine::trace(std::string("open ") + (name ? name : "") + (handle >= 0 ? " ok" : " missing"));
    return handle;
}

}  // namespace

int open_read_only(const char* name) {
    int handle = open_file(name);
    machine::spend(machine::cost::file_call);
    return handle;
}

int check_file(const char* name) {
    int handle = open_file(name);
    if (handle < 0) return handle;
    std::fclose(files[handle - first_handle]);
    files[handle - first_handle] = nullptr;
    return 0;
}

int read(int handle, uint8_t* buffer, int count) {
    std::FILE* f = file_of(handle);
    int got = 0;
    if (f && buffer && count > 0) got = static_cast<int>(std::fread(buffer, 1, count, f));
    machine::spend(machine::cost_ns(machine::cost::file_read) +
                   machine::cost_ns(machine::cost::file_byte) * got);
    return got;
}

void close(int handle) {
    if (std::FILE* f = file_of(handle)) {
        std::fclose(f);
        files[handle - first_handle] = nullptr;
    }
    machine::spend(machine::cost::file_call);
}

int write(int handle, const uint8_t* buffer, int count) {
    std::FILE* out = handle == 1 ? stdout : handle == 2 ? stderr : nullptr;
    int put = 0;
    if (out && buffer && count > 0) {
        put = static_cast<int>(std::fwrite(buffer, 1, count, out));
        std::fflush(out);
    }
    machine::spend(machine::cost::file_call);
    return put;
}

bool get_current_directory(char* buffer, int capacity) {
    const std::string& dir = machine::current_directory();
    machine::spend(machine::cost::file_call);
    if (!buffer || capacity <= 0) return false;
    if (static_cast<int>(dir.size()) >= capacity) {
        buffer[0] = 0;
        return false;
    }
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return true;
}

int get_country() { return machine::country(); }

void exit_process(int code) {
    machine::trace("exit " + std::to_string(code));
    throw machine::run_end{code};
}

}  // namespace dos

namespace machine {

void close_all_files() {
    for (std::FILE*& f : dos::files) {
        if (f) std::fclose(f);
        f = nullptr;
    }
}

}  // namespace machine
