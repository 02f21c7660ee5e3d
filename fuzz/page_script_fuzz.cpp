// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the page's test script (?script=FILE), its bytes as the page
// hands them over (a NUL or a byte that is no UTF-8 included), under the
// page's limit, then played by the script player the page uses against a
// game that reads every key. A refusal is one printable line naming the
// script; what is accepted plays each command once, in order, to its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/machine/machine.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"
#include "platform/services/power_on.h"

namespace {

constexpr int64_t played_ns = 120'000'000'000;  // the most reference time a script is played for
constexpr int64_t step_ns = 10'000'000;

void snapped(void* context, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) fuzz::finding("a snapshot named '" + name + "'");
    ++*static_cast<int*>(context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<script_command> commands;
    std::string error;
    if (!parse_script_within_limit(text, "script", commands, error)) {
        if (error.rfind("script:", 0) != 0) fuzz::finding("a refusal that names no script: " + error);
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20)
                fuzz::finding("a refusal with a control character: " + error);
        return 0;
    }
    int snaps = 0, expected_snaps = 0;
    for (const script_command& c : commands) {
        if (c.kind == script_command::snap) ++expected_snaps;
        if (c.kind == script_command::end) break;
    }
    services::power_on();
    script_player player;
    player.commands = commands;
    bool ended = false;
    for (int64_t now = 0; now <= played_ns; now += step_ns) {
        try {
            script_play(player, now, snapped, &snaps);
        } catch (const machine::run_end& e) {
            if (e.exit_code != 0) fuzz::finding("a script's end with another status than 0");
            ended = true;
            break;
        }
        while (machine::read_key_byte() >= 0) {}  // the game reads every key
        if (!script_pending(player) && player.typing.empty()) break;
        if (player.resume_ns > played_ns) return 0;  // its last waits go past what is played
    }
    if (script_pending(player) && !ended) return 0;
    if (snaps != expected_snaps) fuzz::finding("a snapshot taken other than once");
    return 0;
}
