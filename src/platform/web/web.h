// SPDX-License-Identifier: GPL-2.0-or-later
// The web backend: the game in a browser page, compiled to WebAssembly.
#pragma once
#include <string>

// What the page asks for (from its address: ?lang=en, ?demo, ?script=...).
struct web_options {
    std::string start_directory = "/data";  // the preloaded island
    int country = 33;                       // DOS's country: 33 French, 44 English
    int word_count = 0;                     // any word: the demonstration
    bool has_script = false;                // a test script drives the game, not the keyboard
    std::string script;                     // its text: keys at their reference times
};

// Runs game in the page's canvas until it ends; gives the game's exit code.
// The game's busy waits become sleeps that hand the browser its turn
// (Asyncify), so keys, sound and drawing are served while the game waits.
int web_run(const web_options& options, void (*game)(int word_count));
