// SPDX-License-Identifier: GPL-2.0-or-later
// What one window session holds: the display, the recorder, the keyboard's state.
#pragma once
#include <cstdint>

#include <deque>
#include <string>
#include <vector>

#include "platform/script/recorder.h"
#include "platform/services/keys.h"
#include "platform/window/display.h"
#include "platform/window/hold.h"
#include "platform/window/kept_session.h"
#include "platform/window/pad.h"

// A key taken from the window, waiting for the reference time it enters at.
struct arriving_key {
    int64_t due_ns;         // reference time
    int64_t event_wall_ns;  // when the system queued its event, for --stats
    dos_key key;
};

struct window_session {
    window_display display;
    key_recorder recorder;
    bool recording = false;
    session_keeper keeper;  // the session kept for --resume
    bool keeping = false;
    bool replaying = false;  // --resume: the game's keys come from the last session
    bool close_requested = false;
    bool screenshot_look = false;  // F12 under the window's look, not in the CGA's colours
    bool screenshot_game = false;  // F12 as the 320x200 screen, not at the picture's size in the window
    int skip_text = -1;  // a character a key press already gave, not to be taken again from its text
    window_hold hold;
    std::deque<arriving_key> arriving;  // in time order
    // An input the display's connection does not wake a sleep for (a game
    // controller, which SDL reads from its own devices as it takes its
    // events): while set, the window naps 8 ms at most instead of sleeping
    // on the connection until the next thing due.
    bool inputs_off_connection = false;
    int64_t key_due_ns = 0;  // the reference time keys taken now enter at
    window_pad pad;          // the game controller
    std::string message;     // shown in the title until message_until_ns (wall time)
    int64_t message_until_ns = 0;
    std::string title;           // the title the window has
    std::string screenshot_dir;  // as the options give it; "" the pictures directory's
};

// The recorders the session's keys go to.
std::vector<key_recorder*> session_recorders(window_session& s);

// A message in the title for three seconds (or for_ns), from wall time wall_ns.
void show_message(window_session& s, const std::string& message, int64_t wall_ns,
                  int64_t for_ns = 3000000000LL);
// Sets the title the state asks for, when it changed.
void update_title(window_session& s, int64_t wall_ns, int resume_percent = -1);

// Takes every pending event at reference time now_ns: keys into
// s.arriving at s.key_due_ns, the window's own keys (Alt+Enter
// and F11 fullscreen, F12 screenshot, Pause), focus and minimising, sound
// devices, the game controller's buttons and sticks (pad_control),
// resizes, and the request to close. While paused the game's keys
// are dropped: its clock stands still and a key would wait unseen.
void pump_events(window_session& s, int64_t now_ns);

// The keys of s.arriving due by now_ns into the type-ahead buffer and the
// recordings, at now_ns; gives how many entered or were dropped (15 pending).
int enter_keys(window_session& s, int64_t now_ns);

// F12: the screen as shown (320x200 PNG) into the current directory under a
// new name; says where on standard output, and records it as a snapshot.
void take_screenshot(window_session& s, int64_t now_ns);
