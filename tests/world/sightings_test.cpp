// SPDX-License-Identifier: GPL-2.0-or-later
// Sightings by place and time, the look, search and question commands, portraits and testimonies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/files.h"
#include "support/screen_cells.h"
#include "support/screen_keys.h"
#include "support/world_island.h"
#include "world/sightings.h"

using world_test::data_file;
using world_test::day_start;

namespace {

// The shapes are built at the first call and then shared by the tests, so the cost of making them
// is paid once per run.
const screen_test::glyph_shapes& shapes() {
    static screen_test::glyph_shapes s;
    return s;
}

// Reads 34 cells from column 6 of screen row 20 + row and trims the blanks on the right. On a
// blank row find_last_not_of gives npos, npos + 1 wraps to 0, and erase(0) leaves "", which is
// what the tests compare with.
std::string window_row(int row) {
    std::string s = shapes().text_at(6, 20 + row, 34);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Counts the files the game opened, by name.
struct opened_files : machine::trace_sink {
    // Holds the file name together with its result, such as "tem012.txt ok" or "dessind7.005
    // missing", in the order the files were opened.
    std::vector<std::string> names;
    void line(const std::string& text) override {
        size_t at = text.find(" open ");
        if (at != std::string::npos) names.push_back(text.substr(at + 6));
    }
    // Compares whole entries, so the result must be part of the argument: a failed open of a file
    // does not count as an "ok" one.
    int count(const std::string& name_and_result) const {
        return int(std::count(names.begin(), names.end(), name_and_result));
    }
};

// An island with named figures whose sprites differ, the player at (60, 100)
// at 12:00 (slot 96).
struct world_sightings : day_start {
    // The data being composed. The game sees nothing of it until install(d), or until a test
    // writes data.bin itself and calls load_game_data().
    data_file d;
    opened_files opened;

    void SetUp() override {
        day_start::SetUp();
        for (int n = 0; n < 36; ++n) {
            // The values passed differ for all 36 figures, because 37 is odd and the products
            // cannot meet within 256: figure 7 gives 260, which wraps to 4. shows_figure depends
            // on such differences to tell figures apart.
            d.figure(n, uint8_t(n * 37 + 1));
            d.figure_names[std::min(n, 34)] = n < 35 ? "FIGURE " + std::to_string(n) : "";
        }
        at(60, 100);
        clock(0, 0);
        // Set last, so that files opened by the base SetUp are not counted.
        machine::set_trace_sink(&opened);
    }
    void TearDown() override {
        // The sink is a member of the fixture, so the game must let go of it before the fixture is
        // destroyed.
        machine::set_trace_sink(nullptr);
        day_start::TearDown();
    }
    // The figure box shows figure n exactly.
    bool shows_figure(int n) {
        // Draws figure n over the box and checks that no byte of the screen changed. A true result
        // therefore leaves the screen as it was, but a false one leaves figure n drawn there.
        std::vector<uint8_t> now = video();
        draw_figure(n, 3, 0);
        return video() == now;
    }
};

// ---- find_sighting -----------------------------------------------------------

TEST_F(world_sightings, result_1_takes_the_first_record_of_the_kind_asked) {
    // A look comes first to show that it is passed over, and two questions follow to show that the
    // earlier one wins.
    d.add(kind_look, 60, 100, 90, 120, 3, d.text("LOOK"));
    d.add(kind_question, 60, 100, 90, 120, 4, 1);
    d.add(kind_question, 60, 100, 90, 120, 5, 2);
    install(d);
    int record = -1;
    EXPECT_EQ(find_sighting(kind_question, record), 1);
    // The sightings start at byte 23 of the data and take 8 bytes each, so the second record is at
    // 31.
    EXPECT_EQ(record, 23 + 8);
    EXPECT_TRUE(shows_figure(4));
    EXPECT_EQ(window_row(0), "FIGURE 4");
}

TEST_F(world_sightings, result_2_shows_the_last_matching_record_of_another_kind) {
    d.add(kind_question, 60, 100, 90, 120, 4, 1);
    d.add(kind_look, 60, 100, 90, 120, 6, 0);
    d.add(kind_question, 61, 100, 90, 120, 7, 1);  // elsewhere
    install(d);
    int record = -1;
    // No search record exists here, so the result is 2. Both the question and the look match the
    // place, and the look, being later, gives the record and the figure.
    EXPECT_EQ(find_sighting(kind_search, record), 2);
    EXPECT_EQ(record, 23 + 8);
    EXPECT_TRUE(shows_figure(6));
}

TEST_F(world_sightings, search_where_only_a_question_matches_finds_nothing_after_the_figure) {
    d.add(kind_question, 60, 100, 90, 120, 4, 1);
    install(d);
    search_command();
    EXPECT_TRUE(shows_figure(4));
    EXPECT_EQ(window_row(0), "FIGURE 4");
    // Result 2 is not enough for the command: it shows the figure and its name, then reports on
    // the next row that nothing was found.
    EXPECT_EQ(window_row(1), "Il n'y a rien.");
}

TEST_F(world_sightings, nothing_here_shows_the_nobody_figure_and_no_text) {
    d.add(kind_search, 10, 10, 90, 120, 4, d.text("FAR"));
    install(d);
    // Starts at a value other than -1, to show that a failed search overwrites it.
    int record = 5;
    EXPECT_EQ(find_sighting(kind_search, record), 0);
    EXPECT_EQ(record, -1);
    EXPECT_TRUE(shows_figure(35));
    EXPECT_EQ(window_row(0), "");
}

TEST_F(world_sightings, tolerance_widens_the_place_to_nine_pixels) {
    d.add(kind_question | 0, 100, 79, 90, 120, 4, 1, true);  // (100, 120) upward
    d.add(kind_search, 100, 79, 90, 120, 5, d.text("X"), false);
    install(d);
    // The 5 by 5 positions cover the nine accepted places and a ring one pixel wide around them.
    for (int y = 77; y <= 81; ++y) {
        for (int x = 98; x <= 102; ++x) {
            at(x, y);
            int record = -1;
            const bool near = x >= 99 && x <= 101 && y >= 78 && y <= 80;
            // Compared with 1 and not with 0, because the other kind's record can still match: at
            // (99, 79) a search meets the tolerant question and gives 2.
            EXPECT_EQ(find_sighting(kind_question, record) == 1, near) << x << "," << y;
            EXPECT_EQ(find_sighting(kind_search, record) == 1, x == 100 && y == 79) << x << "," << y;
        }
    }
}

TEST_F(world_sightings, time_slots_include_the_first_and_exclude_the_end) {
    d.add(kind_question, 60, 100, 96, 100, 4, 1);
    install(d);
    // The record runs from slot 96 to slot 100. Slots change every eight minutes here, so 0:31 is
    // still in slot 99, while 0:32 begins slot 100, the excluded end.
    struct {
        int hour, minute;
        bool met;
    } times[] = {{11, 59, false}, {0, 0, true}, {0, 31, true}, {0, 32, false}};
    for (auto t : times) {
        clock(t.hour, t.minute);
        int record = -1;
        EXPECT_EQ(find_sighting(kind_question, record), t.met ? 1 : 0) << t.hour << ":" << t.minute;
    }
}

TEST_F(world_sightings, figure_36_shows_figure_1_and_no_text_and_encounters_print_none) {
    d.add(kind_question, 60, 100, 90, 120, 36, 1);
    d.add(kind_encounter, 61, 100, 90, 120, 8, 3);
    install(d);
    int record = -1;
    find_sighting(kind_question, record);
    // Figure number 36 is drawn with the sprite of figure 1, but figure 1's name is not printed
    // with it.
    EXPECT_TRUE(shows_figure(1));
    EXPECT_EQ(window_row(0), "");
    at(61, 100);
    EXPECT_EQ(find_sighting(kind_encounter, record), 1);
    // Byte 6 of the record holds the number given to add, here the encounter's 3.
    EXPECT_EQ(data_buffer[record + 6], 3);
    EXPECT_TRUE(shows_figure(8));
    EXPECT_EQ(window_row(0), "");
}

TEST_F(world_sightings, figures_15_and_13_at_its_place_start_the_music) {
    d.add(kind_look, 60, 100, 90, 120, 15, 0);
    d.add(kind_look, 116, 71, 90, 120, 13, 0);
    d.add(kind_look, 117, 71, 90, 120, 13, 0);
    install(d);
    struct {
        int x, y;
        bool starts;
    } places[] = {{60, 100, true}, {116, 71, true}, {117, 71, false}};
    for (auto p : places) {
        // Cleared in each round, or the 1 left by the place before would hide that (117, 71)
        // starts nothing.
        music_enabled = 0;
        at(p.x, p.y);
        int record = -1;
        // The records are looks and the request is a search, so a match of another kind is enough
        // to start the music.
        find_sighting(kind_search, record);
        EXPECT_EQ(music_enabled, p.starts ? 1 : 0) << p.x << "," << p.y;
    }
}

// ---- look and search ------------------------------------------------------------------

TEST_F(world_sightings, search_prints_the_text_found_every_time) {
    d.add(kind_search, 60, 100, 90, 120, 4, d.text("UNE CL{ *3"));
    install(d);
    // The second round shows that a find is not used up, and that the rows are the same again
    // rather than printed further down.
    for (int i = 0; i < 2; ++i) {
        search_command();
        EXPECT_EQ(window_row(1), "Vous trouvez :");
        EXPECT_EQ(window_row(2), "UNE CL\x82 *3");
    }
}

TEST_F(world_sightings, look_draws_a_portrait_once_per_place_and_names_the_landing_stage) {
    d.add(kind_look, 136, 62, 90, 120, 35, d.text("LE PORT"));
    d.portrait_at(136, 62, 7);
    // The neighbouring place has the same portrait 7, so walking between the two must not load it
    // again.
    d.portrait_at(136, 61, 7);
    d.portrait_at(100, 100, 8);
    install(d);
    write("dessind7.007", world_test::portrait_bytes("Port", 1, 3, {0x0F}));
    write("dessind7.008", world_test::portrait_bytes("Bois", 1, 3, {0xF0}));
    // No portrait is current, so the first look has to load number 7.
    game_state.current_portrait = -1;

    at(136, 62);
    look_command();
    EXPECT_EQ(get_pixel(168, 128), 0);
    EXPECT_EQ(window_row(0), "LE PORT");
    EXPECT_EQ(window_row(1), "Il y a un embarcad\x8Are.");
    // Covers part of the portrait with colour 2. A second drawing would bring back colour 0 at
    // this pixel.
    paint(168, 128, 171, 129, 2);
    look_command();
    EXPECT_EQ(get_pixel(168, 128), 2) << "the same portrait is not drawn again";
    EXPECT_EQ(opened.count("dessind7.007 ok"), 1);

    at(136, 61, by_boat);
    look_command();
    // The literal is in two parts because a hexadecimal escape takes in all the hex digits that
    // follow it: \x82 would swallow the "ba" of "barcad".
    EXPECT_EQ(window_row(0),
              "Il y a un d\x82"
              "barcad\x8Are.");

    at(100, 100);
    look_command();
    // Portrait 8 has the byte 0xF0 where portrait 7 has 0x0F, so the colours of these two rows are
    // the reverse of portrait 7's, which had 0 in row 128.
    EXPECT_EQ(get_pixel(168, 128), 3);
    EXPECT_EQ(get_pixel(168, 129), 0);
    EXPECT_EQ(game_state.current_portrait, 8);
    EXPECT_EQ(game_state.current_testimony, -1);
}

// ---- testimonies ---------------------------------------------------------------

TEST_F(world_sightings, a_testimony_asked_twice_is_read_once_until_a_portrait_replaces_it) {
    d.add(kind_question, 60, 100, 90, 120, 4, 12);
    d.portrait_at(60, 100, 2);
    d.portrait_at(70, 100, 3);
    install(d);
    // The "#" is a line break in the stored text, so the two words appear on separate rows.
    write("tem012.txt", world_test::testimony_bytes("OUI#NON"));
    write("dessind7.003", world_test::portrait_bytes("", 1, 3, {0}));

    question_command();
    EXPECT_EQ(window_row(1), "OUI");
    EXPECT_EQ(window_row(2), "NON");
    EXPECT_EQ(game_state.current_testimony, 12);
    // Portraits and testimonies are loaded into the same work_buffer, so making a testimony
    // current means that no portrait is.
    EXPECT_EQ(game_state.current_portrait, -1);
    question_command();
    EXPECT_EQ(window_row(2), "NON");
    // The second question typed the text from the buffer without opening the file again.
    EXPECT_EQ(opened.count("tem012.txt ok"), 1);

    at(70, 100);
    look_command();
    // The portrait has overwritten the text in the buffer. If the number 12 stayed, the next
    // question would type portrait bytes as a testimony.
    EXPECT_EQ(game_state.current_testimony, -1);
    at(60, 100);
    question_command();
    EXPECT_EQ(opened.count("tem012.txt ok"), 2);
    EXPECT_EQ(window_row(2), "NON");
}

TEST_F(world_sightings, the_action_key_pauses_a_testimony_with_a_blinking_mark) {
    write("tem001.txt", world_test::testimony_bytes("ABCDEFGH"));
    std::vector<std::string> rows;
    std::vector<double> shown_at;  // when each of the rows first showed
    test_backend::each_spend([&rows, &shown_at] {
        std::string r = shapes().text_at(6, 20, 10);
        r.erase(r.find_last_not_of(' ') + 1);
        // Records changes only, so neighbouring entries of rows differ, and shown_at[i] is the
        // time at which rows[i] appeared.
        if (!rows.empty() && rows.back() == r) return;
        rows.push_back(r);
        shown_at.push_back(double(machine::now_ns()) / 1e9);
    });
    screen_test::key_typist typist;
    const double t = machine::now_ns() / 1e9;
    // The first key pauses the typing at 0.35 s and the second ends the pause at 2.0 s, which
    // leaves 1.65 s of blinking.
    typist.key(t + 0.35, ' ');
    typist.key(t + 2.0, ' ');
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { show_testimony(1); }));

