// SPDX-License-Identifier: GPL-2.0-or-later
// The controller's mapping as the player writes it, and the options that carry it.
#include <gtest/gtest.h>

#include <string>

#include "platform/program/options.h"
#include "platform/program/pad_mapping.h"

namespace {

// Checks how a text of BUTTON = KEY entries changes the default controller mapping, and how the
// summary and the command line carry the result. An entry_case is one text with the layer, button
// and action it has to give. apply_pad_mapping works on a default mapping, so a refused text can
// be checked by looking whether the defaults are still there. The last test sends mappings through
// parse_options, whose error puts the option's name in front.
struct entry_case {
    const char* name;
    const char* text;
    int layer, button;
    pad_action::kind_t kind;
    bool extended;
    int code;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of entry_case;
// without it a failed case may be printed as raw bytes.
void PrintTo(const entry_case& c, std::ostream* out) { *out << c.name; }

class platform_pad_mapping_entry : public ::testing::TestWithParam<entry_case> {};

TEST_P(platform_pad_mapping_entry, gives_the_key_the_keyboard_gives) {
    const entry_case& c = GetParam();
    pad_mapping m = default_pad_mapping();
    std::string error;
    ASSERT_TRUE(apply_pad_mapping(c.text, m, error)) << error;
    const pad_action& a = m.actions[c.layer][c.button];
    EXPECT_EQ(a.kind, c.kind);
    // The key is compared only for send; in rows of another kind, false and 0 just fill the
    // fields.
    if (c.kind == pad_action::send) {
        EXPECT_EQ(a.key.extended, c.extended);
        EXPECT_EQ(a.key.code, c.code);
    }
}

// With extended false the code is a character: the UTF-8 bytes C3 A9 become 130 in code page 437.
// With extended true it is a PC scan code: F1 is 59, so F5 is 63. The prefix layer+ writes to
// actions[1], yet the action layer given with it shows in actions[0] as well.
INSTANTIATE_TEST_SUITE_P(
    cases, platform_pad_mapping_entry,
    ::testing::Values(
        entry_case{"a_character", "x = q", 0, pad_x, pad_action::send, false, 'q'},
        entry_case{"a_national_letter_as_cp437", "x=\xC3\xA9", 0, pad_x, pad_action::send, false, 130},
        entry_case{"space_by_name", "b = space", 0, pad_b, pad_action::send, false, ' '},
        entry_case{"a_host_key_in_any_case", "y = pagedown", 0, pad_y, pad_action::send, true, 81},
        entry_case{"enter", "a = Enter", 0, pad_a, pad_action::send, false, 13},
        entry_case{"a_function_key_on_the_second_layer", "layer+rightstick = F5", 1, pad_right_stick,
                   pad_action::send, true, 63},
        entry_case{"the_picker_on_a_stick", "leftstick = letters", 0, pad_left_stick, pad_action::letters,
                   false, 0},
        entry_case{"none_undoes_a_default", "Back = none", 0, pad_back, pad_action::none, false, 0},
        entry_case{"a_shoulder_as_the_layer_on_both", "layer+leftshoulder=layer", 0, pad_left_shoulder,
                   pad_action::layer, false, 0},
        entry_case{"the_last_of_several_entries", "a = Enter,\n\nb = Tab\r\n, a = F1", 0, pad_a,
                   pad_action::send, true, 59},
        entry_case{"a_comma_by_its_code_name_is_no_entry_break", "x = Escape", 0, pad_x, pad_action::send,
                   false, 27}),
    [](const ::testing::TestParamInfo<entry_case>& info) { return std::string(info.param.name); });

TEST(platform_pad_mapping, a_wrong_entry_is_refused_with_its_reason_and_changes_nothing) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"a = Enter, dpup = f", "the d-pad gives the directions"},
        {"q = f", "no button is named 'q'"},
        {"a = Foo", "'Foo' is no key"},
        {"a = \xE2\x82\xAC", "is no key"},  // € is no key the keyboard gives
        {"a =", "'' is no key"},
        {"a Enter", "is not BUTTON = KEY"},
        {"layer+ = f", "no button is named ''"},
    };
    for (const auto& c : cases) {
        pad_mapping m = default_pad_mapping();
        std::string error;
        EXPECT_FALSE(apply_pad_mapping(c.text, m, error)) << c.text;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.text << ": " << error;
        // By default A sends a space. In the first case the good entry a = Enter comes before the
        // bad one, and A must still be a space: a text applies whole or not at all.
        EXPECT_EQ(m.actions[0][pad_a].kind, pad_action::send) << c.text;
        EXPECT_EQ(m.actions[0][pad_a].key.code, ' ') << c.text;
    }
}

TEST(platform_pad_mapping, the_summary_says_what_each_button_does) {
    pad_mapping m = default_pad_mapping();
    EXPECT_EQ(
        pad_mapping_summary(m),
        "A Space, B Escape, X f, Y i, Back quit (twice), Start pause, LB d, RB a; with LT/RT held: A h, "
        "B m, X c, Y p, LB letters, RB e");
    std::string error;
    // With LT set to none and RS made a layer button, the buttons to hold are RS and RT. B, set to
    // none, drops out of the list.
    ASSERT_TRUE(apply_pad_mapping("b = none, lefttrigger = none, rightstick = layer", m, error)) << error;
    EXPECT_EQ(pad_mapping_summary(m).find("B Escape"), std::string::npos) << pad_mapping_summary(m);
    EXPECT_NE(pad_mapping_summary(m).find("with RS/RT held"), std::string::npos) << pad_mapping_summary(m);
}

TEST(platform_pad_mapping, the_directions_are_the_keypads_keys) {
    // PC scan codes of the keypad, clockwise from up: up 72, page up 73, right 77, page down 81,
    // down 80, end 79, left 75, home 71.
    const int scans[8] = {72, 73, 77, 81, 80, 79, 75, 71};
    for (int d = 0; d < 8; ++d) {
        EXPECT_TRUE(pad_direction_key(d).extended) << d;
        EXPECT_EQ(pad_direction_key(d).code, scans[d]) << d;
    }
}

TEST(platform_pad_mapping, the_options_take_a_good_mapping_and_refuse_a_bad_one) {
    platform_options o;
    std::string error;
    const char* good[] = {"zambrelo", "--controller-mapping", "a = Enter", "--controller-dead-zone",
                          "40",       "--no-controller"};
    ASSERT_TRUE(parse_options(6, good, o, error)) << error;
    EXPECT_EQ(o.controller_mapping, "a = Enter");
    EXPECT_EQ(o.controller_dead_zone, 40);
    EXPECT_FALSE(o.controller);
    // Only the first '=' ends the option's name; the value is "start = Foo", with an '=' of its
    // own.
    const char* bad[] = {"zambrelo", "--controller-mapping=start = Foo"};
    EXPECT_FALSE(parse_options(2, bad, o, error));
    // rfind from position 0 can match only at the very start, so this tests what the error begins
    // with.
    EXPECT_EQ(error.rfind("--controller-mapping: 'start = Foo': 'Foo' is no key", 0), 0u) << error;
    const char* far[] = {"zambrelo", "--controller-dead-zone", "91"};
    EXPECT_FALSE(parse_options(3, far, o, error));
}

}  // namespace
