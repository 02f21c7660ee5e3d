// SPDX-License-Identifier: GPL-2.0-or-later
// Byte layouts of the data files: pictures, portraits, figures, data.bin,
// testimonies and the score.
#include "content/formats.h"

#include <cstdio>
#include <map>

namespace {

// Sizes and positions in bytes. A grid cell takes two bytes, and a figure takes 160: 32 x 40
// pixels at one bit each.
enum {
    picture_header = 23,
    portrait_header = 40,
    caption_length = 17,
    testimony_header = 5,
    score_header = 5,
    sighting_table_start = 23,
    sighting_size = 8,
    figure_index_entry = 3,
    grid_bytes = grid_rows * grid_cells * 2,
    figure_section_bytes = figure_count * 160,
};

[[noreturn]] void fail(const std::string& message) { throw content_error(message); }

std::string num(int n) { return std::to_string(n); }

// Low byte first: 0x1234 is stored as 34 12. Higher bits are dropped, so callers check the range
// where it matters, and both bytes must already exist in `out`.
void put_u16le(bytes& out, size_t at, int value) {
    out[at] = uint8_t(value & 0xFF);
    out[at + 1] = uint8_t((value >> 8) & 0xFF);
}

int get_u16le(const bytes& in, size_t at) { return in[at] + 256 * in[at + 1]; }

// Packs four pixels to a byte, the leftmost in the top two bits, rows from the top down. The width
// must be a multiple of 4, and width / 4 and height must each fit one header byte;
// check_picture_size sees to that before the call.
bytes encode_picture(const colour_image& image, const int swap[4]) {
    int w = image.width / 4;
    bytes out(picture_header + size_t(w) * image.height, 0);
    out[13] = uint8_t(w);
    out[15] = uint8_t(image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Pixels 1, 2, 3, 0 become 01 10 11 00, or 0x6C, with keep_colours, and 10 01 11 00,
            // or 0x9C, with map_exchange.
            int v = swap[image.pixels[size_t(y) * image.width + x] & 3];
            out[picture_header + size_t(y) * w + x / 4] |= uint8_t(v << (6 - 2 * (x % 4)));
        }
    return out;
}

colour_image decode_picture(const bytes& file, const int swap[4]) {
    if (file.size() < picture_header) fail("shorter than the 23-byte picture header");
    colour_image image;
    int w = file[13];
    image.width = 4 * w;
    image.height = file[15];
    // Checked before the pixels are allocated or read, so the loops below stay inside the file.
    // Bytes after the picture are accepted and ignored.
    if (picture_header + size_t(w) * image.height > file.size())
        fail("the header's " + num(image.width) + " x " + num(image.height) +
             " pixels do not fit the file's " + num(int(file.size())) + " bytes");
    image.pixels.resize(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int b = file[picture_header + size_t(y) * w + x / 4];
            image.pixels[size_t(y) * image.width + x] = uint8_t(swap[(b >> (6 - 2 * (x % 4))) & 3]);
        }
    return image;
}

const int keep_colours[4] = {0, 1, 2, 3};
// Exchanging colours 1 and 2 is its own inverse, so encode_map and decode_map use the same table.
const int map_exchange[4] = {0, 2, 1, 3};

// Run after the size checks, which make the expected count non-negative, and before packing, which
// indexes the pixels without further checks.
void check_pixels(const std::vector<uint8_t>& pixels, size_t expected, int top) {
    if (pixels.size() != expected) fail("pixel count does not match the size");
    for (uint8_t p : pixels)
        if (p > top) fail("pixel value " + num(p) + " out of range");
}

// Marked strings: the last character carries bit 7 instead of an end byte.
void append_marked(bytes& out, const std::string& text, const char* what) {
    // An empty string has no last character to carry the mark, so it cannot be stored.
    if (text.empty()) fail(std::string(what) + " is empty");
    // A byte of 128 or more would be read back as the end of the string.
    for (unsigned char c : text)
        if (c == 0 || c >= 128) fail(std::string(what) + " holds a byte outside ASCII");
    for (unsigned char c : text) out.push_back(c);
    // "AB" is stored as 41 C2.
    out.back() |= 0x80;
}

// Inverse of append_marked: 41 C2 gives "AB". A start at or past the end of the file skips the
// loop and fails like a string without a mark.
std::string read_marked(const bytes& in, size_t at, const char* what) {
    std::string text;
    for (size_t i = at; i < in.size(); ++i) {
        if (in[i] >= 128) {
            text.push_back(char(in[i] & 0x7F));
            return text;
        }
        text.push_back(char(in[i]));
    }
    fail(std::string(what) + " at byte " + num(int(at)) + " has no end mark");
}

}  // namespace

