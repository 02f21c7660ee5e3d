// SPDX-License-Identifier: GPL-2.0-or-later
// The music's note notation and its event bytes.
#pragma once
#include <string>

#include "content/formats.h"

// Compiles the notation to event bytes, the end code appended; errors are
// "FILE:LINE:COLUMN: ...".
bytes compile_score(const std::string& notation, const std::string& file);

// Notation that compiles back to exactly `events` (which end with 0xFF).
std::string score_notation(const bytes& events);
