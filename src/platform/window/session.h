// SPDX-License-Identifier: GPL-2.0-or-later
// What one window session holds: the display, the recorder, the keyboard's state.
#pragma once
#include <cstdint>

#include <string>
#include <vector>

#include "platform/window/display.h"
#include "platform/window/hold.h"
#include "platform/script/recorder.h"

struct window_session {
    window_display display;
    key_recorder recorder;
    bool recording = false;
    key_recorder keeper;  // the session kept for --resume
    bool keeping = false;
    bool replaying = false;  // --resume: the game's keys come from the last session
    bool close_requested = false;
    bool screenshot_look = false;  // F12 under the window's look, not in the CGA's colours
    int skip_text = -1;   // a character a key press already gave, not to be taken again from its text
    window_hold hold;
    std::string message;  // shown in the title until message_until_ns (wall time)
    int64_t message_until_ns = 0;
    std::string title;           // the title the window has
    std::string screenshot_dir;  // as the options give it; "" the pictures directory's
};

// The recorders the session's keys go to.
std::vector<key_recorder*> session_recorders(window_session& s);

// A message in the title for three seconds, from wall time wall_ns.
void show_message(window_session& s, const std::string& message, int64_t wall_ns);
// Sets the title the state asks for, when it changed.
void update_title(window_session& s, int64_t wall_ns, int resume_percent = -1);

// Takes every pending event at reference time now_ns: keys into the
// type-ahead buffer (and the recording), the window's own keys (Alt+Enter
// and F11 fullscreen, F12 screenshot, Pause), focus and minimising, sound
// devices, resizes, and the request to close. While paused the game's keys
// are dropped: its clock stands still and a key would wait unseen.
void pump_events(window_session& s, int64_t now_ns);

// F12: the screen as shown (320x200 PNG) into the current directory under a
// new name; says where on standard output, and records it as a snapshot.
void take_screenshot(window_session& s, int64_t now_ns);