// Equal strings share one index, and existing indexes do not move, so a number already held by a
// sighting stays valid.
int add_text(game_data& data, const std::string& text) {
    for (size_t i = 0; i < data.texts.size(); ++i)
        if (data.texts[i] == text) return int(i);
    data.texts.push_back(text);
    return int(data.texts.size()) - 1;
}

// Any picture the work buffer holds, 0 pixels wide or high included; check
// warns of one that is not the screen's own size, which the game draws all
// the same.
void check_picture_size(const colour_image& image, const char* what) {
    // The header stores width / 4 in one byte, hence 4 * 255 = 1020 as the widest picture.
    if (image.width < 0 || image.width > 4 * 255 || image.width % 4 != 0)
        fail(std::string(what) + "'s width must be a multiple of 4 from 0 to 1020, not " + num(image.width));
    if (image.height < 0 || image.height > 255)
        fail(std::string(what) + " must be 0 to 255 rows high, not " + num(image.height));
    // The header counts towards the buffer: 320 x 200 pixels need 23 + 80 * 200 = 16023 bytes.
    const size_t size = picture_header + size_t(image.width / 4) * image.height;
    if (size > work_buffer_size)
        fail(std::string(what) + " would be " + num(int(size)) + " bytes; the game's work buffer holds " +
             num(work_buffer_size));
}

bytes encode_map(const colour_image& image) {
    check_picture_size(image, "the map");
    check_pixels(image.pixels, size_t(image.width) * image.height, 3);
    return encode_picture(image, map_exchange);
}

colour_image decode_map(const bytes& file) { return decode_picture(file, map_exchange); }

bytes encode_title(const colour_image& image) {
    check_picture_size(image, "the title");
    // Colours 2 and 3 are kept, as a file may hold them; check warns of them.
    check_pixels(image.pixels, size_t(image.width) * image.height, 3);
    return encode_picture(image, keep_colours);
}

colour_image decode_title(const bytes& file) { return decode_picture(file, keep_colours); }

// Each stored byte covers a block four pixels wide and two rows high, and the row pairs are stored
// from the bottom of the picture upwards. Header bytes not set here stay 0.
bytes encode_portrait(const portrait_data& portrait) {
    const bit_image& im = portrait.image;
    // Every code is drawn as a glyph, so a caption may hold any byte.
    if (portrait.caption.size() > caption_length)
        fail("the caption \"" + portrait.caption + "\" is longer than 17 characters");
    // The panel is 140 x 110 pixels; check warns of a portrait past it, which
    // the game draws over the rest of the screen, up to its edge.
    if (im.width < 0 || im.width > 4 * 255 || im.width % 4 != 0)
        fail("a portrait's width must be a multiple of 4 from 0 to 1020, not " + num(im.width));
    // Rows are stored in pairs, so the height must be even. It is stored plus one in a single
    // byte, which makes 254 the largest that fits.
    if (im.height < 0 || im.height > 254 || im.height % 2 != 0)
        fail("a portrait's height must be even, from 0 to 254, not " + num(im.height));
    const size_t size = portrait_header + size_t(im.width / 4) * (im.height / 2);
    if (size > work_buffer_size)
        fail("the portrait would be " + num(int(size)) + " bytes; the game's work buffer holds " +
             num(work_buffer_size));
    check_pixels(im.pixels, size_t(im.width) * im.height, 1);
    int w = im.width / 4, pairs = im.height / 2;
    bytes out(portrait_header + size_t(pairs) * w, 0);
    // The caption fills bytes 7 to 23, padded with spaces to its fixed 17 characters.
    for (int i = 0; i < caption_length; ++i)
        out[7 + i] = i < int(portrait.caption.size()) ? uint8_t(portrait.caption[i]) : uint8_t(' ');
    out[29] = uint8_t(w);
    // A height of 110 is stored as 111; decode_portrait turns that back into (111 - 1) / 2 = 55
    // row pairs.
    out[31] = uint8_t(im.height + 1);
    for (int k = 0; k < pairs; ++k) {
        // With a height of 110, the first pair in the file is rows 108 and 109, and the last is
        // rows 0 and 1.
        int upper = im.height - 2 - 2 * k, lower = upper + 1;
        for (int j = 0; j < w; ++j) {
            int b = 0;
            for (int i = 0; i < 4; ++i) {
                // The upper row goes to bits 3 to 0 and the lower row to bits 7 to 4, leftmost
                // pixel highest. Upper 1, 0, 0, 0 over lower 0, 0, 0, 1 gives 0x08 | 0x10 = 0x18.
                b |= im.pixels[size_t(upper) * im.width + 4 * j + i] << (3 - i);
                b |= im.pixels[size_t(lower) * im.width + 4 * j + i] << (7 - i);
            }
            out[portrait_header + size_t(k) * w + j] = uint8_t(b);
        }
    }
    return out;
}

