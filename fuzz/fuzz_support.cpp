// SPDX-License-Identifier: GPL-2.0-or-later
// The fuzz targets' scratch island, program reset and keyed runs.
#include "fuzz_support.h"

#include "frame/program.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/machine/machine.h"
#include "platform/services/power_on.h"
#include "support/program_state.h"
#include "support/test_backend.h"
#include "world/cursor.h"

#ifndef ZAMBRELO_FUZZ_ISLAND
#error "ZAMBRELO_FUZZ_ISLAND must name the built island's roziz directory"
#endif

namespace fs = std::filesystem;

namespace fuzz {
namespace {

fs::path scratch_roziz() { return fs::path(start_directory()) / "roziz"; }

// Registered with atexit by start_directory. The error_code overload keeps a failed removal from
// throwing during exit.
void remove_scratch() {
    std::error_code ignored;
    fs::remove_all(fs::path(start_directory()), ignored);
}

}  // namespace

const std::string& start_directory() {
    static std::string dir;
    // A filled string doubles as the mark that the directory is already made, so the copying below
    // runs once per process.
    if (!dir.empty()) return dir;
    // Memory-backed when the host has it: every run rewrites a file.
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps targets running side by side out of each other's files.
    dir = (base / ("zambrelo-fuzz-" + std::to_string(::getpid()))).string();
    std::error_code ignored;
    // Clears what an earlier process with the same id may have left; copy_file below has no
    // overwrite option and would throw on an existing file.
    fs::remove_all(dir, ignored);
    fs::create_directories(fs::path(dir) / "roziz");
    for (const auto& entry : fs::directory_iterator(ZAMBRELO_FUZZ_ISLAND))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), fs::path(dir) / "roziz" / entry.path().filename());
    // Registered after dir is constructed, so at exit the handler runs before dir is destroyed and
    // can still read the path.
    std::atexit(remove_scratch);
    return dir;
}

void finding(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void put_file(const char* name, const uint8_t* data, size_t size) {
    std::ofstream out(scratch_roziz() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) finding(std::string("fuzz: cannot write ") + name + " into the scratch island");
}

void restore_file(const char* name) {
    fs::copy_file(fs::path(ZAMBRELO_FUZZ_ISLAND) / name, scratch_roziz() / name,
                  fs::copy_options::overwrite_existing);
}

void reset_program(double speed) {
    services::start_machine({start_directory(), machine::country(), speed, nullptr, nullptr});
    machine::set_speaker_sink(nullptr);

    ::reset_program();  // the game's, not this one
    build_cursors();
}

bool play(const std::function<void()>& fn, double limit_s, const std::vector<key>& keys, double every_s) {
    // One key of the cycle every every_s, once the last one has gone in.
    size_t next = 0;
    int64_t next_ns = machine::now_ns();
    const int64_t every_ns = int64_t(every_s * 1e9);
    // The hook holds references to this call's locals and parameters, so it is valid only while
    // play is running.
    test_backend::each_spend([&] {
        const int64_t now = machine::now_ns();
        if (keys.empty() || now < next_ns) return;
        const key& k = keys[next % keys.size()];
        // A key that is refused does not advance the cycle: the same one is tried again after the
        // next wait.
        if (machine::push_key(k.extended, k.code)) ++next;
        // Counted from now, not from the missed due time, so a long spend brings no burst: with
        // every_s 0.4, a key due at 0.4 s but entered at 1.0 s puts the next at 1.4 s.
        next_ns = now + every_ns;
    });
    return test_backend::run(fn, int64_t(limit_s * 1e9)).how == test_backend::outcome::returned;
}

void lay_out_play_screen() { test_program::lay_out_play_screen(); }

}  // namespace fuzz