    EXPECT_EQ(rows.back(), "ABCDEFGH");
    // The mark stands after the last letter written, blinks, and goes.
    auto mark = std::find_if(rows.begin(), rows.end(),
                             [](const std::string& r) { return !r.empty() && r.back() == '_'; });
    ASSERT_NE(mark, rows.end());
    const std::string before = mark->substr(0, mark->size() - 1);
    // By 0.35 s some letters are out but not all eight, so the pause fell within the text.
    EXPECT_GE(before.size(), 2u);
    EXPECT_LE(before.size(), 6u);
    // As rows holds changes only, a second entry with the mark means that it disappeared in
    // between.
    EXPECT_GE(std::count(rows.begin(), rows.end(), *mark), 2) << "it blinks";
    EXPECT_NE(std::find(rows.begin(), rows.end(), before), rows.end());
    // It blinks at three tenths: after the first wait (which the clock's
    // tenths may cut short) and before the key that ends the pause.
    const size_t first = size_t(mark - rows.begin());
    // From first to end the rows alternate between the text with the mark and without it. The run
    // stops at the next letter typed.
    size_t end = first;
    while (end < rows.size() && (rows[end] == *mark || rows[end] == before)) ++end;
    ASSERT_GE(end - first, 5u) << "too few blinks in 1.65 s";
    // With six rows in the run, this checks the gaps that end at the third, fourth and fifth rows,
    // and skips the first gap and the last.
    for (size_t i = first + 2; i + 1 < end; ++i)
        EXPECT_NEAR(shown_at[i] - shown_at[i - 1], 0.3, 0.03) << "blink " << i - first;
}

