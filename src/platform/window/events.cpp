// SPDX-License-Identifier: GPL-2.0-or-later
// The window's events: keys to the type-ahead buffer, its own keys, resizing, closing.
#include "platform/window/session.h"

#include "platform/machine/machine.h"
#include "platform/program/wall_clock.h"
#include "platform/window/audio.h"
#include "platform/window/keymap.h"
#include "platform/window/stats.h"
#ifdef ZAMBRELO_SPEECH
#include "platform/window/speech.h"
#endif

namespace {

int64_t event_wall_ns = 0;  // when the event being taken was queued, for --stats

// The key waits for its own reference time (enter_keys).
void push_key(window_session& s, int64_t /*now_ns*/, const dos_key& key) {
    s.arriving.push_back({s.key_due_ns, event_wall_ns, key});
}

// What the controller asks: its keys enter as the keyboard's do, at their
// own reference time, and are dropped as theirs are while paused.
void pad_asks(window_session& s, int64_t now_ns, int64_t wall_ns, const pad_out& out) {
    if (out.toggle_pause) s.hold.by_key = !s.hold.by_key;
    if (!hold_paused(s.hold) && !s.replaying)
        for (const dos_key& k : out.keys) push_key(s, now_ns, k);
    if (!out.message.empty()) show_message(s, out.message, wall_ns, out.message_ns);
    if (out.redraw) s.display.dirty = true;
    s.display.picker = s.pad.control.picker;
}

void key_down(window_session& s, int64_t now_ns, const SDL_KeyboardEvent& e) {
    s.skip_text = -1;
    pad_keyboard_used(s.pad.control);
    SDL_Scancode sc = e.keysym.scancode;
    bool alt = e.keysym.mod & KMOD_ALT;
    if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
        if (!e.repeat) display_toggle_fullscreen(s.display);
        return;
    }
    if (sc == SDL_SCANCODE_F12) {
        if (!e.repeat) take_screenshot(s, now_ns);
        return;
    }
    if (sc == SDL_SCANCODE_PAUSE) {
        if (!e.repeat) s.hold.by_key = !s.hold.by_key;
        return;
    }
    if (hold_paused(s.hold) || s.replaying) return;
#ifdef ZAMBRELO_SPEECH
    if (sc == SDL_SCANCODE_F9) {
        if (!e.repeat) window_speech_toggle();
        return;
    }
#endif
    dos_key k;
    if (!key_for_keydown(sc, e.keysym.mod, k)) return;
    push_key(s, now_ns, k);
    // A keypad digit may also arrive as text; it was given here already.
    if (!k.extended && k.code >= 32) s.skip_text = k.code;
}

void text_input(window_session& s, int64_t now_ns, const char* text) {
    if (hold_paused(s.hold) || s.replaying) return;
    pad_keyboard_used(s.pad.control);
    uint8_t codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    int n = text_to_cp437(text, codes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    int first = 0;
    if (n == 1 && codes[0] == s.skip_text) first = 1;
    s.skip_text = -1;
    for (int i = first; i < n; ++i) push_key(s, now_ns, {false, codes[i]});
}

void window_event(window_session& s, const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        s.close_requested = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        s.hold.minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        s.hold.minimised = false;
        s.display.dirty = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        s.hold.focused = true;
        s.hold.minimised = false;  // a window with the focus is not minimised, whatever was missed
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        s.hold.focused = false;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        s.display.dirty = true;
        break;
    default:
        break;
    }
}

}  // namespace

std::vector<key_recorder*> session_recorders(window_session& s) {
    std::vector<key_recorder*> all;
    if (s.recording) all.push_back(&s.recorder);
    if (s.keeping) all.push_back(&s.keeper.rec);
    return all;
}

void show_message(window_session& s, const std::string& message, int64_t wall_ns, int64_t for_ns) {
    s.message = message;
    s.message_until_ns = wall_ns + for_ns;
}

void update_title(window_session& s, int64_t wall_ns, int resume_percent) {
    if (!s.message.empty() && wall_ns >= s.message_until_ns) s.message.clear();
    std::string title = window_title_text(hold_paused(s.hold), s.message, resume_percent);
    // SDL is called only when the text changes. Without a window s.title is left alone, so the
    // title is still set once there is one.
    if (title == s.title || !s.display.window) return;
    s.title = title;
    SDL_SetWindowTitle(s.display.window, title.c_str());
}

int enter_keys(window_session& s, int64_t now_ns) {
    int entered = 0;
    for (; !s.arriving.empty() && s.arriving.front().due_ns <= now_ns; ++entered) {
        const arriving_key a = s.arriving.front();
        s.arriving.pop_front();
        // Dropped when 15 are pending, as the BIOS would; the replay drops it too.
        if (machine::push_key(a.key.extended, a.key.code) && stats_on()) stats_key_entered(a.event_wall_ns);
        for (key_recorder* r : session_recorders(s)) recorder_key(*r, now_ns, a.key);
    }
    return entered;
}

void pump_events(window_session& s, int64_t now_ns) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // SDL stamps events in milliseconds of its own clock.
        if (stats_on())
            event_wall_ns = wall_clock_ns() - int64_t(SDL_GetTicks() - e.common.timestamp) * 1000000;
        switch (e.type) {
        case SDL_QUIT:
            s.close_requested = true;
            break;
        case SDL_KEYDOWN:
            key_down(s, now_ns, e.key);
            break;
        case SDL_TEXTINPUT:
            text_input(s, now_ns, e.text.text);
            break;
        case SDL_WINDOWEVENT:
            window_event(s, e.window);
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (!e.adevice.iscapture) window_audio_device_removed(e.adevice.which);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            s.display.dirty = true;
            break;
        default:
            if (s.pad.on) {
                pad_out out;
                int64_t wall = wall_clock_ns();
                if (pad_event(s.pad, e, wall, out)) pad_asks(s, now_ns, wall, out);
            }
            break;
        }
    }
    if (s.pad.on) {
        // A direction held repeats; a line the game began is typed with the picker.
        pad_out out;
        int64_t wall = wall_clock_ns();
        window_pad_tick(s.pad, machine::line_input(), wall, out);
        pad_asks(s, now_ns, wall, out);
    }
    // SDL reads a controller as it takes its events, never through the display's connection.
    s.inputs_off_connection = pad_playing(s.pad);
}
