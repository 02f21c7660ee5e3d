// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of whole-file loads: numbered names, the data directory, raw bytes, disk errors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/files.h"
#include "platform/machine/machine.h"
#include "platform/services/keys.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "state/game_state.h"
#include "support/screen_cells.h"
#include "support/screen_files.h"
#include "support/screen_keys.h"

namespace {

using screen_test::key_typist;
using screen_test::run_with;
using screen_test::scratch_directory;

// Fixture for loads into a 64-byte buffer. A test writes files through dir, calls a load function
// and compares the returned count, the bytes that arrived and sometimes the screen. The screen,
// the game state and the machine are shared by all tests in the process, so SetUp resets or sets
// them up before each test and TearDown undoes the machine settings.
class data_files : public ::testing::Test {
protected:
    scratch_directory dir;
    uint8_t buffer[64];

    void SetUp() override {
        reset_game_state();
        reset_console();
        enter_graphics_mode();
        console_set_window(6, 20, 39, 24, 1);
        // 0xEE marks bytes no load has touched; the files loaded into this buffer must not contain
        // it, or the checks for untouched bytes would prove nothing.
        std::memset(buffer, 0xEE, sizeof buffer);
    }
    void TearDown() override {
        // The member dir is destroyed only after TearDown, so the start directory is already moved
        // elsewhere by then.
        machine::set_backend(nullptr);
        machine::set_start_directory(".");
    }
    // Takes a load's return value directly: -1 and 0 both give an empty string, and the explicit
    // length keeps zero bytes. n must not exceed 64.
    std::string loaded(int n) { return std::string(reinterpret_cast<char*>(buffer), n > 0 ? n : 0); }
    const screen_test::glyph_shapes& shapes() {
        static screen_test::glyph_shapes g;
        return g;
    }
};

// Only the last two digits of the number reach the name: 107 gives "007" and 112 gives "012".
TEST_F(data_files, numbered_names_are_patched_in_place) {
    const struct {
        bool portrait;
        int n;
        const char* name;
    } cases[] = {
        {true, 7, "dessind7.007"},   {true, 31, "dessind7.031"}, {true, 0, "dessind7.000"},
        {true, 107, "dessind7.007"}, {true, 99, "dessind7.099"}, {false, 12, "tem012.txt"},
        {false, 3, "tem003.txt"},    {false, 112, "tem012.txt"}, {false, 0, "tem000.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file holds its own name, so the loaded text tells which file was opened.
        dir.write(std::string("roziz/") + c.name, c.name);
        int n = c.portrait ? load_portrait_file(c.n, buffer) : load_testimony_file(c.n, buffer);
        EXPECT_EQ(loaded(n), c.name);
        EXPECT_STREQ(c.portrait ? portrait_name : testimony_name, c.name);
    }
    // The two kinds keep separate names: loading testimony 3 must leave the portrait name at 007.
    // Both files exist from the loop above.
    load_portrait_file(7, buffer);
    load_testimony_file(3, buffer);
    EXPECT_STREQ(portrait_name, "dessind7.007");
    EXPECT_STREQ(testimony_name, "tem003.txt");
}

TEST_F(data_files, every_file_comes_from_roziz_when_it_exists) {
    dir.write("data.bin", "start");
    dir.write("roziz/data.bin", "roziz");
    dir.write("roziz/tem001.txt", "deux");
    EXPECT_EQ(loaded(load_file("roziz", "data.bin", buffer, sizeof buffer)), "roziz");
    // Repeated because the first load has already entered roziz; with no roziz inside it, the
    // second load must still find the file there.
    EXPECT_EQ(loaded(load_file("roziz", "data.bin", buffer, sizeof buffer)), "roziz");
    EXPECT_EQ(loaded(load_testimony_file(1, buffer)), "deux");
}

TEST_F(data_files, without_roziz_every_file_comes_from_the_start_directory) {
    dir.write("data.bin", "start");
    dir.write("tem001.txt", "un");
    EXPECT_EQ(loaded(load_file("roziz", "data.bin", buffer, sizeof buffer)), "start");
    EXPECT_EQ(loaded(load_testimony_file(1, buffer)), "un");
}

TEST_F(data_files, a_roziz_inside_roziz_is_entered_by_the_next_load) {
    dir.write("roziz/data.bin", "first");
    dir.write("roziz/roziz/data.bin", "second");
    EXPECT_EQ(loaded(load_file("roziz", "data.bin", buffer, sizeof buffer)), "first");
    // The same call now finds another roziz below the one it entered, so it goes one level deeper.
    EXPECT_EQ(loaded(load_file("roziz", "data.bin", buffer, sizeof buffer)), "second");
}

TEST_F(data_files, bytes_arrive_raw_and_in_order) {
    // Bytes that a text-mode or string-based read could alter: a CR LF pair, 0x1A as an
    // end-of-file mark, a zero, and 0xFF, which can be mistaken for EOF.
    const std::vector<uint8_t> bytes = {'a', 0x0D, 0x0A, 'b', 0x1A, 'c', 0x00, 0xFF, 0x1A, 'd'};
    dir.write("roziz/raw.bin", bytes);
    int n = load_file("roziz", "raw.bin", buffer, sizeof buffer);
    // Must stop the test on a mismatch, since n is used below as the end of a range.
    ASSERT_EQ(n, int(bytes.size()));
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + n), bytes);
    EXPECT_EQ(buffer[n], 0xEE);  // nothing appended
}