// ---- files and data that are not what they should be ---------------------------------

TEST_F(world_sightings, a_sighting_table_without_end_record_stops_at_the_end_of_the_data) {
    // Past the loaded file, the buffer holds records that would match.
    for (int at = 23; at + 8 <= data_buffer_size; at += 8) {
        // Slots 0 to 255 cover the time of the test, and the stored 99 stands for screen row 100,
        // so these records match the player's place.
        const uint8_t match[8] = {kind_question, 60, 99, 0, 255, 4, 1, 0};
        std::memcpy(data_buffer + at, match, 8);
    }
    d.end_record = false;
    d.add(kind_question, 10, 10, 90, 120, 4, 1);
    std::vector<uint8_t> bytes = d.bytes();
    // Leaves one record, which is elsewhere. Reading on to byte 31 would meet a matching record
    // left in the buffer.
    bytes.resize(23 + 8);  // the sightings are all there is
    write("data.bin", bytes);
    load_game_data();
    int record = -1;
    EXPECT_EQ(find_sighting(kind_question, record), 0);
    EXPECT_EQ(record, -1);
}

TEST_F(world_sightings, texts_and_figures_outside_the_data_are_absent) {
    d.add(kind_search, 60, 100, 90, 120, 4, 0xFFF0);  // text far past the end
    d.add(kind_look, 60, 100, 90, 120, 200, 0);       // figure past the section
    install(d);
    search_command();
    EXPECT_EQ(window_row(1), "Vous trouvez :");
    EXPECT_EQ(window_row(2), "");
    const std::vector<uint8_t> before = video();
    int record = -1;
    // The record is still found and reported; only the drawing is left out.
    EXPECT_EQ(find_sighting(kind_look, record), 1);
    EXPECT_EQ(video(), before) << "figure 200 is not in the data: nothing drawn";

    // A figure text index cut short by the end of the file.
    std::vector<uint8_t> bytes = d.bytes();
    // Bytes 11 and 12 hold the index's offset less 7. Each entry takes 3 bytes, so figure 4's
    // would begin at index + 12, just where the file is now cut.
    const int index = 7 + read_u16le(&bytes[11]);
    bytes.resize(size_t(index + 3 * 4));  // entries 0 to 3 only
    write("data.bin", bytes);
    load_game_data();
    // Row 0 still shows "FIGURE 4" from the search above and would spoil the check.
    console_clear();
    EXPECT_EQ(find_sighting(kind_search, record), 1);
    EXPECT_EQ(window_row(0), "") << "figure 4 has no entry in what was loaded";

    // The index moved to the end of the file and cut after entry 4's offset:
    // its third byte is not read, so the figure's text is found.
    bytes = d.bytes();
    // Takes 14 bytes: the 12 of entries 0 to 3 and the first two of entry 4.
    const std::vector<uint8_t> entries(bytes.begin() + index, bytes.begin() + index + 3 * 4 + 2);
    const int moved = int(bytes.size());
    bytes.insert(bytes.end(), entries.begin(), entries.end());
    // Points the header at the moved index, low byte first and less 7, as it is read back above.
    bytes[11] = uint8_t((moved - 7) & 0xFF);
    bytes[12] = uint8_t((moved - 7) >> 8);
    write("data.bin", bytes);
    load_game_data();
    console_clear();
    EXPECT_EQ(find_sighting(kind_search, record), 1);
    EXPECT_EQ(window_row(0), "FIGURE 4");
}

