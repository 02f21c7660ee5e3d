// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: the message of the content error a piece of content code throws.
#pragma once
#include <functional>
#include <string>

#include "content/formats.h"

// The content error's message, or "(no error)" when f throws none.
inline std::string content_error_message(const std::function<void()>& f) {
    try {
        f();
    } catch (const content_error& e) {
        return e.what();
    }
    return "(no error)";
}
