// SPDX-License-Identifier: GPL-2.0-or-later
// Byte layouts of the data files written by the content library.
#include <gtest/gtest.h>

#include "content/formats.h"
#include "error_message.h"

namespace {

// Pins the data file formats byte by byte: maps, titles, portraits, figures, the game data,
// testimonies, scores and time slots. The tests build a small value in memory, encode it, check
// chosen bytes at fixed positions against values worked out by hand, then decode the file and
// compare it with the start. The limit tests go the other way and look for a phrase in the content
// error that an oversized or malformed value raises. Sizes matter because the game reads these
// files into fixed buffers, 6000 bytes for the work buffer and 19999 for the data buffer.
colour_image blank_map(uint8_t colour) {
    colour_image m;
    m.width = 144;
    m.height = 155;
    m.pixels.assign(144 * 155, colour);
    return m;
}

}  // namespace

TEST(content_picture_file, map_header_and_pixels_with_colours_1_and_2_exchanged) {
    colour_image m = blank_map(3);
    m.pixels[0] = 0;
    m.pixels[1] = 1;
    m.pixels[2] = 2;
    m.pixels[3] = 3;        // screen pixels 0 1 2 3: stored 0 2 1 3
    m.pixels[144 + 4] = 1;  // second row, second byte, leftmost pixel
    bytes file = encode_map(m);
    // A byte holds four pixels, so a row of 144 takes 36 bytes; 23 bytes of header stand before
    // the rows.
    ASSERT_EQ(file.size(), 23u + 36 * 155);
    EXPECT_EQ(file[13], 36);
    EXPECT_EQ(file[15], 155);
    // Stored colours 0 2 1 3 at two bits each, leftmost pixel in the high bits: 00 10 01 11 is
    // 0x27.
    EXPECT_EQ(file[23], 0x27);
    EXPECT_EQ(file[24], 0xFF);
    EXPECT_EQ(file[23 + 36 + 1], 0xBF);  // 10 11 11 11
    colour_image back = decode_map(file);
    EXPECT_EQ(back.pixels, m.pixels);
}

// Any picture the work buffer holds (check warns of sizes other than the
// screen's places); the file's bytes bound the rest.
TEST(content_picture_file, limits_of_map_and_title) {
    // The row length is kept in one byte as a count of four-pixel groups, so 1020 / 4 = 255 is the
    // widest. The last case passes both side limits and fails on the total: 40 * 155 + 23 = 6223.
    struct {
        int w, h;
        const char* message;
    } cases[] = {
        {142, 155, "the map's width must be a multiple of 4 from 0 to 1020, not 142"},
        {1024, 2, "the map's width must be a multiple of 4 from 0 to 1020, not 1024"},
        {8, 256, "the map must be 0 to 255 rows high, not 256"},
        {160, 155, "the map would be 6223 bytes; the game's work buffer holds 6000"},
    };
    for (const auto& c : cases) {
        colour_image map{c.w, c.h, bytes(size_t(c.w) * c.h, 0)};
        EXPECT_NE(content_error_message([&] { encode_map(map); }).find(c.message), std::string::npos)
            << c.message;
    }
    // The widest row allowed, with as many bytes as fit: 255 * 23 + 23 = 5888, still under 6000.
    colour_image title{1020, 23, bytes(1020 * 23, 1)};
    EXPECT_EQ(decode_title(encode_title(title)).pixels, title.pixels);
    title = colour_image{8, 0, {}};  // the game draws nothing of it
    EXPECT_EQ(encode_title(title).size(), 23u);
    EXPECT_EQ(decode_title(encode_title(title)).width, 8);
    title.height = 2;
    title.pixels.assign(16, 0);
    title.pixels[9] = 3;  // a file may hold it (the game draws it as 0): kept
    EXPECT_EQ(decode_title(encode_title(title)).pixels, title.pixels);
    // Two bits a pixel hold 0 to 3, so 4 is the first value that must be refused.
    title.pixels[9] = 4;
    EXPECT_NE(content_error_message([&] { encode_title(title); }).find("pixel value 4 out of range"),
              std::string::npos);
}

