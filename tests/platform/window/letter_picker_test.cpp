// SPDX-License-Identifier: GPL-2.0-or-later
// The letter picker's letters, and where the window draws it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/window/display.h"
#include "platform/window/letter_picker.h"

namespace {

TEST(window_letter_picker, offers_every_character_a_line_takes_once) {
    std::set<int> seen;
    for (int i = 0; i < picker_letter_count(); ++i) seen.insert(picker_letter(i));
    EXPECT_EQ(static_cast<int>(seen.size()), picker_letter_count());
    EXPECT_EQ(*seen.begin(), 32);
    EXPECT_EQ(*seen.rbegin(), 126);
    EXPECT_EQ(picker_letter_count(), 95);
    letter_picker p;
    std::string firsts;
    for (int g = 0; g < 4; ++g) {
        firsts += static_cast<char>(picker_chosen(p));
        picker_jump(p, 1);
    }
    EXPECT_EQ(firsts, "A0 a");
    EXPECT_EQ(picker_chosen(p), 'A');  // round the end
    picker_move(p, -1);
    EXPECT_EQ(picker_chosen(p), 'z');
    picker_jump(p, -1);
    EXPECT_EQ(picker_chosen(p), ' ');  // from within a group, the group before's first
}

TEST(window_letter_picker, goes_in_the_margin_when_there_is_room_else_over_the_edge) {
    // 4:3 in a 4:3 window: over the picture's right edge, in the middle.
    picture_rect r = letter_picker_place({0, 0, 640, 480}, 640, 480);
    EXPECT_EQ(r.x + r.w, 640);
    EXPECT_EQ(r.w, 24);
    EXPECT_EQ(r.y, (480 - r.h) / 2);
    // A wide window: in the margin, beside the picture.
    r = letter_picker_place({160, 0, 960, 720}, 1280, 720);
    EXPECT_GE(r.x, 160 + 960);
    EXPECT_LE(r.x + r.w, 1280);
}

}  // namespace
