// SPDX-License-Identifier: GPL-2.0-or-later
// The text console: one window of 8x8 cells drawn through the video BIOS.
#include "screen/console.h"

#include "platform/services/video_bios.h"
#include "platform/services/video_memory.h"
#include "platform/services/window_text.h"
#include "state/game_state.h"

// Printed strings reach console_put one character at a time. It handles backspace and newline,
// swaps in accented letters and hands the rest to console_put_raw, which draws the glyph and
// advances. These calls share text_window, whose logical cursor is separate from the BIOS cursor
// and is copied to it before a glyph is drawn. print_at and print_at_cursor bypass the window and
// work from BIOS positions. After reset_console the window is the single cell 0,0 in colour 0, so
// console_set_window comes before normal printing.
text_window_t text_window;

namespace {

// The console's substitutes for the French accented letters.
uint8_t accent_code(uint8_t code) {
    // The results are code page 437 codes; 0 means no substitute. The five characters matched here
    // can therefore only be shown as themselves through console_put_raw.
    switch (code) {
    case '@':
        return 133;  // à
    case '{':
        return 130;  // é
    case '|':
        return 151;  // ù
    case '}':
        return 138;  // è
    case '~':
        return 136;  // ê
    default:
        return 0;
    }
}

void scroll_window() {
    video_bios::scroll_up(text_window.top, text_window.left, text_window.bottom, text_window.right);
}

void to_logical_cursor() { video_bios::set_cursor(text_window.column, text_window.row); }

void next_line() {
    text_window.column = text_window.left;
    // On the bottom row the contents scroll and the row number stays, so the cursor never runs
    // below the window.
    if (text_window.row == text_window.bottom)
        scroll_window();
    else
        ++text_window.row;
}

}  // namespace

void reset_console() { text_window = text_window_t{}; }

void console_set_window(int left, int top, int right, int bottom, int colour) {
    text_window.left = int16_t(left);
    text_window.top = int16_t(top);
    text_window.right = int16_t(right);
    text_window.bottom = int16_t(bottom);
    text_window.colour = int16_t(colour);
    // The platform reads the texts of the window as lines (the transcript).
    window_text::set_window(left, top, right, bottom);
    // Clearing also homes the logical cursor, which until now held a position in the previous
    // window.
    console_clear();
}

void console_set_colour(int colour) { text_window.colour = int16_t(colour); }

void console_clear() {
    for (int row = text_window.top; row <= text_window.bottom; ++row) {
        for (int column = text_window.left; column <= text_window.right; ++column) {
            video_bios::set_cursor(column, row);
            video_bios::write_glyph(' ', text_window.colour);
        }
    }
    text_window.column = text_window.left;
    text_window.row = text_window.top;
    to_logical_cursor();
}

// The offsets count from the window's top left corner and are not clamped. A column beyond the
// right edge would miss the equality test that wraps lines in console_put_raw.
void console_move_to(int dx, int dy) {
    text_window.column = int16_t(text_window.left + dx);
    text_window.row = int16_t(text_window.top + dy);
    to_logical_cursor();
}

void console_put_raw(uint8_t code) {
    to_logical_cursor();
    video_bios::write_glyph(code, text_window.colour);
    // The wrap comes as soon as the last cell is filled, so a newline printed after an exactly
    // full row leaves an empty row.
    if (text_window.column == text_window.right)
        next_line();
    else
        ++text_window.column;
}

void console_put(uint8_t code) {
    // This runs before a control code moves the logical cursor, so after a newline the BIOS cursor
    // still stands where the newline began. The demonstration's captions, printed with
    // print_at_cursor, rely on that.
    to_logical_cursor();
    // Backspace only moves and erases nothing. From the left edge it goes to the end of the row
    // above, and in the top left cell it does nothing.
    if (code == 8) {
        if (text_window.column != text_window.left) {
            --text_window.column;
        } else if (text_window.row != text_window.top) {
            text_window.column = text_window.right;
            --text_window.row;
        }
        return;
    }
    if (code == 10) {
        next_line();
        return;
    }
    uint8_t accented = accent_code(code);
    console_put_raw(accented ? accented : code);
}

void console_print(const char* text) {
    if (text == nullptr) return;
    for (const char* p = text; *p != 0; ++p) console_put(uint8_t(*p));
}

void console_print_marked(const uint8_t* text, const uint8_t* end) {
    for (const uint8_t* p = text; p != nullptr && p < end; ++p) {
        // Bit 7 marks the last character: 0xC1 prints as 'A' (0x41) and ends the text.
        if (*p >= 128) {
            console_put(uint8_t(*p & 0x7F));
            break;
        }
        console_put(*p);
    }
    console_put(10);
}

void console_print_number(int n) {
    // Digits are built from the last to the first in answer_buffer, as the
    // last typed answer's space is the scratch area.
    unsigned value = n < 0 ? 0u - unsigned(n) : unsigned(n);
    int length = 0;
    do {
        // Earlier digits shift right to make room in front: 407 grows as "7", "07", "407". The
        // loop body runs at least once, so 0 prints as "0".
        for (int i = length; i > 0; --i) answer_buffer[i] = answer_buffer[i - 1];
        answer_buffer[0] = uint8_t('0' + value % 10);
        answer_buffer[++length] = 0;
        value /= 10;
    } while (value != 0);
    if (n < 0) console_put('-');
    console_print(reinterpret_cast<const char*>(answer_buffer));
}

void print_at(const char* text, int column, int row, int colour) {
    if (text == nullptr) return;
    for (const char* p = text; *p != 0; ++p) {
        uint8_t code = uint8_t(*p);
        video_bios::set_cursor(column, row);
        ++column;
        // Letters are drawn from the upper half of the character set ('A', 65, becomes 193). Other
        // codes go out unchanged, with no wrapping, newline or accent handling.
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) code |= 0x80;
        video_bios::write_glyph(code, colour);
    }
}

void print_at_cursor(const char* text) {
    int column = 0, row = 0;
    video_bios::get_cursor(column, row);
    print_at(text, column, row, 1);
}

void set_display_cursor(int column, int row) { video_bios::set_cursor(column, row); }

void get_display_cursor(int& column, int& row) { video_bios::get_cursor(column, row); }

void write_glyph(uint8_t code, int colour) { video_bios::write_glyph(code, colour); }

void set_background(int colour) { video_bios::set_background(colour); }

void enter_graphics_mode() {
    // Mode 4 is the CGA's 320 by 200 graphics in four colours, the layout that framebuffer.cpp
    // addresses.
    video_bios::set_mode(4);
    video_bios::set_background(0);
    video_bios::set_palette(0);
}

void enter_text_mode() { video_bios::set_mode(2); }

void clear_screen_memory() {
    for (int offset = 0; offset < video_memory::size; ++offset) video_memory::write(offset, 0);
}
