// SPDX-License-Identifier: GPL-2.0-or-later
// The player's settings file: the window and sound options, read before the command line.
#pragma once
#include <string>
#include <vector>

#include "platform/program/options.h"

// $XDG_CONFIG_HOME/zambrelo/settings.toml, else ~/.config/zambrelo/settings.toml
// (HOME from the environment); empty when neither variable is set.
std::string settings_path();

// The keys the file may hold are the option table's (settings_keys()).

// Applies the file at path to options. A missing file is no settings. A key
// that is unknown, or whose value the option would refuse, adds a warning
// "PATH:LINE: ... (ignored)" and changes nothing; a file that is not TOML
// adds one warning and is ignored as a whole.
void read_settings(const std::string& path, platform_options& options, std::vector<std::string>& warnings);

// The options a run starts with: for a window run, the settings file at
// settings_file (--settings FILE instead, none with --no-settings; a FILE
// named that is not there is an error) first, then the command line over it; a headless run (and
// --help, --version) ignores the file, so that its outputs do not depend on
// the player's settings. False with error as parse_options gives it.
bool parse_options_with_settings(int argc, const char* const* argv, const std::string& settings_file,
                                 platform_options& options, std::string& error,
                                 std::vector<std::string>& warnings);

// --print-settings: every key in force, in the settings file's own form so
// that it may be kept as one, each followed by where its value came from
// (default, command line, FILE:LINE), under a line naming the file read.
std::string settings_report(const platform_options& options);
