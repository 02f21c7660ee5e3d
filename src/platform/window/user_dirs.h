// SPDX-License-Identifier: GPL-2.0-or-later
// Where the player's files go, by the XDG rules: pictures, state, and making those directories.
#pragma once
#include <string>

// The pictures directory: XDG_PICTURES_DIR as user-dirs.dirs gives it
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs; only the
// "$HOME/..." and "/..." forms, nothing evaluated), else ~/Pictures. ""
// without HOME.
std::string pictures_directory();

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with
// home for "$HOME"; "" when it has none in a form it may take.
std::string pictures_in_user_dirs(const std::string& text, const std::string& home);

// $XDG_STATE_HOME/zambrelo, else ~/.local/state/zambrelo; "" without HOME.
std::string state_directory();

// Creates dir and the directories above it that are missing, each with
// mode (less the umask); true when dir is a directory at the end. Never
// through a shell: the name is only ever a path.
bool make_directories(const std::string& dir, unsigned mode, std::string& error);
