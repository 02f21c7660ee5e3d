// SPDX-License-Identifier: GPL-2.0-or-later
// What is met where and when: sightings, place portraits, searches and testimonies.
#include "world/sightings.h"

#include "data/files.h"
#include "data/game_data.h"
#include "data/loaded_data.h"
#include "data/pictures.h"
#include "platform/services/busy_loop.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "sound/music.h"
#include "state/game_state.h"
#include "texts/texts.h"
#include "world/fixed_points.h"
#include "world/movement.h"

namespace {

// Answers the player's question, search and look commands from a table of 8-byte records that give
// a place, a time window, a figure and a testimony number or text offset. The commands go through
// find_sighting, which scans the table, draws the figure met and hands back the record's offset in
// data_buffer; the record's last bytes then say what to type or print. Testimonies and portraits
// share work_buffer, so loading one clears the number that says the other is there. A failed load
// clears its own number too, so the next command tries again.
constexpr int record_size = 8;
constexpr int testimony_header = 5;  // bytes of a testimony file before its text

// Bytes of the testimony now in work_buffer, valid while current_testimony names it.
int testimony_length = 0;

}  // namespace

void reset_sightings_state() { testimony_length = 0; }

namespace {

// A tolerant record also matches one pixel to either side; as x and y are tested separately, it
// covers a 3 by 3 square around its place.
bool matches(int stored, int wanted, bool tolerant) {
    return stored == wanted || (tolerant && (stored == wanted + 1 || stored == wanted - 1));
}

// A marked_string at `offset` from a section; nothing when it lies outside the data.
void print_data_text(long section, long offset) {
    const uint8_t* text = section_data(section, offset, 1);
    if (text != nullptr) console_print_marked(text, loaded_data_end());
}

// The text of a search or look record: its 16-bit offset into sighting_texts.
void print_record_text(int record) {
    const uint8_t* r = loaded_data(record, record_size);
    if (r != nullptr) print_data_text(game_state.sighting_texts, read_u16le(r + 6));
}

// Index entries are 3 bytes long; the first two are the text's offset into figure_texts, low byte
// first.
void print_figure_text(int figure) {
    const uint8_t* entry = section_data(game_state.figure_text_index, 3L * figure, 2);
    if (entry != nullptr) print_data_text(game_state.figure_texts, read_u16le(entry));
}

int wait_while_act() {
    uint16_t key = 0;
    int code;
    while ((code = read_input_code(key)) == code_act) {}
    return code;
}

}  // namespace

// Scans in table order and stops at the first record of the wanted kind, so earlier records win
// over later ones. A match of another kind does not stop the scan: it is remembered, and the last
// such match supplies the figure if the wanted kind never turns up.
int find_sighting(int kind, int& record) {
    const int px = game_state.player_x;
    const int py = 199 - game_state.player_y;
    const int t = time_slot(game_state.clock_hour, game_state.clock_minute);

    int result = 0;
    record = -1;
    // The table ends at its end record, or where the loaded data ends.
    for (long n = 0;; n += record_size) {
        const uint8_t* r = section_data(game_state.sighting_table, n, record_size);
        if (r == nullptr || (r[1] == 0 && r[2] == 0)) break;
        const bool tolerant = (r[0] & 0x80) != 0;
        if (!matches(r[1], px, tolerant) || !matches(r[2], py, tolerant)) continue;
        // The first slot is included and the end slot is not: a record with 96 and 100 matches
        // slots 96 to 99.
        if (!(r[3] <= t && t < r[4])) continue;
        record = int(r - data_buffer);
        result = 2;
        if ((r[0] & 15) == kind) {
            result = 1;
            break;
        }
    }

    const int figure = result != 0 ? data_buffer[record + 5] : nobody_figure;
    draw_figure(figure, 3, 0);
    if (figure < nobody_figure && kind != kind_encounter) print_figure_text(figure);
    const bool music_figure = figure == 15 || (figure == fixed_points::music_figure &&
                                               game_state.player_x == fixed_points::music_spot.x &&
                                               game_state.player_y == fixed_points::music_spot.y);
    if (music_figure && music_enabled == 0) music_start();
    return result;
}

void question_command() {
    console_clear();
    int record = -1;
    if (find_sighting(kind_question, record) != 1) return;
    show_testimony(data_buffer[record + 6]);
}

void show_testimony(int n) {
    if (n != game_state.current_testimony) {
        game_state.current_testimony = int16_t(n);
        // The load below overwrites work_buffer, so the portrait in it no longer counts as
        // current. Asking the same question again skips the load and types the buffer once more.
        game_state.current_portrait = -1;
        const int length = load_testimony_file(n, work_buffer);
        if (length < 0) {
            // Nothing was read: type nothing, and let the next question try again.
            game_state.current_testimony = -1;
            return;
        }
        testimony_length = length < work_buffer_size ? length : work_buffer_size;
    }
    read_testimony(work_buffer, work_buffer + testimony_length);
}

// Types the text after the header up to a zero byte or `end`, whichever comes first. The act key
// pauses the typing; its release is awaited before the second press is looked for, or one long
// press would both pause and resume.
void read_testimony(const uint8_t* text, const uint8_t* end) {
    int blink = 0;
    for (const uint8_t* p = text + testimony_header; p < end && *p != 0; ++p) {
        if (*p == '#')
            console_print("\n");
        else
            console_put(*p);

        uint16_t key = 0;
        if (read_input_code(key) == code_act) {
            wait_while_act();
            // The backspace leaves the cursor on the underscore, so the next character printed
            // replaces it.
            console_print("_\b");
            while (read_input_code(key) != code_act) {
                delay_tenths(3);
                blink ^= 1;
                console_print(blink ? "_\b" : " \b");
            }
            wait_while_act();
            console_print(" \b");
        }
        delay_tenths(1);
        busy_loop::count(1000);
    }
}

void search_command() {
    console_clear();
    int record = -1;
    if (find_sighting(kind_search, record) == 1) {
        console_print(texts->you_find);
        print_record_text(record);
    } else {
        console_print(texts->nothing_here);
    }
}

void look_command() {
    const int p = place_portrait(game_state.player_x, game_state.player_y);
    if (p >= 0 && p != game_state.current_portrait) {
        game_state.current_portrait = int16_t(p);
        game_state.current_testimony = -1;
        const int length = load_portrait_file(p, work_buffer);
        if (length < 0)
            game_state.current_portrait = -1;  // draw nothing, retry next time
        else
            draw_portrait(work_buffer, length);
    }

    console_clear();
    int record = -1;
    if (find_sighting(kind_look, record) == 1) print_record_text(record);

    for (const landing_stage_t& s : landing_stage) {
        if (game_state.player_x == s.land_x && game_state.player_y == s.land_y) {
            console_print(texts->boarding_stage);
            break;
        }
        if (game_state.player_x == s.water_x && game_state.player_y == s.water_y) {
            console_print(texts->landing_stage);
            break;
        }
    }
}
