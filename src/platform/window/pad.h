// SPDX-License-Identifier: GPL-2.0-or-later
// Game controllers through SDL's game controller API: the first one attached
// plays, others wait their turn; plugged in or out while playing.
#pragma once
#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/pad_control.h"

struct window_pad {
    bool on = false;  // the game controller subsystem is up
    SDL_GameController* controller = nullptr;
    SDL_JoystickID playing = -1;  // its instance
    pad_control control;
    bool trigger[2] = {};               // the triggers as buttons, pressed
    int stick_x = 0, stick_y = 0;       // the left stick as its events left it,
    bool stick_moved = false;           // to be taken once the events are in
    std::vector<SDL_JoystickID> named;  // joysticks without a mapping, named once
};

// Starts SDL's game controllers with the mapping and dead zone given (SDL
// reads its own database and SDL_GAMECONTROLLERCONFIG); a controller
// already there is taken by the first events. False with SDL's reason, the
// game then played without them.
bool window_pad_open(window_pad& p, const std::string& mapping, int dead_zone_percent, std::string& error);
void window_pad_close(window_pad& p);

// Takes an SDL event if it is the controllers' (true), into what it asks of
// the window.
bool pad_event(window_pad& p, const SDL_Event& e, int64_t wall_ns, pad_out& out);

// Once the events are taken: the stick where they left it, then time passing
// (pad_tick) with whether the game reads a line.
void window_pad_tick(window_pad& p, bool line_input, int64_t wall_ns, pad_out& out);

// Whether a controller plays: its events do not wake a sleep on the
// display's connection, so the window naps instead.
bool pad_playing(const window_pad& p);
