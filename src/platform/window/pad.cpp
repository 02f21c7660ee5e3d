// SPDX-License-Identifier: GPL-2.0-or-later
// SDL's game controllers: attaching, removing, and their events to pad_control.
#include "platform/window/pad.h"

#include <algorithm>
#include <cstdio>

namespace {

// A trigger counts as pressed past half its travel, let go below a quarter.
constexpr int trigger_down = 16384, trigger_up = 8192;

// An event names its controller by instance id, while device indices shift as devices come and go,
// so the id is what is kept. On a failed open p is left as it was and the caller can try another.
// A controller already held is not closed here: both callers come with p.controller null.
bool take(window_pad& p, int device_index, pad_out& out) {
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) return false;
    p.controller = gc;
    p.playing = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    const char* name = SDL_GameControllerName(gc);
    out.message = std::string("controller ") + (name ? name : "") + " plays";
    return true;
}

// The first controller attached that is not `gone`.
void take_another(window_pad& p, SDL_JoystickID gone, pad_out& out) {
    // One that fails to open is passed over and the search goes on.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && SDL_JoystickGetDeviceInstanceID(i) != gone && take(p, i, out)) return;
}

void button(window_pad& p, Uint8 b, bool down, int64_t wall_ns, pad_out& out) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        pad_dpad(p.control, dpad_up, down, wall_ns, out);
        return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        pad_dpad(p.control, dpad_down, down, wall_ns, out);
        return;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        pad_dpad(p.control, dpad_left, down, wall_ns, out);
        return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        pad_dpad(p.control, dpad_right, down, wall_ns, out);
        return;
    default:
        break;
    }
    // The other buttons go by SDL's own name for them, which is null for a number SDL does not
    // know; such a press is dropped.
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    if (name) pad_button(p.control, pad_button_named(name), down, wall_ns, out);
}

void axis(window_pad& p, Uint8 a, int value, int64_t wall_ns, pad_out& out) {
    // Each axis comes as an event of its own: the stick is taken once all are in.
    if (a == SDL_CONTROLLER_AXIS_LEFTX || a == SDL_CONTROLLER_AXIS_LEFTY) {
        (a == SDL_CONTROLLER_AXIS_LEFTX ? p.stick_x : p.stick_y) = value;
        // Taken axis by axis, a push to (20000, -20000) could first be seen as (20000, 0) and send
        // east before north-east.
        p.stick_moved = true;
    } else if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const int which = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        bool& pressed = p.trigger[which];
        // Between the two thresholds the last state stands: 0, 17000, 12000, 8000 is pressed at
        // 17000, still held at 12000 and let go at 8000.
        if (pressed ? value >= trigger_up : value <= trigger_down) return;
        pressed = !pressed;
        pad_button(p.control, which == 0 ? pad_left_trigger : pad_right_trigger, pressed, wall_ns, out);
    }
}

}  // namespace

bool window_pad_open(window_pad& p, const std::string& mapping, int dead_zone_percent, std::string& error) {
    pad_mapping m = default_pad_mapping();
    // Worked out in a local copy before SDL is started, so a refused mapping leaves p unchanged
    // and nothing to shut down.
    if (!apply_pad_mapping(mapping, m, error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    p.control.mapping = m;
    // Multiplied before the integer division, which drops the fraction: 25 percent gives 8191.
    p.control.dead_zone = dead_zone_percent * 32767 / 100;
    p.on = true;
    return true;
}

void window_pad_close(window_pad& p) {
    if (p.controller) SDL_GameControllerClose(p.controller);
    p.controller = nullptr;
    p.playing = -1;
    // SDL counts the starts of a subsystem, so p.on lets only a start that succeeded be undone,
    // and once.
    if (p.on) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    p.on = false;
}

bool pad_playing(const window_pad& p) { return p.controller != nullptr; }

void window_pad_tick(window_pad& p, bool line_input, int64_t wall_ns, pad_out& out) {
    // Before pad_tick, so that a stick just let go ends its direction before a due repeat is
    // given.
    if (p.stick_moved) pad_stick(p.control, p.stick_x, p.stick_y, wall_ns, out);
    p.stick_moved = false;
    pad_tick(p.control, line_input, wall_ns, out);
}

bool pad_event(window_pad& p, const SDL_Event& e, int64_t wall_ns, pad_out& out) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in the removal, button and axis events it is an instance
        // id.
        if (!p.controller) take(p, e.cdevice.which, out);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (p.controller && e.cdevice.which == p.playing) {
            SDL_GameControllerClose(p.controller);
            p.controller = nullptr;
            p.playing = -1;
            // A closed controller sends no releases. A trigger left as pressed here would swallow
            // the next controller's first pull, since axis() would see no change.
            p.trigger[0] = p.trigger[1] = false;
            p.stick_x = p.stick_y = 0;
            p.stick_moved = false;
            pad_let_go(p.control);
            // pad_let_go may have closed the picker but has no pad_out to ask for the redraw.
            out.redraw = true;
            out.message = "controller removed";
            // Comes last: take() needs the old controller cleared away, and its message replaces
            // the one above when another plays.
            take_another(p, e.cdevice.which, out);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.which == p.playing)
            button(p, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, wall_ns, out);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which == p.playing) axis(p, e.caxis.axis, e.caxis.value, wall_ns, out);
        return true;
    case SDL_JOYDEVICEADDED: {
        // A joystick SDL has no mapping for gives no controller events: say how to give one.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.jdevice.which);
        if (p.on && !SDL_IsGameController(e.jdevice.which) &&
            std::find(p.named.begin(), p.named.end(), id) == p.named.end()) {
            p.named.push_back(id);
            const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
            std::fprintf(stderr,
                         "zambrelo: the joystick %s has no game controller mapping; SDL_GAMECONTROLLERCONFIG "
                         "can give it one\n",
                         name ? name : "(unnamed)");
        }
        return true;
    }
    // SDL reports an opened controller's moves as joystick events too. They are claimed without
    // effect, since the controller events above already carry them.
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
        return true;
    default:
        return false;
    }
}