portrait_data decode_portrait(const bytes& file) {
    if (file.size() < portrait_header) fail("shorter than the 40-byte portrait header");
    portrait_data p;
    // The padding is kept, so the caption is always 17 characters long here, a length
    // encode_portrait accepts again.
    p.caption.assign(file.begin() + 7, file.begin() + 7 + caption_length);
    // A stored 0 or 1 means no rows, and the guard keeps 0 from going negative. An even value
    // rounds down: 112 also gives 55 pairs.
    int w = file[29], pairs = file[31] >= 1 ? (file[31] - 1) / 2 : 0;
    if (portrait_header + size_t(pairs) * w > file.size())
        fail("the header's " + num(pairs) + " row pairs of " + num(w) + " bytes do not fit the file's " +
             num(int(file.size())) + " bytes");
    bit_image& im = p.image;
    im.width = 4 * w;
    im.height = 2 * pairs;
    im.pixels.assign(size_t(im.width) * im.height, 0);
    for (int k = 0; k < pairs; ++k) {
        int upper = im.height - 2 - 2 * k, lower = upper + 1;
        for (int j = 0; j < w; ++j) {
            int b = file[portrait_header + size_t(k) * w + j];
            for (int i = 0; i < 4; ++i) {
                im.pixels[size_t(upper) * im.width + 4 * j + i] = uint8_t((b >> (3 - i)) & 1);
                im.pixels[size_t(lower) * im.width + 4 * j + i] = uint8_t((b >> (7 - i)) & 1);
            }
        }
    }
    return p;
}

std::array<uint8_t, 160> encode_figure(const bit_image& image) {
    if (image.width != 32 || image.height != 40)
        fail("a figure must be 32 x 40 pixels, not " + num(image.width) + " x " + num(image.height));
    check_pixels(image.pixels, 32 * 40, 1);
    std::array<uint8_t, 160> sprite{};
    // Rows follow each other at four bytes each, the leftmost pixel in bit 7. Pixel 33, the second
    // of row 1, lands in byte 4 as 0x40.
    for (int i = 0; i < 32 * 40; ++i)
        if (image.pixels[i]) sprite[i / 8] |= uint8_t(0x80 >> (i % 8));
    return sprite;
}

bit_image decode_figure(const std::array<uint8_t, 160>& sprite) {
    bit_image image;
    image.width = 32;
    image.height = 40;
    image.pixels.resize(32 * 40);
    for (int i = 0; i < 32 * 40; ++i) image.pixels[i] = uint8_t((sprite[i / 8] >> (7 - i % 8)) & 1);
    return image;
}