TEST_F(data_files, an_empty_file_leaves_the_buffer_as_it_was) {
    dir.write("roziz/empty.bin", "");
    uint8_t before[16384];
    // Screen memory is compared as well: an empty file returns 0 and must not bring up the disk
    // message that a missing file does.
    std::memcpy(before, machine::screen_state().memory, sizeof before);
    EXPECT_EQ(load_file("roziz", "empty.bin", buffer, sizeof buffer), 0);
    for (uint8_t b : buffer) ASSERT_EQ(b, 0xEE);
    EXPECT_EQ(std::memcmp(before, machine::screen_state().memory, sizeof before), 0);
}

TEST_F(data_files, a_file_longer_than_the_buffer_is_read_up_to_its_size) {
    std::vector<uint8_t> bytes(work_buffer_size + 100);
    // Multiplying by 7 gives 256 different values before repeating, so shifted or skipped bytes
    // show up.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    dir.write("roziz/tem005.txt", bytes);
    // The 16 extra bytes are a guard area. load_testimony_file takes no size, so work_buffer_size
    // is the limit it has to keep by itself.
    std::vector<uint8_t> big(work_buffer_size + 16, 0xEE);
    EXPECT_EQ(load_testimony_file(5, big.data()), work_buffer_size);
    for (int i = 0; i < work_buffer_size; ++i) ASSERT_EQ(big[i], uint8_t(i * 7)) << i;
    for (size_t i = work_buffer_size; i < big.size(); ++i) ASSERT_EQ(big[i], 0xEE) << i;

    dir.write("roziz/small.bin", "0123456789");
    EXPECT_EQ(load_file("roziz", "small.bin", buffer, 4), 4);
    EXPECT_EQ(loaded(4), "0123");
    EXPECT_EQ(buffer[4], 0xEE);
}

TEST_F(data_files, a_missing_file_shows_the_disk_message_and_waits_for_the_space_bar_alone) {
    dir.write("roziz/autre.bin", "x");
    // Earlier text must not survive beside the message: row 20 is checked as 13 characters plus 21
    // blanks, the full 34 columns from 6 to 39.
    console_print("ancien texte");
    key_typist typist;
    typist.key(0.5, 'a');
    typist.key(0.6, keys::enter);
    typist.key(0.7, keys::escape);
    ;
    typist.extended(0.8, 57);  // the space bar's scan code, as an extended key
    // 0xA0 without its top bit is 0x20, so a comparison that masks the code would wrongly accept
    // it.
    typist.key(0.9, 0xA0);     // a code whose low bits are a space
    typist.key(2.0, ' ');
    typist.key(2.0, 'z');  // left for the game
    int n = 0;
    ASSERT_TRUE(run_with(typist, 20, [&] { n = load_testimony_file(42, buffer); }));
    EXPECT_EQ(n, -1);
    // Two seconds is when the space is typed, so none of the earlier keys ended the wait.
    EXPECT_GE(machine::now_ns(), 2'000'000'000);
    for (uint8_t b : buffer) ASSERT_EQ(b, 0xEE);
    EXPECT_EQ(shapes().text_at(6, 20, 34), "ERREUR DISQUE" + std::string(21, ' '));
    EXPECT_EQ(shapes().text_at(6, 21, 34), "Appuyez sur la touche ESPACE" + std::string(6, ' '));
    EXPECT_EQ(text_window.column, 6);
    EXPECT_EQ(text_window.row, 22);
    uint16_t key = 0;
    // The keys before the space were consumed by the wait, while the one after it stays queued.
    EXPECT_EQ(poll_key(key), ordinary_key);
    EXPECT_EQ(key, 'z');
}

TEST_F(data_files, a_missing_file_waits_as_long_as_no_space_comes) {
    key_typist typist;
    typist.text(0.2, "abc\r");
    // False means the limit of 5 ran out with the load still waiting.
    EXPECT_FALSE(run_with(typist, 5, [&] { load_file("roziz", "absent.bin", buffer, sizeof buffer); }));
}

}  // namespace