// A portrait byte covers four columns of two rows: the upper row in bits 3 to 0, the lower in bits
// 7 to 4, leftmost pixel highest. Pairs of rows are stored from the bottom of the picture up, so
// rows 2 and 3 of this image come before rows 0 and 1.
TEST(content_portrait_file, bottom_pair_first_upper_row_in_the_low_nibble) {
    portrait_data p;
    p.caption = "LE PORT";
    p.image.width = 8;
    p.image.height = 4;
    p.image.pixels.assign(32, 0);
    p.image.pixels[0] = 1;          // top row, leftmost: pair 1, upper row, byte 0 bit 3
    p.image.pixels[3 * 8 + 7] = 1;  // bottom row, rightmost: pair 0, lower row, byte 1 bit 4
    p.image.pixels[2 * 8 + 4] = 1;  // third row, x 4: pair 0, upper row, byte 1 bit 3
    bytes file = encode_portrait(p);
    ASSERT_EQ(file.size(), 40u + 2 * 2);
    // Seven letters are padded with spaces to the fixed 17, and the decoder keeps the padding.
    EXPECT_EQ(std::string(file.begin() + 7, file.begin() + 24), "LE PORT          ");
    EXPECT_EQ(file[29], 2);
    EXPECT_EQ((file[31] - 1) / 2, 2);  // the game's pair count
    EXPECT_EQ(file[40], 0x00);
    // Two pixels share this byte: 0x10 from the lower row at x 7 and 0x08 from the upper row at x
    // 4.
    EXPECT_EQ(file[41], 0x18);
    EXPECT_EQ(file[42], 0x08);
    EXPECT_EQ(file[43], 0x00);
    portrait_data back = decode_portrait(file);
    EXPECT_EQ(back.image.pixels, p.image.pixels);
    EXPECT_EQ(back.caption, "LE PORT          ");
}

TEST(content_portrait_file, limits_of_the_file_and_the_work_buffer) {
    // The height is even because rows are stored in pairs. The last case has legal sides but too
    // many bytes: 255 * 24 pairs + 40 of header = 6160.
    struct {
        int w, h;
        const char* message;
    } cases[] = {
        {6, 4, "multiple of 4"},
        {1024, 2, "multiple of 4 from 0 to 1020"},
        {8, 3, "even"},
        {8, 256, "even, from 0 to 254"},
        {1020, 48, "the portrait would be 6160 bytes; the game's work buffer holds 6000"},
    };
    for (const auto& c : cases) {
        portrait_data p;
        p.image.width = c.w;
        p.image.height = c.h;
        p.image.pixels.assign(size_t(c.w) * c.h, 0);
        EXPECT_NE(content_error_message([&] { encode_portrait(p); }).find(c.message), std::string::npos)
            << c.w << "x" << c.h;
    }
    portrait_data p;
    // Eighteen letters, one more than the caption field holds.
    p.caption = "ABCDEFGHIJKLMNOPQR";
    p.image.width = 4;
    p.image.height = 2;
    p.image.pixels.assign(8, 0);
    EXPECT_NE(content_error_message([&] { encode_portrait(p); }).find("longer than 17"), std::string::npos);
}

TEST(content_figure_sprite, rows_of_four_bytes_leftmost_pixel_in_bit_7) {
    bit_image f;
    f.width = 32;
    f.height = 40;
    f.pixels.assign(32 * 40, 0);
    f.pixels[0] = 1;
    f.pixels[32 + 9] = 1;  // row 1, x 9: byte 5, bit 6
    // Row 1 starts at byte 4; x 9 is the second pixel of that row's second byte, hence byte 5, bit
    // 6.
    auto sprite = encode_figure(f);
    EXPECT_EQ(sprite[0], 0x80);
    EXPECT_EQ(sprite[5], 0x40);
    EXPECT_EQ(decode_figure(sprite).pixels, f.pixels);
}

