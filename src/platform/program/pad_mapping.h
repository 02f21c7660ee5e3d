// SPDX-License-Identifier: GPL-2.0-or-later
// A game controller's buttons as keys: the default mapping, and the player's
// changes to it given as "button = key" lines. Every key named here is one
// the keyboard gives: a name of the host-key table, or a typed character.
#pragma once
#include <string>

#include "platform/services/keys.h"

// The buttons a mapping names, as SDL's game controller API names them,
// the two triggers counting as buttons; the d-pad and the left stick give
// the eight directions and are not mapped.
enum pad_button {
    pad_a,
    pad_b,
    pad_x,
    pad_y,
    pad_back,
    pad_guide,
    pad_start,
    pad_left_stick,
    pad_right_stick,
    pad_left_shoulder,
    pad_right_shoulder,
    pad_misc1,
    pad_paddle1,
    pad_paddle2,
    pad_paddle3,
    pad_paddle4,
    pad_touchpad,
    pad_left_trigger,
    pad_right_trigger,
    pad_button_count
};

// The button's name ("a", "leftshoulder", "lefttrigger"...); -1 for none.
const char* pad_button_name(int button);
int pad_button_named(const std::string& name);
// As the window's title shows it: "A", "LB", "Start"...
const char* pad_button_label(int button);

// What a button does: a key, or one of the controller's own actions.
struct pad_action {
    enum kind_t {
        none,
        send,     // sends `key`
        pause,    // the window's pause, as the Pause key
        quit,     // the quit key "!", once a second press confirms it
        letters,  // the letter picker, for one key
        layer,    // held: the buttons' second layer
    } kind = none;
    dos_key key{};
    std::string name;  // the key as the mapping names it, for the title
};

// A button's actions on its two layers (layer 1: with a layer button held).
struct pad_mapping {
    pad_action actions[2][pad_button_count];
};

// The mapping that needs no manual: A Space, B Escape, X f, Y i, the right
// shoulder a, the left shoulder d; with a trigger held A h, B m, X c, Y p,
// the right shoulder e, the left shoulder the letter picker; Start pause,
// Back quit.
pad_mapping default_pad_mapping();

// Applies the player's changes: entries separated by new lines or commas,
// each "BUTTON = KEY" with "layer+" before the button for the second layer.
// KEY is a name of the host-key table (Enter, Escape, ArrowUp, PageUp, F1...,
// any case), Space, one character as typed (é included), or pause, quit,
// letters, layer or none. False with the first wrong entry named; the
// mapping is then as it was.
bool apply_pad_mapping(const std::string& text, pad_mapping& mapping, std::string& error);

// The mapping in a few words for the window's title ("A Space, B Escape,
// ... Start pause, Back quit"), buttons that do nothing left out.
std::string pad_mapping_summary(const pad_mapping& mapping);

// The key of each of the eight directions, 0 north to 7 north-west
// clockwise, through the host-key table (the keypad's keys with NumLock off).
dos_key pad_direction_key(int direction);
