// SPDX-License-Identifier: GPL-2.0-or-later
// The controller's buttons, directions and letter picker, as keys and window actions.
#include "platform/window/pad_control.h"

#include <cmath>

#include "platform/program/host_keys.h"

namespace {

// Beyond its own sector by this much before the stick changes direction,
// so that a stick held near a sector's edge does not send both in turn.
constexpr double keep_degrees = 22.5 + 10;

dos_key host_key(const char* name) {
    dos_key key{};
    host_key_for_name(name, false, key);
    return key;
}

bool layer_held(const pad_control& c) {
    for (int b = 0; b < pad_button_count; ++b)
        if (c.held[b] && c.mapping.actions[0][b].kind == pad_action::layer) return true;
    return false;
}

void open_picker(pad_control& c, bool for_line, pad_out& out) {
    c.picker.open = true;
    c.picker.for_line = for_line;
    c.for_line = for_line;
    out.redraw = true;
    out.message = for_line
                      ? "letters: Up/Down choose, Left/Right jump, A types, B rubs out, Start ends the line"
                      : "letters: Up/Down choose, Left/Right jump, A types it, B closes";
}

void close_picker(pad_control& c, pad_out& out) {
    if (c.picker.open) out.redraw = true;
    c.line_gone_at = -1;
    c.held_back.clear();
    c.picker.open = false;
    c.picker.for_line = false;
    c.for_line = false;
}

// The controller acts: the first time its mapping is shown; while the game
// reads a line the picker opens for it, taking this action. True when taken.
bool engage(pad_control& c, pad_out& out) {
    c.last_input = true;
    if (!c.acted) {
        c.acted = true;
        out.message = "controller: " + pad_mapping_summary(c.mapping);
        out.message_ns = 10000000000LL;
    }
    if (c.line_input && !c.for_line) {
        open_picker(c, true, out);
        return true;
    }
    return false;
}

void give_direction(pad_control& c, int direction, pad_out& out) {
    if (!c.picker.open) {
        out.keys.push_back(pad_direction_key(direction));
        return;
    }
    // Only the four straight directions mean something to the picker.
    if (direction == 0)
        picker_move(c.picker, -1);
    else if (direction == 4)
        picker_move(c.picker, 1);
    else if (direction == 2)
        picker_jump(c.picker, 1);
    else if (direction == 6)
        picker_jump(c.picker, -1);
    else
        return;
    out.redraw = true;
}

// A d-pad press is given once the press has settled, so that the second
// button of a diagonal, which never closes at the same instant as the
// first, joins it; a tap shorter than that still gives its direction. A
// d-pad button let go of leaves the other of a diagonal held: it goes on
// as held, without a step of its own now. The stick is given at once.
enum direction_source { from_stick, from_press, from_let_go };

void update_direction(pad_control& c, int64_t wall_ns, direction_source source, pad_out& out) {
    const int was = c.direction;
    const int d = pad_direction(c.dpad, c.stick_x, c.stick_y, c.dead_zone, was);
    if (d == was) return;
    c.direction = d;
    c.repeat_at = -1;
    if (c.settle_at >= 0) {
        if (d >= 0) c.settled = d;
        return;
    }
    if (d < 0) return;
    if (source == from_let_go && was % 2 == 1 && (d == (was + 1) % 8 || d == (was + 7) % 8)) {
        c.repeat_at = wall_ns + pad_first_repeat_ns;
        return;
    }
    if (source == from_press) {
        c.settle_at = wall_ns + pad_settle_ns;
        c.settled = d;
        return;
    }
    if (engage(c, out)) return;
    give_direction(c, d, out);
    c.repeat_at = wall_ns + pad_first_repeat_ns;
}

// The picker's own buttons: A types the letter, B rubs out (or closes the
// picker of one key), Start ends the line (or closes it).
void picker_button(pad_control& c, int button, pad_out& out) {
    const bool line = c.picker.for_line;
    dos_key key{};
    if (button == pad_a) {
        key = {false, picker_chosen(c.picker)};
        if (!line) close_picker(c, out);
    } else if (button == pad_b && line) {
        key = host_key("Backspace");
    } else if (button == pad_start && line) {
        key = host_key("Enter");
    } else {
        if (!line && (button == pad_b || button == pad_start)) close_picker(c, out);
        return;
    }
    // Between two lines the keys wait for the next: in the game's own
    // loop a letter or Enter would be a command.
    if (line && c.line_gone_at >= 0)
        c.held_back.push_back(key);
    else
        out.keys.push_back(key);
}

}  // namespace

