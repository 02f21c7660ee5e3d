// The fuzz targets' scratch island, program reset and keyed runs.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/pictures.h"
#include "frame/game_state.h"
#include "platform/machine.h"
#include "presentation/presentation.h"
#include "screen/console.h"
#include "sound/music.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/movement.h"
#include "data/game_data.h"

#ifndef ZAMBRELO_FUZZ_ISLAND
#error "ZAMBRELO_FUZZ_ISLAND must name the built island's roziz directory"
#endif

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// The landing stages as the program stores them, before any conversion.
landing_stage_t stored_stages[5];
bool stages_taken = false;

fs::path scratch_roziz() { return fs::path(start_directory()) / "roziz"; }

void remove_scratch() {
    std::error_code ignored;
    fs::remove_all(fs::path(start_directory()), ignored);
}

struct feed_backend : machine::backend {
    std::vector<key> keys;
    size_t next = 0;
    int64_t every_ns = 0;
    int64_t next_ns = 0;
    int64_t deadline_ns = INT64_MAX;   // outside play(): no limit
    bool timed_out = false;

    void after_spend() override {
        const int64_t now = machine::now_ns();
        if (!keys.empty() && now >= next_ns) {
            const key& k = keys[next % keys.size()];
            if (k.extended ? machine::push_extended(k.code) : machine::push_char(k.code)) ++next;
            next_ns = now + every_ns;
        }
        if (now > deadline_ns) {
            timed_out = true;
            throw machine::run_end{-1};
        }
    }
};

feed_backend feed;

}  // namespace

const std::string& start_directory() {
    static std::string dir;
    if (!dir.empty()) return dir;
    // Memory-backed when the host has it: every run rewrites a file.
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = (base / ("zambrelo-fuzz-" + std::to_string(::getpid()))).string();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(fs::path(dir) / "roziz");
    for (const auto& entry : fs::directory_iterator(ZAMBRELO_FUZZ_ISLAND))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), fs::path(dir) / "roziz" / entry.path().filename());
    std::atexit(remove_scratch);
    return dir;
}

void put_file(const char* name, const uint8_t* data, size_t size) {
    std::ofstream out(scratch_roziz() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s into the scratch island\n", name);
        std::abort();
    }
}

void restore_file(const char* name) {
    fs::copy_file(fs::path(ZAMBRELO_FUZZ_ISLAND) / name, scratch_roziz() / name,
                  fs::copy_options::overwrite_existing);
}

void reset_program(double speed) {
    if (!stages_taken) {
        std::memcpy(stored_stages, landing_stage, sizeof stored_stages);
        stages_taken = true;
    }
    machine::set_backend(&feed);
    machine::set_trace_sink(nullptr);
    machine::set_speaker_sink(nullptr);
    machine::set_speed(speed);
    machine::set_start_directory(start_directory());
    machine::reset();

    reset_game_state();
    reset_console();
    std::memcpy(landing_stage, stored_stages, sizeof landing_stage);
    hand_positions[0] = 55;
    hand_positions[1] = 0;
    blink_counter = 0;
    blink_state = 0;
    gallery_count = 0;
    spot_stage = -1;
    demo_walk_selector = 0;
    music_enabled = 0;
    score_position = 0;
    score_length = 0;
    note_countdown = 1;
    note_length = 0;
    tempo = 0;
    octave_base = 0;
    build_cursors();
}

bool play(const std::function<void()>& fn, double limit_s, const std::vector<key>& keys, double every_s) {
    feed.keys = keys;
    feed.next = 0;
    feed.every_ns = int64_t(every_s * 1e9);
    feed.next_ns = machine::now_ns();
    feed.deadline_ns = machine::now_ns() + int64_t(limit_s * 1e9);
    feed.timed_out = false;
    bool returned = true;
    try {
        fn();
    } catch (const machine::run_end&) {
        returned = false;
    }
    feed.keys.clear();
    feed.deadline_ns = INT64_MAX;
    return returned;
}

void lay_out_play_screen() {
    music_install();
    load_score("tavro.cmp");
    convert_landing_stages();
    enter_graphics_mode();
    draw_screen_layout();
    game_state.clock_hour = 11;
    game_state.clock_minute = 0;
    draw_clock_hands(11, 0);
    reset_day();
    game_state.current_portrait = -1;
}

}  // namespace fuzz