TEST_F(world_sightings, a_testimony_without_its_zero_byte_stops_at_the_end_of_the_file) {
    // Typing past the end of the file would show as a row of Z after "FIN".
    std::memset(work_buffer, 'Z', work_buffer_size);
    write("tem004.txt", world_test::testimony_bytes("FIN", false));
    show_testimony(4);
    EXPECT_EQ(window_row(0), "FIN");
}

TEST_F(world_sightings, a_testimony_that_failed_to_load_types_nothing_and_is_tried_again) {
    std::vector<uint8_t> old = world_test::testimony_bytes("VIEUX");
    std::memcpy(work_buffer, old.data(), old.size());
    screen_test::key_typist typist;
    // The disk error waits for a key, so one is typed after half a second to let show_testimony
    // return.
    typist.key(machine::now_ns() / 1e9 + 0.5, ' ');
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { show_testimony(9); }));
    EXPECT_EQ(window_row(0), "ERREUR DISQUE");
    EXPECT_EQ(window_row(2), "") << "the buffer's old text is not typed";
    // The number is not kept after a failure, or the next call would take the buffer for testimony
    // 9 and not open the file.
    EXPECT_EQ(game_state.current_testimony, -1);

    write("tem009.txt", world_test::testimony_bytes("NEUF"));
    console_clear();
    show_testimony(9);
    EXPECT_EQ(window_row(0), "NEUF");
    EXPECT_EQ(game_state.current_testimony, 9);
}

