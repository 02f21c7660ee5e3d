// SPDX-License-Identifier: GPL-2.0-or-later
// What the window's state asks of the game: the clock stopped, the sound unheard, the title.
#pragma once
#include <cstdint>
#include <string>

// The window's state as its events leave it.
struct window_hold {
    bool by_key = false;  // the Pause key
    bool minimised = false;
    bool focused = true;
    std::string inactive = "mute";  // what losing the focus does: run, mute or pause
};

// Paused: the Pause key, a minimised window, or the focus lost with "pause".
bool hold_paused(const window_hold& h);
// Quiet: the focus lost with "mute" (a paused game is silent anyway).
bool hold_quiet(const window_hold& h);

// The window's title: "Zambrelo", then " (pause)" while paused, a message
// while it lasts, and the progress of a resume ("reprise…" and a bar) when
// resume_percent is 0 to 100 (-1: none).
std::string window_title_text(bool paused, const std::string& message, int resume_percent);
