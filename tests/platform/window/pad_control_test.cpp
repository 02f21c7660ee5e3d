// SPDX-License-Identifier: GPL-2.0-or-later
// What the controller does: directions, repeats, buttons through the mapping, the quit's confirmation, the
// picker's keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/pad_control.h"

namespace {

constexpr int64_t ms = 1000000;

// The keys as the headless script names them, to read a case at a glance.
std::string key_name(const dos_key& k) {
    if (k.extended) {
        switch (k.code) {
        case keys::up:
            return "Up";
        case keys::page_up:
            return "PgUp";
        case keys::right:
            return "Right";
        case keys::page_down:
            return "PgDn";
        case keys::down:
            return "Down";
        case keys::end:
            return "End";
        case keys::left:
            return "Left";
        case keys::home:
            return "Home";
        default:
            return "F" + std::to_string(k.code - keys::f1 + 1);
        }
    }
    switch (k.code) {
    case keys::enter:
        return "Enter";
    case keys::escape:
        return "Esc";
    case keys::backspace:
        return "Backspace";
    case keys::space:
        return "Space";
    default:
        return std::string(1, static_cast<char>(k.code));
    }
}

std::string names(const pad_out& out) {
    std::string text;
    for (const dos_key& k : out.keys) text += (text.empty() ? "" : " ") + key_name(k);
    return text;
}

struct direction_case {
    const char* name;
    bool dpad[4];  // up, down, left, right
    int x, y;
    int kept;
    int direction;
};

void PrintTo(const direction_case& c, std::ostream* out) { *out << c.name; }

class window_pad_direction : public ::testing::TestWithParam<direction_case> {};

TEST_P(window_pad_direction, comes_from_the_dpad_or_else_the_stick) {
    const direction_case& c = GetParam();
    EXPECT_EQ(pad_direction(c.dpad, c.x, c.y, 8192, c.kept), c.direction);
}

INSTANTIATE_TEST_SUITE_P(
    cases, window_pad_direction,
    ::testing::Values(direction_case{"dpad_up_is_north", {1, 0, 0, 0}, 0, 0, -1, 0},
                      direction_case{"dpad_up_and_right_is_north_east", {1, 0, 0, 1}, 0, 0, -1, 1},
                      direction_case{"dpad_down_and_right_is_south_east", {0, 1, 0, 1}, 0, 0, -1, 3},
                      direction_case{"dpad_down_and_left_is_south_west", {0, 1, 1, 0}, 0, 0, -1, 5},
                      direction_case{"dpad_up_and_left_is_north_west", {1, 0, 1, 0}, 0, 0, -1, 7},
                      direction_case{"dpad_left_and_right_cancel", {0, 0, 1, 1}, 0, 0, -1, -1},
                      direction_case{"dpad_before_the_stick", {0, 0, 1, 0}, 30000, 0, -1, 6},
                      direction_case{"stick_within_the_dead_zone", {}, 5000, -6000, -1, -1},
                      direction_case{"stick_up", {}, 0, -30000, -1, 0},
                      direction_case{"stick_right", {}, 30000, 0, -1, 2},
                      direction_case{"stick_down_left", {}, -20000, 20000, -1, 5},
                      direction_case{"stick_up_right", {}, 20000, -20000, -1, 1},
                      direction_case{"stick_left_a_little_up", {}, -30000, -5000, -1, 6},
                      // 25 degrees east of north: north-east's sector, but north is kept.
                      direction_case{"stick_near_an_edge_keeps_its_direction", {}, 12679, -27189, 0, 0},
                      direction_case{"stick_near_an_edge_from_nothing", {}, 12679, -27189, -1, 1},
                      // 40 degrees: well into north-east's.
                      direction_case{"stick_well_into_the_next_sector", {}, 19284, -22981, 0, 1}),
    [](const ::testing::TestParamInfo<direction_case>& info) { return std::string(info.param.name); });

class window_pad : public ::testing::Test {
protected:
    pad_control c;
    pad_out out;
    int64_t t = 1000 * ms;