// Sections are appended in the order sightings, texts, figure index, figure names, grid, figures.
// Their starts are known only once the parts before them are written, so the header's offsets are
// filled in last.
bytes encode_game_data(const game_data& data) {
    bytes out(sighting_table_start, 0);
    for (size_t n = 0; n < data.sightings.size(); ++n) {
        const sighting_entry& s = data.sightings[n];
        std::string where = "sighting " + num(int(n) + 1) + ": ";
        if (s.kind < 0 || s.kind > 15) fail(where + "kind " + num(s.kind) + " is not 0 to 15");
        if (s.x < 0 || s.x > 255) fail(where + "x " + num(s.x) + " is not 0 to 255");
        // The file holds y = 199 - row in one byte: row 199 gives 0, row 100 gives 99 and row -56
        // gives 255.
        if (s.row < -56 || s.row > 199) fail(where + "row " + num(s.row) + " is not -56 to 199 (y 255 to 0)");
        // A record whose x and y bytes are both 0 is what decode_game_data takes for the end of
        // the table, so later sightings would be lost.
        if (s.x == 0 && s.row == 199) fail(where + "the place (0, 199) would end the sighting table");
        if (s.first_slot < 0 || s.first_slot > 255 || s.end_slot < 0 || s.end_slot > 255)
            fail(where + "a time slot is outside 0 to 255");
        if (s.figure < 0 || s.figure > 255) fail(where + "figure " + num(s.figure) + " is not 0 to 255");
        // Only the field that this kind stores is checked; `number` is ignored for the other
        // kinds, as `text` is below.
        if ((s.kind == 1 || s.kind == 4) && (s.number < 0 || s.number > 255))
            fail(where + "number " + num(s.number) + " is not 0 to 255");
        if ((s.kind == 2 || s.kind == 3) && (s.text < 0 || s.text >= int(data.texts.size())))
            fail(where + "names no text");
        // The kind takes the low four bits and the tolerance flag bit 7, so kind 2 with tolerance
        // is 0x82.
        uint8_t rec[sighting_size] = {uint8_t(s.kind | (s.tolerance ? 0x80 : 0)),
                                      uint8_t(s.x),
                                      uint8_t(199 - s.row),
                                      uint8_t(s.first_slot),
                                      uint8_t(s.end_slot),
                                      uint8_t(s.figure),
                                      0,
                                      0};
        // Kinds 2 and 3 keep zeros in bytes 6 and 7 for now; their text offset is patched in once
        // the texts have been laid out.
        if (s.kind == 1 || s.kind == 4) rec[6] = uint8_t(s.number);
        out.insert(out.end(), rec, rec + sighting_size);
    }
    // This all-zero record ends the table and is written even when there are no sightings.
    out.insert(out.end(), sighting_size, 0);

    std::vector<int> text_offsets;
    size_t texts_at = out.size();
    for (const std::string& t : data.texts) {
        // Offsets count from the start of the text section, not of the file, so the first text has
        // offset 0.
        text_offsets.push_back(int(out.size() - texts_at));
        append_marked(out, t, "a sighting text");
    }
    for (size_t n = 0; n < data.sightings.size(); ++n) {
        const sighting_entry& s = data.sightings[n];
        if (s.kind == 2 || s.kind == 3) {
            // Tested only for texts a sighting refers to, since put_u16le would silently cut a
            // larger offset to 16 bits.
            if (text_offsets[s.text] > 0xFFFF) fail("the sighting texts pass 65535 bytes");
            // Bytes 6 and 7 of record n: for n = 2 that is 23 + 2 * 8 + 6 = byte 45.
            put_u16le(out, sighting_table_start + n * sighting_size + 6, text_offsets[s.text]);
        }
    }

    size_t index_at = out.size();
    // Room for the index is made before the names, whose offsets are filled in as each name is
    // appended. An entry is three bytes, and its third stays 0.
    out.insert(out.end(), named_figure_count * figure_index_entry, 0);
    size_t names_at = out.size();
    for (int f = 0; f < named_figure_count; ++f) {
        put_u16le(out, index_at + size_t(f) * figure_index_entry, int(out.size() - names_at));
        append_marked(out, data.figure_names[f], ("the name of figure " + num(f)).c_str());
    }

    size_t grid_at = out.size();
    for (int r = 0; r < grid_rows; ++r)
        for (int c = 0; c < grid_cells; ++c) {
            // Grid rows are stored last row first; decode_game_data reverses them again with the
            // same index.
            int p = data.grid[grid_rows - 1 - r][c];
            if (p > 31) fail("grid portrait " + num(p) + " is not 0 to 31");
            out.push_back(uint8_t(p));
            out.push_back(0);
        }

    size_t figures_at = out.size();
    for (const auto& sprite : data.figures) out.insert(out.end(), sprite.begin(), sprite.end());

    if (out.size() > data_buffer_size)
        fail("data.bin would be " + num(int(out.size())) + " bytes; the game's data buffer holds " +
             num(data_buffer_size));
    // The offsets in the header count from byte 7. Without sightings the texts start at 23 + 8 =
    // 31, stored as 24.
    put_u16le(out, 7, int(texts_at - 7));
    put_u16le(out, 9, int(figures_at - 7));
    put_u16le(out, 11, int(index_at - 7));
    put_u16le(out, 13, int(names_at - 7));
    put_u16le(out, 15, int(grid_at - 7));
    return out;
}