// The sections are found through 16-bit offsets stored from byte 7 on and counted from byte 7,
// which is why 7 is added to each below. The sighting records themselves start at byte 23.
TEST(content_game_data_file, sections_records_and_grid_where_the_game_reads_them) {
    game_data d;
    for (int f = 0; f < named_figure_count; ++f) d.figure_names[f] = "F" + std::to_string(f);
    d.figures[2][0] = 0xAB;
    d.grid[0][17] = 9;   // top band, last cell
    d.grid[19][0] = 31;  // bottom band, first cell
    sighting_entry q;
    q.kind = 1;
    q.tolerance = true;
    q.x = 100;
    q.row = 79;
    q.first_slot = 96;
    q.end_slot = 100;
    q.figure = 7;
    q.number = 12;
    sighting_entry look;
    look.kind = 3;
    look.x = 5;
    look.row = 6;
    look.first_slot = 88;
    look.end_slot = 152;
    look.text = add_text(d, "Ici.");
    sighting_entry search = look;
    search.kind = 2;
    search.text = add_text(d, "Un indice *4");
    d.sightings = {q, look, search};
    bytes file = encode_game_data(d);

    auto u16 = [&](size_t at) { return file[at] + 256 * file[at + 1]; };
    // The top bit of the first byte is the tolerance, its low bits the kind. The row is turned
    // over on the way in: 199 - 79 = 120.
    const uint8_t record[8] = {0x81, 100, 120, 96, 100, 7, 12, 0};
    EXPECT_TRUE(std::equal(record, record + 8, file.begin() + 23));
    EXPECT_EQ(file[23 + 8], 3);
    EXPECT_EQ(file[23 + 8 + 2], 199 - 6);
    EXPECT_EQ(file[23 + 24 + 1], 0);  // the end record
    EXPECT_EQ(file[23 + 24 + 2], 0);
    size_t texts = 7 + u16(7), figures = 7 + u16(9), index = 7 + u16(11), names = 7 + u16(13),
           grid = 7 + u16(15);
    // A text has no length and no zero at its end: its last character carries bit 7. In "Ici."
    // that is the character at index 3.
    EXPECT_EQ(file[texts + u16(23 + 8 + 6) + 3], '.' | 0x80);
    EXPECT_EQ(file[texts + u16(23 + 16 + 6)], 'U');
    EXPECT_EQ(file[figures + 160 * 2], 0xAB);
    EXPECT_EQ(file[names + u16(index + 3 * 10)], 'F');
    // Index entries are 3 bytes apart; figure 10 is named "F10", so its last character is '0'.
    EXPECT_EQ(file[names + u16(index + 3 * 10) + 2], '0' | 0x80);
    EXPECT_EQ(file[grid + 0], 31);  // row 0 of the file is the bottom band
    // Cells are two bytes, 18 to a row of 36; the last cell of the top band is therefore at 19 *
    // 36 + 2 * 17.
    EXPECT_EQ(file[grid + 19 * 36 + 2 * 17], 9);
    EXPECT_LE(file.size(), size_t(data_buffer_size));

    game_data back = decode_game_data(file);
    ASSERT_EQ(back.sightings.size(), 3u);
    EXPECT_EQ(back.sightings[0].row, 79);
    EXPECT_TRUE(back.sightings[0].tolerance);
    EXPECT_EQ(back.texts[back.sightings[2].text], "Un indice *4");
    EXPECT_EQ(back.figure_names[34], "F34");
    EXPECT_EQ(back.grid, d.grid);
    EXPECT_EQ(encode_game_data(back), file);
}

