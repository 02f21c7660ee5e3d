// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-file loads from the data directory, the numbered names, the disk message.
#include "data/files.h"

#include "platform/services/dos.h"
#include "platform/services/keys.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "state/game_state.h"
#include "texts/texts.h"

char portrait_name[] = "dessind7.000";
char testimony_name[] = "tem000.txt";

namespace {

// Where the two digits of the number stand in each name.
constexpr int portrait_digits = 10;
constexpr int testimony_digits = 4;

// Only the last two decimal digits of n take part.
void set_two_digits(char* tens, int n) {
    int v = ((n % 100) + 100) % 100;
    tens[0] = char('0' + v / 10);
    tens[1] = char('0' + v % 10);
}

}  // namespace

void reset_files_state() {
    set_two_digits(portrait_name + portrait_digits, 0);
    set_two_digits(testimony_name + testimony_digits, 0);
}

void disk_error_pause() {
    console_clear();
    for (const char* text : texts->disk_error) {
        console_print(text);
        console_print("\n");
    }
    for (;;) {
        uint16_t key;
        if (poll_key(key) == ordinary_key && key == keys::space) return;
    }
}

int load_file(const char* directory, const char* name, uint8_t* buffer, int capacity) {
    // Entering the data directory fails once we are inside it; that is how
    // every load after the first stays in the same directory.
    dos::change_directory(directory);
    int handle = dos::open_read_only(name);
    if (handle < 0) {
        disk_error_pause();
        return -1;
    }
    // One byte at a time, as the original reads; a file longer than the
    // buffer stops at the buffer's end.
    int count = 0;
    while (count < capacity && dos::read(handle, buffer + count, 1) == 1) ++count;
    dos::close(handle);
    return count;
}

int load_portrait_file(int n, uint8_t* buffer) {
    set_two_digits(portrait_name + portrait_digits, n);
    return load_file("roziz", portrait_name, buffer, work_buffer_size);
}

int load_testimony_file(int n, uint8_t* buffer) {
    set_two_digits(testimony_name + testimony_digits, n);
    return load_file("roziz", testimony_name, buffer, work_buffer_size);
}