game_data decode_game_data(const bytes& file) {
    if (file.size() < sighting_table_start) fail("shorter than the 23-byte header");
    if (file.size() > data_buffer_size)
        fail(num(int(file.size())) + " bytes do not fit the game's data buffer of " + num(data_buffer_size));
    // Turns a header offset into a position in the file and checks that the section's fixed length
    // fits; a stored 24 gives byte 31. The two text sections pass length 0, as their extent shows
    // only at the end marks, which read_marked looks for.
    auto section = [&](int at, size_t length, const char* name) {
        size_t start = 7 + size_t(get_u16le(file, at));
        if (start + length > file.size())
            fail(std::string("the ") + name + " section at byte " + num(int(start)) +
                 " passes the end of the file");
        return start;
    };
    size_t texts_at = section(7, 0, "sighting text");
    size_t figures_at = section(9, figure_section_bytes, "figure");
    size_t index_at = section(11, named_figure_count * figure_index_entry, "figure text index");
    size_t names_at = section(13, 0, "figure text");
    size_t grid_at = section(15, grid_bytes, "place grid");

    game_data data;
    std::map<int, int> offsets;  // text offset -> index, in offset order
    std::vector<std::pair<size_t, int>> text_refs;
    for (size_t at = sighting_table_start;; at += sighting_size) {
        // Three bytes are enough to recognise the end record, so a file may stop right after them;
        // only a real sighting needs all eight.
        if (at + 3 > file.size()) fail("the sighting table has no end record");
        if (file[at + 1] == 0 && file[at + 2] == 0) break;
        if (at + sighting_size > file.size()) fail("the last sighting record is cut short");
        sighting_entry s;
        // Bits 4 to 6 of the first byte are dropped.
        s.kind = file[at] & 0x0F;
        s.tolerance = (file[at] & 0x80) != 0;
        s.x = file[at + 1];
        s.row = 199 - file[at + 2];  // above the screen for y 200 to 255
        s.first_slot = file[at + 3];
        s.end_slot = file[at + 4];
        s.figure = file[at + 5];
        if (s.kind == 1 || s.kind == 4) s.number = file[at + 6];
        if (s.kind == 2 || s.kind == 3) {
            int off = get_u16le(file, at + 6);
            // The value is a placeholder; the map gathers the distinct offsets first, and the
            // texts are numbered after the whole table is read.
            offsets[off] = 0;
            // The sighting has not been appended yet, so the current size is the index it is about
            // to get.
            text_refs.push_back({data.sightings.size(), off});
        }
        data.sightings.push_back(s);
    }
    // Texts are numbered by rising offset. Sightings with offsets 12, 0, 12 give text 0 at offset
    // 0 and text 1 at offset 12, so they get 1, 0, 1. A text that no sighting refers to is not
    // loaded.
    for (auto& o : offsets) {
        o.second = int(data.texts.size());
        data.texts.push_back(read_marked(file, texts_at + o.first, "a sighting text"));
    }
    for (auto& r : text_refs) data.sightings[r.first].text = offsets[r.second];

    // The index entries were bounds-checked as a section; the name each one points to is checked
    // by read_marked.
    for (int f = 0; f < named_figure_count; ++f)
        data.figure_names[f] =
            read_marked(file, names_at + get_u16le(file, index_at + size_t(f) * figure_index_entry),
                        ("the name of figure " + num(f)).c_str());
    // Only the low five bits of a cell's first byte are kept, and its second byte is skipped.
    for (int r = 0; r < grid_rows; ++r)
        for (int c = 0; c < grid_cells; ++c)
            data.grid[grid_rows - 1 - r][c] =
                uint8_t(file[grid_at + size_t(r) * grid_cells * 2 + 2 * c] & 0x1F);
    for (int f = 0; f < figure_count; ++f)
        for (int i = 0; i < 160; ++i) data.figures[f][i] = file[figures_at + size_t(f) * 160 + i];
    return data;
}

