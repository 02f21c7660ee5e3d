// The keyboard's mapping: SDL scancodes to BIOS codes, Unicode text to CP437.
#include "platform/window/keymap.h"

#include "platform/machine/font.h"
#include "platform/text/utf8.h"

#include <cstring>

namespace {

struct key_entry {
    SDL_Scancode scancode;
    bios_key key;
};

const key_entry fixed_keys[] = {
    {SDL_SCANCODE_RETURN, {bios_key::character, 13}},
    {SDL_SCANCODE_RETURN2, {bios_key::character, 13}},
    {SDL_SCANCODE_KP_ENTER, {bios_key::character, 13}},
    {SDL_SCANCODE_ESCAPE, {bios_key::character, 27}},
    {SDL_SCANCODE_BACKSPACE, {bios_key::character, 8}},
    {SDL_SCANCODE_TAB, {bios_key::character, 9}},
    {SDL_SCANCODE_UP, {bios_key::extended, 72}},
    {SDL_SCANCODE_DOWN, {bios_key::extended, 80}},
    {SDL_SCANCODE_LEFT, {bios_key::extended, 75}},
    {SDL_SCANCODE_RIGHT, {bios_key::extended, 77}},
    {SDL_SCANCODE_HOME, {bios_key::extended, 71}},
    {SDL_SCANCODE_END, {bios_key::extended, 79}},
    {SDL_SCANCODE_PAGEUP, {bios_key::extended, 73}},
    {SDL_SCANCODE_PAGEDOWN, {bios_key::extended, 81}},
    {SDL_SCANCODE_INSERT, {bios_key::extended, 82}},
    {SDL_SCANCODE_DELETE, {bios_key::extended, 83}},
    {SDL_SCANCODE_F1, {bios_key::extended, 59}},
    {SDL_SCANCODE_F2, {bios_key::extended, 60}},
    {SDL_SCANCODE_F3, {bios_key::extended, 61}},
    {SDL_SCANCODE_F4, {bios_key::extended, 62}},
    {SDL_SCANCODE_F5, {bios_key::extended, 63}},
    {SDL_SCANCODE_F6, {bios_key::extended, 64}},
    {SDL_SCANCODE_F7, {bios_key::extended, 65}},
    {SDL_SCANCODE_F8, {bios_key::extended, 66}},
    {SDL_SCANCODE_F9, {bios_key::extended, 67}},
    {SDL_SCANCODE_F10, {bios_key::extended, 68}},
};

// The keypad as the PC's: a digit with NumLock on, else the key printed
// below it, so that the eight directions need no Shift on any layout.
struct keypad_entry {
    SDL_Scancode scancode;
    uint8_t digit;
    uint8_t scan;
};

const keypad_entry keypad_keys[] = {
    {SDL_SCANCODE_KP_7, '7', 71}, {SDL_SCANCODE_KP_8, '8', 72}, {SDL_SCANCODE_KP_9, '9', 73},
    {SDL_SCANCODE_KP_4, '4', 75}, {SDL_SCANCODE_KP_5, '5', 76}, {SDL_SCANCODE_KP_6, '6', 77},
    {SDL_SCANCODE_KP_1, '1', 79}, {SDL_SCANCODE_KP_2, '2', 80}, {SDL_SCANCODE_KP_3, '3', 81},
    {SDL_SCANCODE_KP_0, '0', 82}, {SDL_SCANCODE_KP_PERIOD, '.', 83},
};

bool is_latin_letter_code(int code) { return (code >= 128 && code <= 154) || (code >= 160 && code <= 165); }

}  // namespace

bios_key key_for_keydown(SDL_Scancode scancode, uint16_t modifiers) {
    for (const key_entry& k : fixed_keys)
        if (k.scancode == scancode) return k.key;
    for (const keypad_entry& k : keypad_keys) {
        if (k.scancode != scancode) continue;
        if (modifiers & KMOD_NUM) return {bios_key::character, k.digit};
        return {bios_key::extended, k.scan};
    }
    return {bios_key::none, 0};
}

int cp437_for_text(uint32_t character) {
    if (character >= 32 && character < 127) return static_cast<int>(character);
    if (character < 128) return -1;
    for (int code = 128; code < 256; ++code)
        if (is_latin_letter_code(code) && font::cp437_unicode[code] == character) return code;
    return -1;
}

int text_to_cp437(const char* utf8, uint8_t* codes, int capacity) {
    int stored = 0;
    const size_t size = std::strlen(utf8);
    for (size_t at = 0; at < size && stored < capacity;) {
        uint32_t u = 0;
        const int length = decode_utf8(utf8, size, at, u);
        if (length == 0) {   // not valid UTF-8: skip the byte, keep the rest
            ++at;
            continue;
        }
        at += static_cast<size_t>(length);
        int code = cp437_for_text(u);
        if (code > 0) codes[stored++] = static_cast<uint8_t>(code);
    }
    return stored;
}
