// SPDX-License-Identifier: GPL-2.0-or-later
// The window-text service: what the program tells reaches the line assembler.
#include "platform/services/window_text.h"

#include "platform/machine/machine.h"
#include "platform/machine/text_lines.h"

namespace window_text {

void set_window(int left, int top, int right, int bottom) {
    text_lines::set_window(left, top, right, bottom);
}

void line_input(bool reading) { machine::set_line_input(reading); }

void set_clock_reader(int (*minutes)()) { text_lines::set_clock_reader(minutes); }

}  // namespace window_text
