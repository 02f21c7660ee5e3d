// SPDX-License-Identifier: GPL-2.0-or-later
// The pause and the window's title, from the state its events leave.
#include "platform/window/hold.h"

bool hold_paused(const window_hold& h) {
    return h.by_key || h.minimised || (!h.focused && h.inactive == "pause");
}

bool hold_quiet(const window_hold& h) { return !h.focused && h.inactive == "mute"; }

// " - " between the parts, not a dash: under the C library's "C" locale,
// which this program keeps, SDL's X11 backend leaves the window's UTF-8
// name as it was for a title with an em dash (the ellipsis goes through).
std::string window_title_text(bool paused, const std::string& message, int resume_percent) {
    std::string title = "Zambrelo";
    if (resume_percent >= 0) {
        int percent = resume_percent > 100 ? 100 : resume_percent;
        constexpr int bar = 20;
        std::string filled(static_cast<size_t>(percent * bar / 100), '#');
        std::string left(static_cast<size_t>(bar - percent * bar / 100), '.');
        title += " - reprise\u2026 [" + filled + left + "] " + std::to_string(percent) + " %";
    }
    if (paused) title += " (pause)";
    if (!message.empty()) title += " - " + message;
    return title;
}
