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

// Opens dir to make and replace files in: it must be a directory (not a
// link to one) owned by the player that no other user may write in, or a
// file the program writes there could be replaced under it by another's
// link. The descriptor, or -1 with why ("DIR belongs to another user").
int open_private_folder(const std::string& dir, std::string& why);
