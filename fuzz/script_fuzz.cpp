// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the headless script parser. Whatever it accepts must read
// back the same when written out again as a recording writes it: every key
// by the name the recorder gives it, every wait to the nanosecond.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/script/script.h"

namespace {

// The commands as a script again: waits as the recorder writes them, keys
// by their script names, typed text as code:N keys of the same codes.
std::string written_again(const std::vector<script_command>& commands) {
    std::string text;
    for (const script_command& c : commands) {
        switch (c.kind) {
        case script_command::wait: {
            char wait[48];
            std::snprintf(wait, sizeof wait, "wait %lld.%09lld\n",
                          static_cast<long long>(c.wait_ns / 1000000000),
                          static_cast<long long>(c.wait_ns % 1000000000));
            text += wait;
            break;
        }
        case script_command::key:
        case script_command::type:
            text += "key";
            for (const dos_key& k : c.keys) {
                std::string name = script_key_name(k);
                if (name.empty()) fuzz::finding("a key the script reads has no name to write it back with");
                dos_key back{!k.extended, 0};
                if (!script_key_named(name, back) || !(back == k))
                    fuzz::finding("key name '" + name + "' reads back as another key");
                text += " " + name;
            }
            text += "\n";
            break;
        case script_command::snap:
            text += "snap " + c.name + "\n";
            break;
        case script_command::end:
            text += "end\n";
            break;
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<script_command> commands;
    std::string error;
    if (!parse_script(text, "fuzz", commands, error)) {
        if (error.rfind("fuzz:", 0) != 0) fuzz::finding("a refusal that names no line: " + error);
        return 0;
    }
    std::vector<script_command> again;
    if (!parse_script(written_again(commands), "again", again, error))
        fuzz::finding("written back, refused: " + error);
    if (again.size() != commands.size()) fuzz::finding("written back, a different number of commands");
    for (size_t i = 0; i < commands.size(); ++i) {
        const script_command &a = commands[i], &b = again[i];
        bool same_kind =
            a.kind == b.kind || (a.kind == script_command::type && b.kind == script_command::key);
        if (!same_kind || a.wait_ns != b.wait_ns || !(a.keys == b.keys) || a.name != b.name)
            fuzz::finding("written back, command " + std::to_string(i + 1) + " reads differently");
    }
    return 0;
}
