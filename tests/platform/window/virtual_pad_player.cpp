// SPDX-License-Identifier: GPL-2.0-or-later
// The program in its window with one of SDL's virtual game controllers
// attached, driven by lines read from a FIFO, for the real-window tests:
//
//   zambrelo_virtual_pad FIFO [OPTIONS...]
//
// The lines: "press BUTTON", "release BUTTON", "tap BUTTON" (pressed for
// 80 ms), "axis AXIS VALUE" (SDL's names: a, dpup, leftshoulder, leftx,
// lefttrigger...), "stick X Y" (the left stick, both axes at once),
// "detach", "attach". Unknown lines end the program with
// status 3, so that a test's slip shows.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "frame/program.h"
#include "platform/program/options.h"
#include "platform/window/window.h"

namespace {

SDL_Joystick* pad = nullptr;

void attach() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Zambrelo test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!pad) {
        std::fprintf(stderr, "virtual pad: %s\n", SDL_GetError());
        std::_Exit(3);
    }
    // SDL maps a trigger's whole axis to its travel: the least is at rest.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

void detach() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(pad)) {
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(i);
            pad = nullptr;
            return;
        }
}

void drive(const std::string& fifo) {
    std::FILE* in = std::fopen(fifo.c_str(), "r");
    if (!in) std::_Exit(3);
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        char verb[32] = "", name[64] = "";
        int value = 0;
        int n = std::sscanf(line, "%31s %63s %d", verb, name, &value);
        int x = 0, y = 0;
        if (std::sscanf(line, "stick %d %d", &x, &y) == 2 && pad) {
            // Under the joysticks' lock: SDL sees both axes move in one update.
            SDL_LockJoysticks();
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
            SDL_UnlockJoysticks();
            continue;
        }
        const std::string v = verb;
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name);
        const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name);
        if (v == "attach")
            attach();
        else if (v == "detach")
            detach();
        else if ((v == "press" || v == "release" || v == "tap") && b != SDL_CONTROLLER_BUTTON_INVALID &&
                 pad) {
            SDL_JoystickSetVirtualButton(pad, b, v != "release");
            if (v == "tap") {
                SDL_Delay(80);
                SDL_JoystickSetVirtualButton(pad, b, 0);
            }
        } else if (v == "axis" && n == 3 && a != SDL_CONTROLLER_AXIS_INVALID && pad) {
            SDL_JoystickSetVirtualAxis(pad, a, static_cast<Sint16>(value));
        } else if (n > 0) {
            std::fprintf(stderr, "virtual pad: cannot do '%s'\n", line);
            std::_Exit(3);
        }
    }
    std::fclose(in);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    platform_options options;
    std::string error;
    if (!parse_options(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program's own, as in its window
    if (SDL_Init(SDL_INIT_JOYSTICK) != 0) return 1;
    attach();
    std::thread(drive, std::string(argv[1])).detach();
    return window_run(options, game_main);
}
