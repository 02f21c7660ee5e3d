// SPDX-License-Identifier: GPL-2.0-or-later
// DOS names ignore case; the host's do not.
#pragma once
#include <string>

// The host path of `name` in the host directory `dir`: the exact name when
// it exists, else the first entry of the directory that matches it ignoring
// case, else the exact name (which does not exist).
std::string host_entry(const std::string& dir, const std::string& name);