    std::string press(int button) {
        out = pad_out{};
        pad_button(c, button, true, t, out);
        pad_button(c, button, false, t + 50 * ms, out);
        return names(out);
    }
    // A d-pad button, and the time a press takes to settle.
    std::string dpad(int which, bool down) {
        out = pad_out{};
        pad_dpad(c, which, down, t, out);
        if (!down) return names(out);
        EXPECT_EQ(names(out), "") << "given before it settled";
        t += pad_settle_ns;
        pad_tick(c, c.line_input, t, out);
        return names(out);
    }
    std::string tick(int64_t at, bool line = false) {
        t = at;
        out = pad_out{};
        pad_tick(c, line, t, out);
        return names(out);
    }
};

TEST_F(window_pad, each_button_gives_its_key_on_each_layer) {
    struct button_case {
        int button;
        const char* key;
        const char* with_a_trigger;
    };
    const button_case cases[] = {
        {pad_a, "Space", "h"},
        {pad_b, "Esc", "m"},
        {pad_x, "f", "c"},
        {pad_y, "i", "p"},
        {pad_right_shoulder, "a", "e"},
        {pad_left_shoulder, "d", ""},
        {pad_guide, "", ""},
        {pad_right_stick, "", ""},
    };
    for (const button_case& bc : cases) {
        EXPECT_EQ(press(bc.button), bc.key) << pad_button_name(bc.button);
        for (int trigger : {pad_left_trigger, pad_right_trigger}) {
            pad_button(c, trigger, true, t, out);
            EXPECT_EQ(press(bc.button), bc.with_a_trigger) << pad_button_name(bc.button) << " with a trigger";
            pad_button(c, trigger, false, t, out);
        }
        c.picker.open = false;  // the left shoulder's second layer opened it
    }
}

TEST_F(window_pad, a_held_direction_repeats_and_stops_when_let_go) {
    EXPECT_EQ(dpad(dpad_right, true), "Right");
    EXPECT_EQ(tick(t + 200 * ms), "");
    EXPECT_EQ(tick(t + 50 * ms), "Right");  // 250 ms after the press
    EXPECT_EQ(tick(t + 20 * ms), "");
    EXPECT_EQ(tick(t + 20 * ms), "Right");  // every 40 ms
    // The window slept a second: one key, not a burst.
    EXPECT_EQ(tick(t + 1000 * ms), "Right");
    EXPECT_EQ(tick(t + 1 * ms), "");
    EXPECT_EQ(dpad(dpad_right, false), "");
    EXPECT_EQ(tick(t + 1000 * ms), "");
    EXPECT_EQ(pad_due(c), -1);
}

TEST_F(window_pad, a_diagonal_pressed_or_let_go_of_one_button_at_a_time_gives_no_straight_step) {
    pad_dpad(c, dpad_down, true, t, out);
    pad_dpad(c, dpad_right, true, t + 20 * ms, out);
    EXPECT_EQ(tick(t + 25 * ms), "");
    EXPECT_EQ(tick(t + 5 * ms), "PgDn");  // the first press settled
    EXPECT_EQ(dpad(dpad_down, false), "");
    // Still held: the right goes on as a held key does.
    EXPECT_EQ(tick(t + 250 * ms), "Right");
    EXPECT_EQ(dpad(dpad_right, false), "");
    // A new press is a step once settled, and a tap quicker than that one too.
    EXPECT_EQ(dpad(dpad_up, true), "Up");
    dpad(dpad_up, false);
    pad_dpad(c, dpad_left, true, t, out);
    pad_dpad(c, dpad_left, false, t + 10 * ms, out);
    EXPECT_EQ(tick(t + pad_settle_ns), "Left");
    EXPECT_EQ(tick(t + 1000 * ms), "");
}

TEST_F(window_pad, the_stick_turning_gives_the_new_direction_at_once) {
    out = pad_out{};
    pad_stick(c, 0, -30000, t, out);
    pad_stick(c, 30000, -30000, t + 10 * ms, out);
    pad_stick(c, 30000, 0, t + 20 * ms, out);
    pad_stick(c, 3000, 0, t + 30 * ms, out);  // back in the dead zone
    EXPECT_EQ(names(out), "Up PgUp Right");
    EXPECT_EQ(pad_due(c), -1);
}

TEST_F(window_pad, back_quits_only_when_pressed_again_soon) {
    EXPECT_EQ(press(pad_back), "");
    EXPECT_EQ(out.message, "press Back again to quit");
    t += 4000 * ms;  // too late: this press asks again
    EXPECT_EQ(press(pad_back), "");
    t += 1000 * ms;
    EXPECT_EQ(press(pad_back), "!");
    t += 500 * ms;
    EXPECT_EQ(press(pad_back), "");  // a third press starts over
}

TEST_F(window_pad, start_pauses_and_the_mapping_shows_once) {
    press(pad_start);
    EXPECT_TRUE(out.toggle_pause);
    EXPECT_EQ(out.message.rfind("controller: A Space, B Escape, X f, Y i, Back quit (twice), Start pause", 0),
              0u)
        << out.message;
    press(pad_a);
    EXPECT_EQ(out.message, "");
}

TEST_F(window_pad, a_changed_mapping_is_the_one_played) {
    std::string error;
    ASSERT_TRUE(apply_pad_mapping("a = Enter, rightstick = !\nlayer+x = F5", c.mapping, error)) << error;
    EXPECT_EQ(press(pad_a), "Enter");
    EXPECT_EQ(press(pad_right_stick), "!");
    EXPECT_EQ(press(pad_b), "Esc");  // the defaults stay where not changed
    pad_button(c, pad_left_trigger, true, t, out);
    EXPECT_EQ(press(pad_x), "F5");
}

TEST_F(window_pad, a_line_begun_after_the_controller_played_opens_the_picker) {
    press(pad_b);
    tick(t + 10 * ms, true);
    EXPECT_TRUE(c.picker.open);
    EXPECT_TRUE(out.redraw);
    c.picker.index = 0;
    EXPECT_EQ(press(pad_a), "A");
    EXPECT_EQ(dpad(dpad_down, true), "");
    dpad(dpad_down, false);
    EXPECT_EQ(press(pad_a), "B");
    EXPECT_EQ(dpad(dpad_right, true), "");  // the digits
    dpad(dpad_right, false);
    EXPECT_EQ(press(pad_a), "0");
    EXPECT_EQ(press(pad_b), "Backspace");
    EXPECT_EQ(press(pad_y), "");  // the game's keys wait for the line's end
    EXPECT_EQ(press(pad_start), "Enter");
    // The next line follows at once: the picker stays; once none is read, it goes.
    EXPECT_EQ(tick(t + 10 * ms, true), "");
    EXPECT_TRUE(c.picker.open);
    // Between two lines (the game writes the verdict), the picker's keys
    // wait for the next line, and are dropped when none comes.
    tick(t + 10 * ms, false);
    EXPECT_EQ(tick(t + 500 * ms, false), "");
    EXPECT_TRUE(c.picker.open);
    EXPECT_EQ(press(pad_a), "");
    EXPECT_EQ(press(pad_start), "");
    EXPECT_EQ(tick(t + 500 * ms, true), "0 Enter");
    tick(t + 10 * ms, false);
    tick(t + 10 * ms, false);
    EXPECT_EQ(press(pad_a), "");
    EXPECT_EQ(tick(t + pad_line_grace_ns, false), "");
    EXPECT_FALSE(c.picker.open);
    EXPECT_TRUE(out.redraw);
    EXPECT_EQ(tick(t + 10 * ms, true), "") << "a key held back for a line that never came";
    EXPECT_TRUE(c.picker.open) << "a later line has the picker again";
}

TEST_F(window_pad, a_line_begun_after_the_keyboard_opens_the_picker_at_the_controllers_first_touch) {
    press(pad_b);
    pad_keyboard_used(c);
    tick(t + 10 * ms, true);
    EXPECT_FALSE(c.picker.open);
    // The touch opens it, and types nothing.
    EXPECT_EQ(press(pad_a), "");
    EXPECT_TRUE(c.picker.open);
    EXPECT_EQ(dpad(dpad_up, true), "");
    dpad(dpad_up, false);
    EXPECT_EQ(press(pad_a), "z");  // round the end, before the A
}

TEST_F(window_pad, the_picker_for_one_key_types_it_and_closes) {
    pad_button(c, pad_right_trigger, true, t, out);
    press(pad_left_shoulder);
    pad_button(c, pad_right_trigger, false, t, out);
    ASSERT_TRUE(c.picker.open);
    c.picker.index = 0;
    for (int i = 0; i < 14; ++i) {
        dpad(dpad_down, true);
        dpad(dpad_down, false);
    }
    EXPECT_EQ(press(pad_a), "O");
    EXPECT_FALSE(c.picker.open);
    EXPECT_EQ(press(pad_a), "Space");
    // B closes it without a key.
    pad_button(c, pad_left_trigger, true, t, out);
    press(pad_left_shoulder);
    pad_button(c, pad_left_trigger, false, t, out);
    EXPECT_EQ(press(pad_b), "");
    EXPECT_FALSE(c.picker.open);
}

TEST_F(window_pad, held_up_goes_through_the_letters_slower_than_steps) {
    press(pad_b);
    tick(t, true);
    c.picker.index = 5;
    dpad(dpad_down, true);
    tick(t + 250 * ms, true);
    tick(t + 90 * ms, true);
    tick(t + 45 * ms, true);  // a step's period, not a letter's
    EXPECT_EQ(c.picker.index, 8);
}

TEST_F(window_pad, a_controller_removed_holds_nothing) {
    dpad(dpad_left, true);
    pad_button(c, pad_left_trigger, true, t, out);
    press(pad_back);
    pad_let_go(c);
    EXPECT_EQ(tick(t + 1000 * ms), "");
    EXPECT_EQ(press(pad_x), "f");    // no trigger held
    EXPECT_EQ(press(pad_back), "");  // the first press again
    EXPECT_EQ(dpad(dpad_up, true), "Up");
}

}  // namespace
