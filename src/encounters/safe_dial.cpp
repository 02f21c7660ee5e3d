// SPDX-License-Identifier: GPL-2.0-or-later
// The safe's dial: three turns of stored click counts, left, right, left.
#include "encounters/encounters.h"

#include "data/puzzle.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "sound/effects.h"
#include "texts/texts.h"

namespace {

// Turns direction keys into dial clicks and tracks progress as a stage with a click count. West
// clicks count in the first and third turns, east clicks in the second; a full count moves on or
// opens the safe. Only the act key leaves a failed dial, so another try needs a new call.
enum dial_stage { first_turn = 0, second_turn = 1, third_turn = 2, failed = 3 };

void click() { square_tone(200, 40); }

}  // namespace

void safe_dial() {
    int digit = 0;
    int stage = first_turn;
    int count = 0;
    bool running = true;
    bool opened = false;

    console_print(texts->dial_your_code);
    while (running) {
        console_put_raw(uint8_t('0' + digit));
        // The backspace returns to the digit's cell, so the next pass prints over it.
        console_print("\b");
        uint16_t key = 0;
        const int code = read_input_code(key);
        if (code == code_east) {
            digit = (digit + 1) % 10;
            click();
            if (stage == second_turn) {
                if (++count == puzzle->safe_counts[1]) {
                    count = 0;
                    stage = third_turn;
                }
            } else {
                // Failure is silent: the digit still moves and clicks.
                stage = failed;
            }
        } else if (code == code_west) {
            // Adding 9 steps back by one without going negative: 0 becomes 9.
            digit = (digit + 9) % 10;
            click();
            if (stage == first_turn) {
                if (++count == puzzle->safe_counts[0]) {
                    count = 0;
                    stage = second_turn;
                }
            } else if (stage == second_turn) {
                // One west click too many after the first turn ends up here.
                stage = failed;
            } else if (stage == third_turn) {
                // It opens at the click that completes the turn: no confirming key.
                if (++count == puzzle->safe_counts[2]) {
                    running = false;
                    opened = true;
                }
            }
        } else if (code == code_act) {
            running = false;
        }
    }
    console_clear();
    if (opened) {
        square_tone(500, 1000);
        console_print(texts->safe_holds);
    }
}
