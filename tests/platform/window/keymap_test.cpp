// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard's mapping to BIOS codes and CP437, and the events that feed the type-ahead buffer.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/machine/machine.h"
#include "platform/services/dos.h"
#include "platform/window/keymap.h"
#include "platform/window/session.h"
#include "support/test_backend.h"

namespace {

enum given_key { none, character, extended };

struct keydown_case {
    SDL_Scancode scancode;
    uint16_t modifiers;
    given_key kind;
    int code;
};

// Every key the game's input codes know, and the keys around them.
const keydown_case keydown_cases[] = {
    {SDL_SCANCODE_UP, 0, extended, 72},
    {SDL_SCANCODE_PAGEUP, 0, extended, 73},
    {SDL_SCANCODE_RIGHT, 0, extended, 77},
    {SDL_SCANCODE_PAGEDOWN, 0, extended, 81},
    {SDL_SCANCODE_DOWN, 0, extended, 80},
    {SDL_SCANCODE_END, 0, extended, 79},
    {SDL_SCANCODE_LEFT, 0, extended, 75},
    {SDL_SCANCODE_HOME, 0, extended, 71},
    {SDL_SCANCODE_INSERT, 0, extended, 82},
    {SDL_SCANCODE_DELETE, 0, extended, 83},
    {SDL_SCANCODE_F1, 0, extended, 59},
    {SDL_SCANCODE_F5, 0, extended, 63},
    {SDL_SCANCODE_F10, 0, extended, 68},
    {SDL_SCANCODE_RETURN, 0, character, 13},
    {SDL_SCANCODE_KP_ENTER, KMOD_NUM, character, 13},
    {SDL_SCANCODE_ESCAPE, 0, character, 27},
    {SDL_SCANCODE_BACKSPACE, 0, character, 8},
    {SDL_SCANCODE_TAB, 0, character, 9},
    // The keypad, NumLock off: the directions and the centre key.
    {SDL_SCANCODE_KP_8, 0, extended, 72},
    {SDL_SCANCODE_KP_9, 0, extended, 73},
    {SDL_SCANCODE_KP_6, 0, extended, 77},
    {SDL_SCANCODE_KP_3, 0, extended, 81},
    {SDL_SCANCODE_KP_2, 0, extended, 80},
    {SDL_SCANCODE_KP_1, 0, extended, 79},
    {SDL_SCANCODE_KP_4, 0, extended, 75},
    {SDL_SCANCODE_KP_7, 0, extended, 71},
    {SDL_SCANCODE_KP_5, 0, extended, 76},
    {SDL_SCANCODE_KP_0, KMOD_SHIFT, extended, 82},
    {SDL_SCANCODE_KP_PERIOD, 0, extended, 83},
    // NumLock on: the digits, whatever the layout's top row needs.
    {SDL_SCANCODE_KP_8, KMOD_NUM, character, '8'},
    {SDL_SCANCODE_KP_9, KMOD_NUM, character, '9'},
    {SDL_SCANCODE_KP_6, KMOD_NUM, character, '6'},
    {SDL_SCANCODE_KP_3, KMOD_NUM, character, '3'},
    {SDL_SCANCODE_KP_2, KMOD_NUM | KMOD_CAPS, character, '2'},
    {SDL_SCANCODE_KP_1, KMOD_NUM, character, '1'},
    {SDL_SCANCODE_KP_4, KMOD_NUM, character, '4'},
    {SDL_SCANCODE_KP_7, KMOD_NUM, character, '7'},
    {SDL_SCANCODE_KP_5, KMOD_NUM, character, '5'},
    {SDL_SCANCODE_KP_0, KMOD_NUM, character, '0'},
    // Keys whose character comes as text, and keys with no meaning.
    {SDL_SCANCODE_A, 0, none, 0},
    {SDL_SCANCODE_8, 0, none, 0},
    {SDL_SCANCODE_SPACE, 0, none, 0},
    {SDL_SCANCODE_LSHIFT, 0, none, 0},
    {SDL_SCANCODE_F11, 0, none, 0},
};

TEST(window_key_mapping, keys_give_their_bios_codes) {
    for (const keydown_case& c : keydown_cases) {
        dos_key k{};
        const bool given = key_for_keydown(c.scancode, c.modifiers, k);
        EXPECT_EQ(given, c.kind != none) << SDL_GetScancodeName(c.scancode) << " mod " << c.modifiers;
        if (given && c.kind != none) {
            EXPECT_EQ(k.extended, c.kind == extended) << SDL_GetScancodeName(c.scancode);
            EXPECT_EQ(k.code, c.code) << SDL_GetScancodeName(c.scancode);
        }
    }
}

TEST(window_key_mapping, text_arrives_as_cp437) {
    struct text_case {
        const char* utf8;
        std::vector<uint8_t> codes;
    };
    const text_case cases[] = {
        {"a", {'a'}},
        {"Z!~ ", {'Z', '!', '~', ' '}},
        {"\xC3\xA9", {130}},                                                      // é
        {"\xC3\xA8\xC3\xA0\xC3\xB9\xC3\xAA\xC3\xA7", {138, 133, 151, 136, 135}},  // è à ù ê ç
        {"\xC3\x87\xC3\xBC\xC3\xB1\xC3\x91\xC3\xBF", {128, 129, 164, 165, 152}},  // Ç ü ñ Ñ ÿ
        {"\xE2\x82\xAC", {}},                                                     // € is not in CP437
        {"\xC3\x9F", {}},      // ß: its code shows a title letter here
        {"\xE2\x95\x90", {}},  // a box-drawing line is no letter
        {"\xC2\xA3", {}},      // £ neither
        {"\t\r\x7F", {}},      // controls come as keys, not text
        {"a\xC3", {'a'}},      // cut short
        {"\x80"
         "b\xC3(c",
         {'b', '(', 'c'}},             // stray and broken bytes skipped
        {"\xF0\x9F\x98\x80x", {'x'}},  // outside the BMP
        {"\xC1\x81"
         "b",
         {'b'}},  // an overlong "A" is no A
        {"\xE0\x83\xA9"
         "b",
         {'b'}},  // nor an overlong é an é
    };
    for (const text_case& c : cases) {
        uint8_t codes[32];
        int n = text_to_cp437(c.utf8, codes, 32);
        EXPECT_EQ(std::vector<uint8_t>(codes, codes + n), c.codes) << c.utf8;
    }
    uint8_t two[2];
    EXPECT_EQ(text_to_cp437("abc", two, 2), 2);  // never past the capacity
}

// The events, as the window takes them, into the machine's type-ahead buffer.
class window_events : public ::testing::Test {
protected:
    window_session session;
    void SetUp() override {
        test_backend::reset();
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    static void key(SDL_Scancode sc, uint16_t mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        SDL_PushEvent(&e);
    }
    // The events taken now, their keys entered as they are due now.
    void take() {
        session.key_due_ns = machine::now_ns();
        pump_events(session, machine::now_ns());
        enter_keys(session, machine::now_ns());
    }
    // What the game would read with INT 21h AH=06h, until nothing is pending.
    static std::vector<int> read_all() {
        std::vector<int> bytes;
        for (int b; (b = dos::direct_console_input()) >= 0;) bytes.push_back(b);
        return bytes;
    }
};

TEST_F(window_events, a_keypad_digit_counts_once_though_it_also_comes_as_text) {
    key(SDL_SCANCODE_KP_8, KMOD_NUM);
    text("8");
    key(SDL_SCANCODE_8);  // the top row's 8 comes as text only
    text("8");
    key(SDL_SCANCODE_KP_4);  // NumLock off: no text follows
    take();
    EXPECT_EQ(read_all(), (std::vector<int>{'8', '8', 0, 75}));
}

TEST_F(window_events, the_windows_own_keys_reach_no_game) {
    key(SDL_SCANCODE_RETURN, KMOD_LALT);  // fullscreen, not Enter
    key(SDL_SCANCODE_F11);
    key(SDL_SCANCODE_RETURN);
    text("\xC3\xA9");
    take();
    EXPECT_EQ(read_all(), (std::vector<int>{13, 130}));
    EXPECT_FALSE(session.close_requested);
}

TEST_F(window_events, fifteen_keys_at_most_are_pending) {
    text("abcdefghijklmnopq");
    take();
    EXPECT_EQ(machine::pending_keys(), 15);
    EXPECT_EQ(read_all().back(), 'o');
}

TEST_F(window_events, a_key_enters_at_its_own_time_not_when_it_is_taken) {
    const int64_t due = machine::now_ns() + 30'000'000;
    session.key_due_ns = due;
    key(SDL_SCANCODE_RETURN);
    text("z");
    pump_events(session, machine::now_ns());
    EXPECT_EQ(enter_keys(session, due - 1), 0);
    EXPECT_EQ(machine::pending_keys(), 0);
    EXPECT_EQ(enter_keys(session, due), 2);
    EXPECT_EQ(read_all(), (std::vector<int>{13, 'z'}));
    EXPECT_TRUE(session.arriving.empty());
}

TEST_F(window_events, closing_the_window_is_asked_not_done) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    take();
    EXPECT_TRUE(session.close_requested);
}

}  // namespace
