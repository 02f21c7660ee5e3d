// SPDX-License-Identifier: GPL-2.0-or-later
// A guard run before a TOML file is handed to the TOML library, whose
// parser and tables recurse once per level: a key of tens of thousands of
// dotted parts (a.a.a... = 1, or such a table header) would overflow the
// stack. No settings or island file comes near the limit.
#pragma once
#include <string>

enum { toml_depth_limit = 256 };

// False when some key, table header or nested value of `text` lies more
// than toml_depth_limit levels deep; `line` and `column` (1-based) then say
// where that level is reached.
bool toml_depth_ok(const std::string& text, int& line, int& column);