TEST(content_game_data_file, refuses_what_the_game_cannot_hold) {
    game_data d;
    for (int f = 0; f < named_figure_count; ++f) d.figure_names[f] = "F";
    // Row 199 is stored as 199 - 199 = 0, and with x 0 the record would look like the end record
    // and hide whatever follows it.
    sighting_entry end_like;
    end_like.kind = 3;
    end_like.x = 0;
    end_like.row = 199;
    end_like.text = add_text(d, "x");
    d.sightings = {end_like};
    EXPECT_NE(content_error_message([&] { encode_game_data(d); }).find("would end the sighting table"),
              std::string::npos);
    d.sightings.clear();
    // The text alone is below 19999; together with the other sections it goes over.
    d.texts = {std::string(14000, 'x')};
    EXPECT_NE(content_error_message([&] { encode_game_data(d); }).find("data buffer holds 19999"),
              std::string::npos);
    d.texts.clear();
    // The end mark sits on the last character, and an empty name has none to carry it.
    d.figure_names[3] = "";
    EXPECT_NE(content_error_message([&] { encode_game_data(d); }).find("the name of figure 3 is empty"),
              std::string::npos);
}

TEST(content_game_data_file, decoder_reports_a_broken_file_instead_of_reading_past_it) {
    game_data d;
    for (int f = 0; f < named_figure_count; ++f) d.figure_names[f] = "F";
    bytes good = encode_game_data(d);
    // The header is whole and its offsets still point to sections that were cut away.
    bytes cut(good.begin(), good.begin() + 200);
    EXPECT_NE(content_error_message([&] { decode_game_data(cut); }).find("passes the end of the file"),
              std::string::npos);
    // With every byte 1, an offset reads as 257 and leads to byte 264 of a 30-byte file.
    bytes no_end(30, 1);
    EXPECT_NE(content_error_message([&] { decode_game_data(no_end); }).find("section"), std::string::npos);
    bytes oversized(20000, 0);
    EXPECT_NE(content_error_message([&] { decode_game_data(oversized); }).find("do not fit"),
              std::string::npos);
}

TEST(content_testimony_file, header_text_and_end_byte_within_the_work_buffer) {
    bytes file = encode_testimony("Oui.#Non.");
    EXPECT_EQ(file.size(), 5u + 9 + 1);
    EXPECT_EQ(file.back(), 0);
    EXPECT_EQ(decode_testimony(file), "Oui.#Non.");
    // 5 bytes of header, 5994 letters and the zero make exactly 6000; one letter more must fail.
    EXPECT_NO_THROW(encode_testimony(std::string(5994, 'a')));
    EXPECT_NE(content_error_message([&] {
                  encode_testimony(std::string(5995, 'a'));
              }).find("work buffer holds 6000"),
              std::string::npos);
}

TEST(content_score_file, five_byte_header_then_events_ending_with_the_end_code) {
    bytes events = {0xA4, 0x84, 10, 0xC1, 0xFF};
    bytes file = encode_score(events);
    EXPECT_EQ(file.size(), 10u);
    EXPECT_EQ(decode_score(file), events);
    EXPECT_NE(content_error_message([&] { encode_score({0xC1}); }).find("end code"), std::string::npos);
    // The end code is in place, so that only the length, one over 4608, can be at fault.
    bytes long_score(4609, 0);
    long_score.back() = 0xFF;
    EXPECT_NE(content_error_message([&] { encode_score(long_score); }).find("4608"), std::string::npos);
}

// A slot is 8 minutes and an hour has 8 of them in this numbering, so 14:24 is 14 * 8 + 24 / 8 =
// 115. A minute that is not on a boundary gives -1 instead of being rounded, 59 and 60 included.
TEST(content_time_slots, clock_times_on_slot_boundaries) {
    struct {
        int h, m, slot;
    } cases[] = {
        {11, 0, 88},  {12, 0, 96}, {12, 32, 100}, {14, 24, 115}, {11, 56, 95},
        {19, 0, 152}, {12, 5, -1}, {12, 59, -1},  {12, 60, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slot_of_time(c.h, c.m), c.slot) << c.h << ":" << c.m;
        if (c.slot >= 0) {
            char text[8];
            std::snprintf(text, sizeof text, "%02d:%02d", c.h, c.m);
            EXPECT_EQ(time_of_slot(c.slot), text);
        }
    }
    EXPECT_EQ(portrait_file_name(7), "dessind7.007");
    EXPECT_EQ(testimony_file_name(12), "tem012.txt");
}