int pad_direction(const bool dpad[4], int x, int y, int dead_zone, int kept) {
    const int dx = dpad[dpad_right] - dpad[dpad_left], dy = dpad[dpad_down] - dpad[dpad_up];
    if (dx || dy) {
        static const int by_step[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};  // [dy + 1][dx + 1]
        return by_step[dy + 1][dx + 1];
    }
    const int64_t r2 = int64_t(x) * x + int64_t(y) * y;
    if (r2 <= int64_t(dead_zone) * dead_zone) return -1;
    // The bearing clockwise from north (up the screen, y negative).
    double bearing = std::atan2(double(x), double(-y)) * 180 / M_PI;
    if (bearing < 0) bearing += 360;
    if (kept >= 0) {
        double off = std::fabs(bearing - kept * 45.0);
        if (off > 180) off = 360 - off;
        if (off < keep_degrees) return kept;
    }
    return static_cast<int>((bearing + 22.5) / 45) % 8;
}

void pad_button(pad_control& c, int button, bool down, int64_t wall_ns, pad_out& out) {
    if (button < 0 || button >= pad_button_count || c.held[button] == down) return;
    c.held[button] = down;
    if (!down || c.mapping.actions[0][button].kind == pad_action::layer) return;
    if (engage(c, out)) return;
    if (c.picker.open) {
        picker_button(c, button, out);
        return;
    }
    const pad_action& a = c.mapping.actions[layer_held(c) ? 1 : 0][button];
    switch (a.kind) {
    case pad_action::send:
        out.keys.push_back(a.key);
        break;
    case pad_action::pause:
        out.toggle_pause = true;
        break;
    case pad_action::quit:
        if (c.quit_until >= 0 && wall_ns <= c.quit_until) {
            out.keys.push_back({false, '!'});
            c.quit_until = -1;
        } else {
            c.quit_until = wall_ns + pad_quit_window_ns;
            out.message = std::string("press ") + pad_button_label(button) + " again to quit";
        }
        break;
    case pad_action::letters:
        open_picker(c, false, out);
        break;
    default:
        break;
    }
}

void pad_dpad(pad_control& c, int which, bool down, int64_t wall_ns, pad_out& out) {
    if (which < 0 || which > 3) return;
    c.dpad[which] = down;
    update_direction(c, wall_ns, down ? from_press : from_let_go, out);
}

void pad_stick(pad_control& c, int x, int y, int64_t wall_ns, pad_out& out) {
    c.stick_x = x;
    c.stick_y = y;
    update_direction(c, wall_ns, from_stick, out);
}

void pad_tick(pad_control& c, bool line_input, int64_t wall_ns, pad_out& out) {
    // A line begun while the controller is in use is typed with it.
    if (line_input && !c.line_input && c.last_input && !c.for_line) open_picker(c, true, out);
    // Closed a little after the line, so that one line following another
    // (the questionnaire's) keeps it, and a button pressed between two is
    // still the picker's.
    if (!c.for_line) {
        c.line_gone_at = -1;
    } else if (line_input) {
        out.keys.insert(out.keys.end(), c.held_back.begin(), c.held_back.end());
        c.held_back.clear();
        c.line_gone_at = -1;
    } else if (c.line_gone_at < 0) {
        c.line_gone_at = wall_ns;
    } else if (wall_ns - c.line_gone_at >= pad_line_grace_ns) {
        close_picker(c, out);  // no line came: what waited for one is dropped
    }
    c.line_input = line_input;
    if (c.settle_at >= 0 && wall_ns >= c.settle_at) {
        c.settle_at = -1;
        if (!engage(c, out)) give_direction(c, c.settled, out);
        if (c.direction >= 0) c.repeat_at = wall_ns + pad_first_repeat_ns;
        return;
    }
    if (c.direction < 0 || c.repeat_at < 0 || wall_ns < c.repeat_at) return;
    give_direction(c, c.direction, out);
    const int64_t every = c.picker.open ? picker_repeat_ns : pad_repeat_ns;
    // Late (the window slept): the next one a period from now, never a burst.
    c.repeat_at = wall_ns - c.repeat_at < every ? c.repeat_at + every : wall_ns + every;
}

int64_t pad_due(const pad_control& c) {
    return c.settle_at >= 0 ? c.settle_at : c.direction >= 0 ? c.repeat_at : -1;
}

void pad_keyboard_used(pad_control& c) { c.last_input = false; }

void pad_let_go(pad_control& c) {
    for (bool& h : c.held) h = false;
    for (bool& d : c.dpad) d = false;
    c.stick_x = c.stick_y = 0;
    c.direction = -1;
    c.repeat_at = -1;
    c.settle_at = -1;
    c.quit_until = -1;
    c.picker.open = c.picker.for_line = c.for_line = false;
    c.line_gone_at = -1;
    c.held_back.clear();
}
