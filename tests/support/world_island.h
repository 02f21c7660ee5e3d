// SPDX-License-Identifier: GPL-2.0-or-later
// Test support for the island world: a tiny writer of data directories and a
// fixture that puts the machine, the play state and the screen at day start.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/game_data.h"
#include "data/pictures.h"
#include "frame/program.h"
#include "platform/machine/machine.h"
#include "platform/services/power_on.h"
#include "platform/services/video_memory.h"
#include "screen/console.h"
#include "screen/framebuffer.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "support/program_state.h"
#include "support/scratch_dir.h"
#include "world/clock.h"
#include "world/cursor.h"
#include "world/movement.h"

namespace world_test {

// A data.bin laid out as the game reads it: header, section table, sightings
// at byte 23, then texts, figures, figure text index, figure texts, grid.
struct data_file {
    struct sighting {
        uint8_t b[8];
    };
    std::vector<sighting> sightings;
    bool end_record = true;
    std::vector<uint8_t> sighting_texts;
    std::vector<uint8_t> figures = std::vector<uint8_t>(36 * 160, 0);
    std::vector<std::string> figure_names = std::vector<std::string>(35);
    std::vector<uint8_t> grid = std::vector<uint8_t>(720, 0);

    // y is the screen row; the file keeps 199 - row.
    void add(int kind, int x, int row, int first_slot, int end_slot, int figure, int argument = 0,
             bool tolerant = false) {
        sighting s{};
        s.b[0] = uint8_t(kind | (tolerant ? 0x80 : 0));
        s.b[1] = uint8_t(x);
        s.b[2] = uint8_t(199 - row);
        s.b[3] = uint8_t(first_slot);
        s.b[4] = uint8_t(end_slot);
        s.b[5] = uint8_t(figure);
        s.b[6] = uint8_t(argument & 0xFF);
        s.b[7] = uint8_t(argument >> 8);
        sightings.push_back(s);
    }
    // A marked_string in sighting_texts; gives its offset.
    int text(const std::string& t) {
        int at = int(sighting_texts.size());
        for (size_t i = 0; i < t.size(); ++i)
            sighting_texts.push_back(uint8_t(t[i]) | (i + 1 == t.size() ? 0x80 : 0));
        return at;
    }
    void portrait_at(int x, int row, int n) { grid[36 * ((159 - row) / 8) + 2 * (x / 8)] = uint8_t(n); }
    // Every byte of figure n set to `fill`.
    void figure(int n, uint8_t fill) { std::memset(&figures[160 * n], fill, 160); }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(23, 0);
        for (const sighting& s : sightings) out.insert(out.end(), s.b, s.b + 8);
        if (end_record) out.insert(out.end(), 8, 0);
        auto section = [&](int n) {
            int rel = int(out.size()) - 7;
            out[7 + 2 * n] = uint8_t(rel & 0xFF);
            out[8 + 2 * n] = uint8_t(rel >> 8);
        };
        section(0);
        out.insert(out.end(), sighting_texts.begin(), sighting_texts.end());
        section(1);
        out.insert(out.end(), figures.begin(), figures.end());
        std::vector<uint8_t> names;
        std::vector<uint8_t> index;
        for (const std::string& name : figure_names) {
            index.push_back(uint8_t(names.size() & 0xFF));
            index.push_back(uint8_t(names.size() >> 8));
            index.push_back(0);
            std::string t = name.empty() ? "?" : name;
            for (size_t i = 0; i < t.size(); ++i)
                names.push_back(uint8_t(t[i]) | (i + 1 == t.size() ? 0x80 : 0));
        }
        section(2);
        out.insert(out.end(), index.begin(), index.end());
        section(3);
        out.insert(out.end(), names.begin(), names.end());
        section(4);
        out.insert(out.end(), grid.begin(), grid.end());
        return out;
    }
};

// A portrait_file: caption (17 codes), W, H, then the row pairs.
inline std::vector<uint8_t> portrait_bytes(const std::string& caption, int w, int h,
                                           const std::vector<uint8_t>& pairs) {
    std::vector<uint8_t> out(40, 0);
    for (int i = 0; i < 17; ++i) out[7 + i] = uint8_t(i < int(caption.size()) ? caption[i] : ' ');
    out[29] = uint8_t(w);
    out[31] = uint8_t(h);
    out.insert(out.end(), pairs.begin(), pairs.end());
    return out;
}

// A picture_file: W, H, then the rows.
inline std::vector<uint8_t> picture_bytes(int w, int h, const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> out(23, 0);
    out[13] = uint8_t(w);
    out[15] = uint8_t(h);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// A testimony file: 5 bytes not read, the text, and its 0 byte if asked.
inline std::vector<uint8_t> testimony_bytes(const std::string& text, bool terminated = true) {
    std::vector<uint8_t> out(5, 'x');
    out.insert(out.end(), text.begin(), text.end());
    if (terminated) out.push_back(0);
    return out;
}

// The machine at power-on in graphics mode, the play state at program
// start, the game's text window, and a scratch data directory.
struct day_start : ::testing::Test {
    scratch_dir scratch{"world"};
    std::filesystem::path dir = scratch.path;

    void SetUp() override {
        machine::set_backend(nullptr);
        std::filesystem::create_directories(dir / "roziz");
        machine::set_start_directory(dir.string());
        services::power_on();
        reset_program();
        enter_graphics_mode();
        console_set_window(6, 20, 39, 24, 1);
        build_cursors();
        convert_landing_stages();
    }
    void TearDown() override { machine::set_backend(nullptr); }

    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream f(dir / "roziz" / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void install(const data_file& d) {
        write("data.bin", d.bytes());
        load_game_data();
    }

    // Fills the rectangle of screen pixels (inclusive) with a colour.
    static void paint(int x0, int y0, int x1, int y1, int colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set_pixel(x, y, colour);
    }
    static std::vector<uint8_t> video() {
        const machine::display& d = machine::screen_state();
        return std::vector<uint8_t>(d.memory, d.memory + sizeof d.memory);
    }
    static void at(int x, int y, int mode = on_foot) {
        game_state.player_x = int16_t(x);
        game_state.player_y = int16_t(y);
        game_state.travel_mode = int16_t(mode);
    }
    static void clock(int hour, int minute) {
        game_state.clock_hour = int16_t(hour);
        game_state.clock_minute = int16_t(minute);
    }
};

}  // namespace world_test
