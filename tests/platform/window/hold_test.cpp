// SPDX-License-Identifier: GPL-2.0-or-later
// What the window's state asks of the game (paused, quiet) and the title it shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/hold.h"

namespace {

// The key and minimising pause whatever the setting says. The setting counts only when the window
// is out of focus: "pause" pauses, "mute" keeps the game running but quiet, and "run" changes
// nothing.
TEST(window_hold, the_pause_key_minimising_and_the_focus_setting_decide_pause_and_quiet) {
    const struct {
        const char* what;
        bool by_key, minimised, focused;
        const char* inactive;
        bool paused, quiet;
    } cases[] = {
        {"playing", false, false, true, "mute", false, false},
        {"the pause key", true, false, true, "run", true, false},
        {"minimised, even with run", false, true, false, "run", true, false},
        {"out of focus, mute", false, false, false, "mute", false, true},
        {"out of focus, run", false, false, false, "run", false, false},
        {"out of focus, pause", false, false, false, "pause", true, false},
        {"in focus, pause", false, false, true, "pause", false, false},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, since the expectations below are the same lines for each
        // row of the table.
        SCOPED_TRACE(c.what);
        window_hold h;
        h.by_key = c.by_key;
        h.minimised = c.minimised;
        h.focused = c.focused;
        h.inactive = c.inactive;
        EXPECT_EQ(hold_paused(h), c.paused);
        EXPECT_EQ(hold_quiet(h), c.quiet);
    }
}

// A progress of -1 leaves the bar out, while 0 shows it empty. The bar has 20 places of 5 % each,
// so 45 fills 9 of them, and 250 is held to 100 in both the bar and the number.
TEST(window_hold, the_title_says_pause_the_message_and_the_progress_of_a_resume) {
    EXPECT_EQ(window_title_text(false, "", -1), "Zambrelo");
    EXPECT_EQ(window_title_text(true, "", -1), "Zambrelo (pause)");
    EXPECT_EQ(window_title_text(true, "screenshot a.png", -1), "Zambrelo (pause) - screenshot a.png");
    EXPECT_EQ(window_title_text(false, "", 0), "Zambrelo - reprise\u2026 [....................] 0 %");
    EXPECT_EQ(window_title_text(false, "", 45), "Zambrelo - reprise\u2026 [#########...........] 45 %");
    EXPECT_EQ(window_title_text(false, "", 250), "Zambrelo - reprise\u2026 [####################] 100 %");
}

}  // namespace
