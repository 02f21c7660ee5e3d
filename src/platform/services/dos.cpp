// DOS services: the type-ahead buffer, the time of day, files, exit.
#include "platform/services/dos.h"
#include "platform/machine/machine.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace dos {
namespace {

// DOS gives handles 5 and up to a program; FILES=20 leaves 15 of them.
constexpr int first_handle = 5;
constexpr int max_files = 15;
std::FILE* files[max_files] = {};

// A plain DOS name: no drive, no path, no parent or current directory.
bool plain_name(const char* name) {
    if (!name || !*name) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return true;
}

bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return *a == *b;
}

// DOS names ignore case; the host's do not. The exact name wins, else the
// first entry of the directory that matches it ignoring case.
std::string host_path(const char* name) {
    const std::string& dir = machine::current_directory();
    std::string exact = dir + "/" + name;
    struct stat st;
    if (stat(exact.c_str(), &st) == 0) return exact;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (same_ignoring_case(e->d_name, name)) {
                std::string found = dir + "/" + e->d_name;
                closedir(d);
                return found;
            }
        }
        closedir(d);
    }
    return exact;
}

std::FILE* file_of(int handle) {
    int i = handle - first_handle;
    if (i < 0 || i >= max_files) return nullptr;
    return files[i];
}

}  // namespace

int direct_console_input() {
    int byte = machine::read_key_byte();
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
    static int64_t known_from = 0, known_to = 0;   // [from, to): the hundredth of t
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
    machine::spend(machine::cost::clock_read);
    return reading;
}

bool change_directory(const char* name) {
    bool ok = false;
    if (plain_name(name)) {
        std::string path = host_path(name);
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

int open_read_only(const char* name) {
    int handle = -1;
    if (plain_name(name)) {
        for (int i = 0; i < max_files; ++i) {
            if (files[i]) continue;
            std::string path = host_path(name);
            struct stat st;
            if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                files[i] = std::fopen(path.c_str(), "rb");
                if (files[i]) handle = first_handle + i;
            }
            break;
        }
    }
    machine::trace(std::string("open ") + (name ? name : "") + (handle >= 0 ? " ok" : " missing"));
    machine::spend(machine::cost::file_call);
    return handle;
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
