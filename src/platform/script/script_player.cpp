// SPDX-License-Identifier: GPL-2.0-or-later
// Playing a script against the reference clock.
#include "platform/script/script_player.h"

#include "platform/machine/machine.h"

namespace {

// Gives at most one character per call, and only when the machine holds no unread key, so typed
// text never piles up in the type-ahead buffer.
void feed_typing(script_player& p) {
    if (!p.typing.empty() && machine::pending_keys() == 0) {
        machine::push_char(p.typing.front());
        p.typing.pop_front();
    }
}

}  // namespace

void script_play(script_player& p, int64_t now, void (*take_snapshot)(void* context, const std::string& name),
                 void* context) {
    while (p.next < p.commands.size() && now >= p.resume_ns) {
        const script_command& c = p.commands[p.next++];
        switch (c.kind) {
        case script_command::wait:
            // Counts from the due time, not from now, so late calls add no drift: after waits of
            // 100 and 50 the next command is due at 150, even if the first wait was noticed at
            // 120.
            p.resume_ns += c.wait_ns;
            break;
        case script_command::key:
            for (const dos_key& k : c.keys) machine::push_key(k.extended, k.code);
            break;
        case script_command::type:
            // The first key at once, before any key of a later command.
            for (const dos_key& k : c.keys) p.typing.push_back(k.code);
            feed_typing(p);
            break;
        case script_command::snap:
            take_snapshot(context, c.name);
            break;
        case script_command::end:
            throw machine::run_end{0};
        }
    }
    // Runs even when no command is due, since queued text drains over later calls.
    feed_typing(p);
}
