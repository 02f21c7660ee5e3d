// What one window session holds: the display, the recorder, the keyboard's state.
#pragma once
#include <cstdint>

#include "platform/window/display.h"
#include "platform/window/recorder.h"

struct window_session {
    window_display display;
    key_recorder recorder;
    bool recording = false;
    bool close_requested = false;
    int skip_text = -1;   // a character a key press already gave, not to be taken again from its text
};

// Takes every pending event at reference time now_ns: keys into the
// type-ahead buffer (and the recording), the window's own keys (Alt+Enter
// and F11 fullscreen, F12 screenshot), resizes, and the request to close.
void pump_events(window_session& s, int64_t now_ns);

// F12: the screen as shown (320x200 PNG) into the current directory under a
// new name; says where on standard output, and records it as a snapshot.
void take_screenshot(window_session& s, int64_t now_ns);
