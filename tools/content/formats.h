// SPDX-License-Identifier: GPL-2.0-or-later
// The island's data files as plain records, and their byte layouts.
//
// Texts are held in the stored form (printable ASCII, accents as @ { | } ~).
// The encoders check every limit of the formats and report a problem by
// throwing content_error; the decoders do the same for a file they cannot
// read back.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct content_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

typedef std::vector<uint8_t> bytes;

// Buffer sizes the game reads its files into.
enum {
    data_buffer_size = 19999,
    work_buffer_size = 6000,
    score_buffer_size = 4608,
    figure_count = 36,
    named_figure_count = 35,  // figure 35, nobody, has no text
    portrait_count = 32,
    grid_rows = 20,
    grid_cells = 18,
};

// A picture of screen colours 0-3, one byte per pixel, rows top first.
struct colour_image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// A one-bit picture, one byte per pixel: 1 set (black), 0 clear (white).
struct bit_image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

struct sighting_entry {
    int kind = 0;  // 0-15; 1 question, 2 search, 3 look, 4 encounter
    bool tolerance = false;
    int x = 0;           // screen pixels
    int row = 0;         // screen row, from the top; -56 to -1 above the screen (y 200 to 255)
    int first_slot = 0;  // included
    int end_slot = 0;    // excluded
    int figure = 35;
    int number = 0;  // testimony (kind 1) or encounter (kind 4)
    int text = -1;   // kinds 2 and 3: index into game_data::texts
};

struct game_data {
    std::vector<sighting_entry> sightings;
    std::vector<std::string> texts;  // sighting texts, in layout order
    std::array<std::string, named_figure_count> figure_names;
    std::array<std::array<uint8_t, 160>, figure_count> figures{};
    // grid[r][c]: portrait of grid row r, where row 0 is the top band of the
    // map (screen rows 0-7), as the sources write it.
    std::array<std::array<uint8_t, grid_cells>, grid_rows> grid{};
};

struct portrait_data {
    std::string caption;  // at most 17 character codes, any byte, padded with spaces
    bit_image image;
};

// Index of `text` in data.texts, appending it when it is new.
int add_text(game_data& data, const std::string& text);

// Screen colour pictures: carte.pix (colours 1 and 2 exchanged in the file)
// and titre.pix.
bytes encode_map(const colour_image& image);
colour_image decode_map(const bytes& file);
bytes encode_title(const colour_image& image);
colour_image decode_title(const bytes& file);

bytes encode_portrait(const portrait_data& portrait);
portrait_data decode_portrait(const bytes& file);

std::array<uint8_t, 160> encode_figure(const bit_image& image);
bit_image decode_figure(const std::array<uint8_t, 160>& sprite);

bytes encode_game_data(const game_data& data);
game_data decode_game_data(const bytes& file);

// tem0NN.txt: `text` in the stored form with "#" for line breaks.
bytes encode_testimony(const std::string& text);
std::string decode_testimony(const bytes& file);

// tavro.cmp: `events` must end with the end code 0xFF.
bytes encode_score(const bytes& events);
bytes decode_score(const bytes& file);

// A time slot from a clock time; -1 when the minute is not a slot boundary.
int slot_of_time(int hour, int minute);
std::string time_of_slot(int slot);  // "12:32": the first minute of the slot

// File names in the data directory.
std::string portrait_file_name(int n);   // dessind7.0NN
std::string testimony_file_name(int n);  // tem0NN.txt
