// SPDX-License-Identifier: GPL-2.0-or-later
// Test support for the whole program: a small island written with the
// content library, and runs of game code driven by a script of keys, waits,
// conditions and snapshots on reference time.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/game_data.h"
#include "data/pictures.h"
#include "platform/machine/machine.h"
#include "platform/output/readback.h"
#include "platform/services/keys.h"
#include "presentation/presentation.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "support/frame_island_content.h"
#include "support/program_state.h"
#include "support/scratch_dir.h"
#include "support/test_backend.h"
#include "support/world_island.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/movement.h"

namespace frame_test {

// A stored text as the screen reads it back: @ { | } ~ are à é ù è ê.
inline std::string as_shown(const std::string& stored) {
    std::string s;
    for (char c : stored) {
        switch (c) {
        case '@':
            s += "\u00e0";
            break;
        case '{':
            s += "\u00e9";
            break;
        case '|':
            s += "\u00f9";
            break;
        case '}':
            s += "\u00e8";
            break;
        case '~':
            s += "\u00ea";
            break;
        default:
            s += c;
        }
    }
    return s;
}

// One line of a script: type a key (once the type-ahead buffer has room),
// let time pass, wait until a condition holds, or take a snapshot.
struct step {
    enum kind_t { key, wait, until, snap } kind;
    dos_key typed{false, 0};
    int64_t wait_ns = 0;
    std::function<bool()> condition;
    std::string name;
};

// A snapshot: when it was taken, the screen read back as text, and the
// video memory.
struct snapshot {
    int64_t at_ns = -1;
    std::string text;
    std::vector<std::string> lines;  // 25 of 40 cells, UTF-8
    std::vector<uint8_t> memory;
    std::string line(int row) const { return row >= 0 && row < int(lines.size()) ? lines[size_t(row)] : ""; }
    // Columns 6 to 39 of a row: the game's text window.
    std::string window(int row) const {
        std::string s;
        if (memory.size() < 16384) return s;
        for (int column = 6; column < 40; ++column) s += readback::cell_text(memory.data(), column, row);
        return s;
    }
};

// A script played from inside the service calls, as a user at the keyboard
// would: run() gives play() to the test backend to call after every spend.
struct player_script {
    // With ZAMBRELO_SNAPSHOTS set to a directory, every snapshot's video
    // memory is also written there as NAME.bin, to be looked at.
    static void keep(const std::string& name, const snapshot& shot) {
        const char* out = std::getenv("ZAMBRELO_SNAPSHOTS");
        if (out == nullptr) return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::ofstream f(std::string(out) + "/" + test->name() + "-" + name + ".bin", std::ios::binary);
        f.write(reinterpret_cast<const char*>(shot.memory.data()), std::streamsize(shot.memory.size()));
    }

    std::vector<step> steps;
    size_t next = 0;
    int64_t resume_ns = 0;  // end of the current wait
    bool waiting = false;
    std::map<std::string, snapshot> snaps;
    // Conditions that read the screen back are costly: a long run may test
    // them only this often.
    int64_t check_every_ns = 0;
    int64_t checked_ns = -1;

    virtual ~player_script() = default;

    virtual void play() {
        const int64_t now = machine::now_ns();
        while (next < steps.size()) {
            step& s = steps[next];
            if (s.kind == step::key) {
                bool typed = machine::push_key(s.typed.extended, s.typed.code);
                if (!typed) break;
            } else if (s.kind == step::wait) {
                if (!waiting) {
                    waiting = true;
                    resume_ns = now + s.wait_ns;
                }
                if (now < resume_ns) break;
                waiting = false;
            } else if (s.kind == step::until) {
                if (checked_ns >= 0 && now - checked_ns < check_every_ns) break;
                checked_ns = now;
                if (!s.condition()) break;
            } else {
                snapshot& shot = snaps[s.name];
                const machine::display& d = machine::screen_state();
                shot.at_ns = now;
                shot.text = readback::screen_text(d.memory);
                shot.memory.assign(d.memory, d.memory + sizeof d.memory);
                shot.lines.clear();
                for (int row = 0; row < 25; ++row) shot.lines.push_back(test_backend::screen_line(row));
                keep(s.name, shot);
            }
            ++next;
        }
    }
};

using test_backend::outcome;

// The small island: land with a road and the bicycles around the start
// point, water all around, the clock's dial, portraits 0 to 31,
// testimonies 42 and 43 and a short score.
struct small_island : ::testing::Test {
    scratch_dir scratch{"frame"};
    std::filesystem::path dir = scratch.path;
    island_content content;
    player_script script;