bytes encode_testimony(const std::string& text) {
    // The game reads up to the first 0 byte and draws every other code.
    for (unsigned char c : text)
        if (c == 0) fail("a testimony cannot hold byte 0, which ends it");
    // Five header bytes left at 0, the text, and one 0 byte that ends it: "abc" takes 9 bytes.
    bytes out(testimony_header + text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i) out[testimony_header + i] = uint8_t(text[i]);
    if (out.size() > work_buffer_size)
        fail("the testimony is " + num(int(out.size())) +
             " bytes with its header and end byte; "
             "the game's work buffer holds " +
             num(work_buffer_size));
    return out;
}

std::string decode_testimony(const bytes& file) {
    if (file.size() < testimony_header) fail("shorter than the 5-byte testimony header");
    if (file.size() > work_buffer_size)
        fail(num(int(file.size())) + " bytes do not fit the game's work buffer of " + num(work_buffer_size));
    std::string text;
    // The end of the file also ends the text, so a missing 0 byte is accepted; anything after the
    // first 0 is ignored.
    for (size_t i = testimony_header; i < file.size() && file[i] != 0; ++i) text.push_back(char(file[i]));
    return text;
}

bytes encode_score(const bytes& events) {
    // Only the last byte is tested. decode_score stops at the first 0xFF after the header, so an
    // earlier one would cut the score short when it is read back.
    if (events.empty() || events.back() != 0xFF) fail("the score does not end with the end code");
    if (events.size() > score_buffer_size)
        fail("the score is " + num(int(events.size())) + " event bytes; the game's score buffer holds " +
             num(score_buffer_size));
    bytes out(score_header + events.size(), 0);
    for (size_t i = 0; i < events.size(); ++i) out[score_header + i] = events[i];
    return out;
}

bytes decode_score(const bytes& file) {
    if (file.size() < score_header) fail("shorter than the 5-byte score header");
    // The limit counts event bytes after the header. The end code is part of the result, so what
    // is returned can go straight back to encode_score.
    for (size_t i = score_header; i < file.size() && i < score_header + size_t(score_buffer_size); ++i)
        if (file[i] == 0xFF) return bytes(file.begin() + score_header, file.begin() + i + 1);
    fail("no end code within the 4608 bytes the game reads");
}

// A slot is eight minutes, and an hour has eight, from :00 to :56. 14:24 is 14 * 8 + 3 = 115.
// Minutes between slots are refused with -1, not rounded.
int slot_of_time(int hour, int minute) {
    if (hour < 0 || hour > 999 || minute < 0 || minute > 59 || minute % 8 != 0) return -1;
    return hour * 8 + minute / 8;
}

std::string time_of_slot(int slot) {
    char text[16];
    // Undoes slot_of_time: 115 gives hour 14 and 3 * 8 = 24 minutes, "14:24".
    std::snprintf(text, sizeof text, "%02d:%02d", slot / 8, slot % 8 * 8);
    return text;
}

std::string portrait_file_name(int n) {
    char name[16];
    // The remainder keeps the number to two digits, so the name fits the buffer, but 103 gives the
    // same name as 3, "dessind7.003".
    std::snprintf(name, sizeof name, "dessind7.0%02d", n % 100);
    return name;
}

std::string testimony_file_name(int n) {
    char name[16];
    // 7 gives "tem007.txt", and numbers 100 apart share a name here as well.
    std::snprintf(name, sizeof name, "tem0%02d.txt", n % 100);
    return name;
}