TEST_F(world_sightings, a_portrait_that_failed_to_load_draws_nothing_and_is_tried_again) {
    d.portrait_at(60, 100, 5);
    install(d);
    // The buffer still holds another portrait; it must not be drawn as this one.
    std::vector<uint8_t> other = world_test::portrait_bytes("Autre", 1, 3, {0x00});
    std::memcpy(work_buffer, other.data(), other.size());
    game_state.current_portrait = -1;
    screen_test::key_typist typist;
    typist.key(machine::now_ns() / 1e9 + 0.5, ' ');
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { look_command(); }));
    EXPECT_EQ(get_pixel(168, 129), 0);
    // A caption drawn from the old buffer would put a letter in this cell.
    EXPECT_EQ(shapes().code_at(21, 17), ' ');
    EXPECT_EQ(game_state.current_portrait, -1);

    write("dessind7.005", world_test::portrait_bytes("Ici", 1, 3, {0x0F}));
    look_command();
    EXPECT_EQ(game_state.current_portrait, 5);
    EXPECT_EQ(get_pixel(168, 129), 3);
    // One failed open and one good one: the second look went back to the disk instead of trusting
    // the buffer.
    EXPECT_EQ(opened.count("dessind7.005 missing"), 1);
    EXPECT_EQ(opened.count("dessind7.005 ok"), 1);
}

}  // namespace
