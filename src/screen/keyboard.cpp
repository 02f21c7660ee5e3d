// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard polling, input codes, typed lines, upper-casing and delays.
#include "screen/keyboard.h"

#include "platform/services/dos.h"
#include "platform/services/keys.h"
#include "platform/services/window_text.h"
#include "screen/console.h"

namespace {

// poll_key fetches at most one key from DOS and never waits for one, so callers that need a key
// loop on it. read_input_code turns its result into a direction, act or other code for the game,
// while read_line builds an echoed, zero-terminated line from ordinary keys. Delays are timed by
// watching the DOS clock.
constexpr int line_length = 20;

// Ordinary characters that are directions: the keypad digits.
int digit_direction(uint16_t c) {
    switch (c) {
    case '8':
        return code_north;
    case '9':
        return code_north_east;
    case '6':
        return code_east;
    case '3':
        return code_south_east;
    case '2':
        return code_south;
    case '1':
        return code_south_west;
    case '4':
        return code_west;
    case '7':
        return code_north_west;
    default:
        return -1;
    }
}

// Extended keys that are directions, by scan code.
int scan_direction(uint16_t scan) {
    switch (scan) {
    case keys::up:
        return code_north;
    case keys::page_up:
        return code_north_east;
    case keys::right:
        return code_east;
    case keys::page_down:
        return code_south_east;
    case keys::down:
        return code_south;
    case keys::end:
        return code_south_west;
    case keys::left:
        return code_west;
    case keys::home:
        return code_north_west;
    default:
        return -1;
    }
}

}  // namespace

int poll_key(uint16_t& key) {
    int c = dos::direct_console_input();
    if (c < 0) {
        key = 0;
        return no_key;
    }
    if (c != 0) {
        key = uint16_t(c);
        return ordinary_key;
    }
    // DOS delivers an extended key as a 0 followed by its scan code, so a second read is needed. A
    // 0 with nothing after it counts as no key.
    int scan = dos::direct_console_input();
    if (scan < 0) {
        key = 0;
        return no_key;
    }
    key = uint16_t(scan);
    return extended_key;
}

void flush_keys() { dos::flush_input_buffer(); }

void drain_keys() {
    uint16_t key;
    while (poll_key(key) != no_key) {}
}

int read_input_code(uint16_t& key) {
    int kind = poll_key(key);
    if (kind == no_key) return code_nothing;
    if (kind == extended_key) {
        int direction = scan_direction(key);
        // An unmapped extended key looks like no input, though key still holds its scan code.
        return direction >= 0 ? direction : code_nothing;
    }
    if (key == keys::enter || key == keys::space) return code_act;
    int direction = digit_direction(key);
    if (direction >= 0) return direction;
    // Clearing bit 5 makes the letter a capital ('q', 113, becomes 81), so callers receive one
    // case only.
    if (key >= 'a' && key <= 'z') key = uint16_t(key & ~0x20);
    return code_other;
}

void delay_tenths(int n) {
    if (n <= 0) return;
    // The first reading only sets the digit to count changes from, so a call
    // lasts between n - 1 and n tenths.
    int last = dos::get_time().hundredths / 10;
    while (n > 0) {
        int digit = dos::get_time().hundredths / 10;
        // Any change of digit counts as one tenth, so the step from 9 back to 0 at the end of a
        // second needs no special case.
        if (digit != last) {
            --n;
            last = digit;
        }
    }
}

void upper_case(uint8_t* text) {
    if (text == nullptr) return;
    for (uint8_t* p = text; *p != 0; ++p)
        if (*p >= 'a' && *p <= 'z') *p = uint8_t(*p & ~0x20);
}

namespace {

void read_line_keys(uint8_t* buffer) {
    int count = 0;
    buffer[0] = 0;
    for (;;) {
        uint16_t c;
        if (poll_key(c) != ordinary_key) continue;
        if (c >= 32 && c <= 126) {
            // The raw call echoes characters such as '@' and '{' as typed, where console_put would
            // show accented letters.
            console_put_raw(uint8_t(c));
            buffer[count++] = uint8_t(c);
            buffer[count] = 0;
            // The twentieth character ends the line without Enter and without printing a newline;
            // its terminator is in buffer[20], the 21st byte.
            if (count == line_length) return;
        } else if (c == keys::backspace) {
            // With nothing typed, backspace is ignored, so it cannot erase the question in front
            // of the answer.
            if (count > 0) {
                // Step back, blank the cell, then step back again, because printing the space
                // advanced the cursor.
                console_print("\b \b");
                buffer[--count] = 0;
            }
        } else if (c == keys::enter) {
            console_print("\n");
            return;
        }
    }
}

}  // namespace

void read_line(uint8_t* buffer) {
    // The platform may offer a way to type without a keyboard meanwhile.
    window_text::line_input(true);
    // The key loop returns from two places; calling it from here lets both switch line input off
    // again.
    read_line_keys(buffer);
    window_text::line_input(false);
}
