// The keyboard's mapping: SDL scancodes to BIOS codes, Unicode text to CP437.
#include "platform/window/keymap.h"

#include "platform/machine/font.h"
#include "platform/text/utf8.h"

#include <cstring>

namespace {

struct key_entry {
    SDL_Scancode scancode;
    dos_key key;
};

const key_entry fixed_keys[] = {
    {SDL_SCANCODE_RETURN, {false, keys::enter}},
    {SDL_SCANCODE_RETURN2, {false, keys::enter}},
    {SDL_SCANCODE_KP_ENTER, {false, keys::enter}},
    {SDL_SCANCODE_ESCAPE, {false, keys::escape}},
    {SDL_SCANCODE_BACKSPACE, {false, keys::backspace}},
    {SDL_SCANCODE_TAB, {false, keys::tab}},
    {SDL_SCANCODE_UP, {true, keys::up}},
    {SDL_SCANCODE_DOWN, {true, keys::down}},
    {SDL_SCANCODE_LEFT, {true, keys::left}},
    {SDL_SCANCODE_RIGHT, {true, keys::right}},
    {SDL_SCANCODE_HOME, {true, keys::home}},
    {SDL_SCANCODE_END, {true, keys::end}},
    {SDL_SCANCODE_PAGEUP, {true, keys::page_up}},
    {SDL_SCANCODE_PAGEDOWN, {true, keys::page_down}},
    {SDL_SCANCODE_INSERT, {true, keys::insert}},
    {SDL_SCANCODE_DELETE, {true, keys::del}},
    {SDL_SCANCODE_F1, {true, keys::f1}},
    {SDL_SCANCODE_F2, {true, keys::f2}},
    {SDL_SCANCODE_F3, {true, keys::f3}},
    {SDL_SCANCODE_F4, {true, keys::f4}},
    {SDL_SCANCODE_F5, {true, keys::f5}},
    {SDL_SCANCODE_F6, {true, keys::f6}},
    {SDL_SCANCODE_F7, {true, keys::f7}},
    {SDL_SCANCODE_F8, {true, keys::f8}},
    {SDL_SCANCODE_F9, {true, keys::f9}},
    {SDL_SCANCODE_F10, {true, keys::f10}},
};

// The keypad as the PC's: a digit with NumLock on, else the key printed
// below it, so that the eight directions need no Shift on any layout.
struct keypad_entry {
    SDL_Scancode scancode;
    uint8_t digit;
    uint8_t scan;
};

const keypad_entry keypad_keys[] = {
    {SDL_SCANCODE_KP_7, '7', keys::home}, {SDL_SCANCODE_KP_8, '8', keys::up},
    {SDL_SCANCODE_KP_9, '9', keys::page_up}, {SDL_SCANCODE_KP_4, '4', keys::left},
    {SDL_SCANCODE_KP_5, '5', keys::keypad_5}, {SDL_SCANCODE_KP_6, '6', keys::right},
    {SDL_SCANCODE_KP_1, '1', keys::end}, {SDL_SCANCODE_KP_2, '2', keys::down},
    {SDL_SCANCODE_KP_3, '3', keys::page_down}, {SDL_SCANCODE_KP_0, '0', keys::insert},
    {SDL_SCANCODE_KP_PERIOD, '.', keys::del},
};

bool is_latin_letter_code(int code) { return (code >= 128 && code <= 154) || (code >= 160 && code <= 165); }

}  // namespace

bool key_for_keydown(SDL_Scancode scancode, uint16_t modifiers, dos_key& key) {
    for (const key_entry& k : fixed_keys) {
        if (k.scancode != scancode) continue;
        key = k.key;
        return true;
    }
    for (const keypad_entry& k : keypad_keys) {
        if (k.scancode != scancode) continue;
        key = (modifiers & KMOD_NUM) ? dos_key{false, k.digit} : dos_key{true, k.scan};
        return true;
    }
    return false;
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
