// SPDX-License-Identifier: GPL-2.0-or-later
// What a game controller's buttons and sticks do: keys through the mapping,
// the eight directions with their repeat, the quit's confirmation, the
// letter picker. Plain state and wall times, so that it is tested without SDL.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/program/pad_mapping.h"
#include "platform/window/letter_picker.h"

enum pad_dpad { dpad_up, dpad_down, dpad_left, dpad_right };

struct pad_control {
    pad_mapping mapping = default_pad_mapping();
    int dead_zone = 8192;  // of the stick's 32767: no direction within it
    bool held[pad_button_count] = {};
    bool dpad[4] = {};
    int stick_x = 0, stick_y = 0;  // SDL's axes: x to the right, y down
    int direction = -1;            // the direction held, 0 north to 7 north-west; -1 none
    int64_t repeat_at = -1;        // wall time the held direction is given again
    int64_t settle_at = -1;        // a d-pad press is given at this wall time,
    int settled = -1;              // as the direction it came to
    int64_t quit_until = -1;       // Back pressed once: a second press before this quits
    letter_picker picker;
    bool line_input = false;         // the game reads a line, as last seen
    bool for_line = false;           // the controller types the line the game reads
    int64_t line_gone_at = -1;       // the wall time the game was first seen reading none since,
    std::vector<dos_key> held_back;  // and the picker's keys since, for the next line
    bool last_input = false;         // the controller, not the keyboard, was used last
    bool acted = false;              // it has acted once (its mapping shown)
};

// What an event asks of the window.
struct pad_out {
    std::vector<dos_key> keys;  // into the type-ahead buffer, in order
    bool toggle_pause = false;
    std::string message;  // for the title
    int64_t message_ns = 3000000000LL;
    bool redraw = false;  // the picker changed: the window draws again
};

constexpr int64_t pad_settle_ns = 30000000;           // a d-pad press's second button may join it
constexpr int64_t pad_first_repeat_ns = 250000000;    // a direction held: its key again after this,
constexpr int64_t pad_repeat_ns = 40000000;           // then this often
constexpr int64_t picker_repeat_ns = 90000000;        // the picker's letters go by slower
constexpr int64_t pad_line_grace_ns = 1000000000;     // the picker of a line waits this long for the next
constexpr int64_t pad_quit_window_ns = 3000000000LL;  // the second press of quit comes within this

// A button pressed or let go at wall time wall_ns (the triggers as buttons).
void pad_button(pad_control& c, int button, bool down, int64_t wall_ns, pad_out& out);
// A d-pad button, and the left stick's position.
void pad_dpad(pad_control& c, int which, bool down, int64_t wall_ns, pad_out& out);
void pad_stick(pad_control& c, int x, int y, int64_t wall_ns, pad_out& out);
// Time passing: a held direction repeats; whether the game reads a line
// now opens the picker for it (when the controller was used last) or
// closes it.
void pad_tick(pad_control& c, bool line_input, int64_t wall_ns, pad_out& out);
// The wall time something is due without an event (a repeat), -1 none.
int64_t pad_due(const pad_control& c);
// The keyboard was used: a line begun now is typed there.
void pad_keyboard_used(pad_control& c);
// The controller went away: nothing of it is held any more, the picker closed.
void pad_let_go(pad_control& c);

// The direction, 0 north to 7 north-west, of the d-pad's buttons held or
// else of the stick beyond the dead zone (-1 none); `kept` is the direction
// held so far, which the stick keeps until it is well into another's sector.
int pad_direction(const bool dpad[4], int x, int y, int dead_zone, int kept);
