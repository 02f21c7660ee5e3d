// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the kept session --resume reads. An input that starts with
// '#' is the whole file; any other comes after this build's own identity up
// to ", language " (so the heading's language, words, data and the body are
// what varies). A refusal is one printable line naming the file; what is
// accepted has a heading the command line could have given, and replays to
// where it was left, every key given once, in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/machine/machine.h"
#include "platform/program/options.h"
#include "platform/services/power_on.h"
#include "platform/window/resume.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string ours = [] {
        const std::string identity = session_identity("fr", 0);
        return identity.substr(0, identity.find(", language ")) + ", language ";
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (text.empty() || text[0] != '#') text = "# kept\n" + ours + text;

    session_replay r;
    std::string error;
    if (!parse_session(text, "fuzz-session", r, error)) {
        if (error.rfind("the last session (fuzz-session) cannot be resumed: ", 0) != 0)
            fuzz::finding("a refusal that names no session: " + error);
        if (error.find('\n') != std::string::npos) fuzz::finding("a refusal of more than one line: " + error);
        return 0;
    }
    if (!known_language(r.language)) fuzz::finding("a session of a language the game has not: " + r.language);
    if (r.words < 0 || r.words > 4096) fuzz::finding("a count of words past the limit");
    int64_t waits = 0, keys = 0;
    for (const script_command& c : r.commands) {
        if (c.kind == script_command::type || c.kind == script_command::end)
            fuzz::finding("a replay holding typed text or an end");
        if (c.kind == script_command::wait) waits += c.wait_ns;
        if (c.kind == script_command::key) keys += static_cast<int64_t>(c.keys.size());
    }
    if (waits != r.left_ns) fuzz::finding("where it was left is not the sum of its waits");

    // The replay, as the window runs it: at each due time, every key due.
    services::power_on();
    int64_t given = 0, now = 0;
    for (size_t steps = 0;; ++steps) {
        const int before = machine::pending_keys();
        const bool done = replay_due(r, now, {});
        given += machine::pending_keys() - before;
        machine::flush_key_buffer();
        const int percent = replay_percent(r, now);
        if (percent < 0 || percent > 100) fuzz::finding("progress out of 0 to 100");
        if (done) break;
        if (steps > r.commands.size() + 1) fuzz::finding("the replay does not reach where it was left");
        if (r.due_ns <= now && r.next < r.commands.size()) fuzz::finding("a command due that was not run");
        now = r.due_ns;
    }
    if (now != r.left_ns) fuzz::finding("the replay ends elsewhere than where it was left");
    if (given > keys) fuzz::finding("more keys given than the session holds");
    return 0;
}
