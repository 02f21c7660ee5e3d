// SPDX-License-Identifier: GPL-2.0-or-later
// The game controller's events, as the window takes them, into the type-ahead buffer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/machine/machine.h"
#include "platform/services/dos.h"
#include "platform/window/session.h"
#include "support/test_backend.h"

namespace {

// The controller's events, as the window takes them, into the type-ahead buffer.
class window_pad_events : public ::testing::Test {
protected:
    window_session session;
    void SetUp() override {
        test_backend::reset();
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        session.pad.on = true;  // a controller playing, without the subsystem
        session.pad.playing = 7;
    }
    void TearDown() override { SDL_Quit(); }
    static void button(Uint8 b, bool down, SDL_JoystickID which = 7) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = which;
        e.cbutton.button = b;
        SDL_PushEvent(&e);
    }
    static void axis(Uint8 a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = a;
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }
    // The events taken now, their keys entered as they are due now.
    void take() {
        session.key_due_ns = machine::now_ns();
        pump_events(session, machine::now_ns());
        enter_keys(session, machine::now_ns());
    }
    static std::vector<int> read_all() {
        std::vector<int> bytes;
        for (int b; (b = dos::direct_console_input()) >= 0;) bytes.push_back(b);
        return bytes;
    }
};

TEST_F(window_pad_events, the_playing_controllers_keys_enter_as_the_keyboards) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    // The stick's two axes come as two events: one diagonal once both are in.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    button(SDL_CONTROLLER_BUTTON_X, true, 8);  // another controller waits its turn
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    button(SDL_CONTROLLER_BUTTON_Y, true);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    take();
    EXPECT_EQ(read_all(), (std::vector<int>{' ', 'p', 0, 79}));
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    take();
    EXPECT_EQ(machine::pending_keys(), 0) << "a step on the way back to the centre";
    // A button's key waits for its own reference time, as a key press does.
    const int64_t due = machine::now_ns() + 5000000;
    session.key_due_ns = due;
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    button(SDL_CONTROLLER_BUTTON_X, true);
    pump_events(session, machine::now_ns());
    EXPECT_EQ(enter_keys(session, due - 1), 0);
    EXPECT_EQ(enter_keys(session, due), 1);
    EXPECT_EQ(read_all(), (std::vector<int>{'f'}));
}

TEST_F(window_pad_events, start_pauses_and_resumes_and_keys_are_dropped_between) {
    button(SDL_CONTROLLER_BUTTON_START, true);
    button(SDL_CONTROLLER_BUTTON_START, false);
    button(SDL_CONTROLLER_BUTTON_B, true);
    take();
    EXPECT_TRUE(hold_paused(session.hold));
    EXPECT_EQ(machine::pending_keys(), 0);
    button(SDL_CONTROLLER_BUTTON_B, false);
    button(SDL_CONTROLLER_BUTTON_START, true);
    button(SDL_CONTROLLER_BUTTON_B, true);
    take();
    EXPECT_FALSE(hold_paused(session.hold));
    EXPECT_EQ(read_all(), (std::vector<int>{27}));
}

TEST_F(window_pad_events, the_picker_opens_for_a_line_and_is_drawn_by_the_window_only) {
    button(SDL_CONTROLLER_BUTTON_A, true);  // the controller plays
    button(SDL_CONTROLLER_BUTTON_A, false);
    take();
    read_all();
    machine::set_line_input(true);
    session.display.dirty = false;
    take();
    EXPECT_TRUE(session.display.picker.open);
    EXPECT_TRUE(session.display.dirty);
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_START, true);
    take();
    EXPECT_EQ(read_all(), (std::vector<int>{'A', 13}));
    machine::set_line_input(false);
    take();
    SDL_Delay(pad_line_grace_ns / 1000000);
    take();
    EXPECT_FALSE(session.display.picker.open);
}

}  // namespace
