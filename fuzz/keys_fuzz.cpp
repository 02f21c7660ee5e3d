// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the keyboard. The bytes are a player's keys and pauses,
// played into the whole program on the built island; it must neither crash
// nor stop reading its keys.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data/puzzle.h"
#include "frame/program.h"
#include "fuzz_support.h"
#include "platform/machine/machine.h"
#include "platform/services/keys.h"
#include "support/test_backend.h"

namespace {

constexpr int64_t second_ns = 1'000'000'000;
// Longer than anything the game does without polling the keyboard.
constexpr int64_t hang_ns = 120 * second_ns;

// The keys a byte can stand for (its low 6 bits): directions, the action
// keys, every command key, the answers' characters and a few others.
const dos_key choices[64] = {
    {true, keys::up},
    {true, keys::page_up},
    {true, keys::right},
    {true, keys::page_down},
    {true, keys::down},
    {true, keys::end},
    {true, keys::left},
    {true, keys::home},
    {true, keys::up},
    {true, keys::right},
    {true, keys::down},
    {true, keys::left},
    {false, keys::enter},
    {false, keys::space},
    {false, keys::escape},
    {false, keys::backspace},
    {false, 'R'},
    {false, 'F'},
    {false, 'I'},
    {false, 'A'},
    {false, 'D'},
    {false, 'H'},
    {false, 'P'},
    {false, 'M'},
    {false, 'C'},
    {false, 'E'},
    {false, 'O'},
    {false, 'N'},
    {false, 'r'},
    {false, 'a'},
    {false, '0'},
    {false, '1'},
    {false, '2'},
    {false, '3'},
    {false, '4'},
    {false, '5'},
    {false, '6'},
    {false, '7'},
    {false, '8'},
    {false, '9'},
    {false, 'B'},
    {false, 'G'},
    {false, 'K'},
    {false, 'L'},
    {false, 'S'},
    {false, 'T'},
    {false, 'U'},
    {false, 'V'},
    {false, 'Z'},
    {false, 'X'},
    {false, 'Q'},
    {false, 'W'},
    {false, 'Y'},
    {false, 'J'},
    {false, '?'},
    {false, 130},
    {false, keys::tab},
    {true, keys::f1},
    {true, keys::f10},
    {true, keys::keypad_5},
    {false, '!'},
    {false, 255},
    {false, 1},
    {false, 'e'},
};
// The pause after a key (the byte's high 2 bits).
const int64_t pauses_ns[4] = {50'000'000, 300'000'000, 1 * second_ns, 4 * second_ns};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::reset_program(1.0);
    // One key when the last one has been read, after the pause its byte
    // asks for; keys unread too long are a program that stopped reading.
    size_t next = 0;
    int64_t next_ns = 0, pending_since = -1;
    int64_t end_ns = size == 0 ? 30 * second_ns : 0;
    test_backend::each_spend([&] {
        const int64_t now = machine::now_ns();
        if (machine::pending_keys() > 0) {
            if (pending_since < 0) pending_since = now;
            if (now - pending_since > hang_ns)
                fuzz::finding("keys unread for " + std::to_string((now - pending_since) / second_ns) +
                              " s: the program stopped reading them");
        } else {
            pending_since = -1;
            if (next < size && now >= next_ns) {
                const uint8_t b = data[next++];
                const dos_key& k = choices[b & 63];
                machine::push_key(k.extended, k.code);
                next_ns = now + pauses_ns[b >> 6];
                // Keys run out: a little more time, then the end.
                if (next == size) end_ns = now + 30 * second_ns;
            }
        }
        if (end_ns > 0 && now > end_ns) test_backend::end_run();
    });
    test_backend::run([] { game_main(0); }, INT64_MAX / 2);
    return 0;
}