    // Every time slot of a day, 11:00 to 19:00.
    static constexpr int day_first_slot = 88;
    static constexpr int day_end_slot = 160;

    void SetUp() override {
        std::filesystem::create_directories(dir / "roziz");

        content.map.assign(size_t(144) * 155, 3);
        paint(90, 62, 142, 110, 1);
        paint(100, 69, 140, 69, 0);
        paint(110, 62, 110, 69, 0);
        paint(16, 17, 36, 37, 1);
        write_island();

        test_backend::reset(dir.string());
        reset_program();
    }
    void TearDown() override { machine::set_backend(nullptr); }

    // Screen pixels (inclusive) of the map in one terrain colour.
    void paint(int x0, int row0, int x1, int row1, int colour) {
        for (int row = row0; row <= row1; ++row)
            for (int x = x0; x <= x1; ++x) content.map[size_t(row - 1) * 144 + size_t(x)] = uint8_t(colour);
    }

    void write_island() { write_island_files((dir / "roziz").string(), content); }

    // An encounter at a screen pixel for the whole day.
    void add_encounter(int x, int row, int number, int figure = 35) {
        content.sightings.push_back(
            {kind_encounter, x, row, day_first_slot, day_end_slot, figure, number, ""});
    }

    // The program's own state as it stands before it runs.
    static void reset_program() { ::reset_program(); }

    // The play screen of a day as the day loop leaves it, without running
    // the start-up: the tests of single commands start here.
    void play_screen() {
        write_island();
        load_game_data();
        test_program::lay_out_play_screen();
    }

    // Keys pending now, before the code under test runs.
    static void press(const std::string& text) {
        for (char c : text) machine::push_char(uint8_t(c));
    }
    static void press_ext(uint8_t scan_code) { machine::push_extended(scan_code); }

    // ---- the script ---------------------------------------------------------
    void key(const dos_key& k) { script.steps.push_back({step::key, k, 0, {}, {}}); }
    void key(uint8_t code) { key(dos_key{false, code}); }
    void key_ext(uint8_t scan_code) { key(dos_key{true, scan_code}); }
    void type(const std::string& text) {
        for (char c : text) key(uint8_t(c));
    }
    void wait(double seconds) {
        script.steps.push_back({step::wait, {false, 0}, int64_t(seconds * 1e9), {}, {}});
    }
    void until(std::function<bool()> condition) {
        script.steps.push_back({step::until, {false, 0}, 0, std::move(condition), {}});
    }
    void snap(const std::string& name) { script.steps.push_back({step::snap, {false, 0}, 0, {}, name}); }
    // Waits until the text shows on a line of the screen.
    void until_shown(int row, const std::string& text) {
        until([row, text] { return test_backend::screen_line(row).find(text) != std::string::npos; });
    }

    const snapshot& shot(const std::string& name) {
        static const snapshot none;
        auto it = script.snaps.find(name);
        return it == script.snaps.end() ? none : it->second;
    }
    double seconds_at(const std::string& name) { return double(shot(name).at_ns) / 1e9; }

    int exit_code = 0;
    // Runs fn under a script for at most limit_s seconds of reference time.
    outcome run(const std::function<void()>& fn, double limit_s, player_script& played) {
        test_backend::each_spend([&played] { played.play(); });
        const test_backend::result r = test_backend::run(fn, int64_t(limit_s * 1e9));
        if (r.how == outcome::exited) exit_code = r.exit_code;
        return r.how;
    }
    outcome run(const std::function<void()>& fn, double limit_s) { return run(fn, limit_s, script); }

    // The times in seconds at which the trace shows an event.
    static std::vector<double> traced_at(const std::string& event) {
        std::vector<double> times;
        for (const std::string& l : test_backend::trace_lines()) {
            size_t space = l.find(' ');
            if (l.substr(space + 1) == event) times.push_back(std::stod(l.substr(0, space)) / 1000.0);
        }
        return times;
    }

    // The screen as it stands, as a snapshot.
    static snapshot now() {
        snapshot shot;
        const machine::display& d = machine::screen_state();
        shot.at_ns = machine::now_ns();
        shot.text = readback::screen_text(d.memory);
        shot.memory.assign(d.memory, d.memory + sizeof d.memory);
        for (int row = 0; row < 25; ++row) shot.lines.push_back(test_backend::screen_line(row));
        return shot;
    }

    // What the video memory holds now.
    static std::vector<uint8_t> video() {
        const machine::display& d = machine::screen_state();
        return std::vector<uint8_t>(d.memory, d.memory + sizeof d.memory);
    }
};

}  // namespace frame_test
