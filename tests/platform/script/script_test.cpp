// SPDX-License-Identifier: GPL-2.0-or-later
// The script format: its commands and key names, the lines it refuses and
// how it names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script/script.h"
#include "platform/services/keys.h"

namespace {

TEST(platform_script, commands_and_key_names) {
    std::vector<script_command> c;
    std::string error;
    ASSERT_TRUE(
        parse_script("# comment\n\nwait 1.5\nkey a ! Space Enter Up F10 KP5 Insert Delete code:130 é\n"
                     "type Oui é!\nsnap title_1\nend\n",
                     "s", c, error))
        << error;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, script_command::wait);
    EXPECT_EQ(c[0].wait_ns, 1'500'000'000);
    EXPECT_EQ(c[0].line, 3);
    // Named keys such as Up are extended with a scan code; characters are plain with a character
    // code. The last two entries are equal because code:130 and é are two spellings of one key,
    // the two UTF-8 bytes of é becoming the single code 130.
    const dos_key expected[] = {{false, 'a'}, {false, '!'}, {false, 32}, {false, 13},
                                {true, 72},   {true, 68},   {true, 76},  {true, 82},
                                {true, 83},   {false, 130}, {false, 130}};
    ASSERT_EQ(c[1].keys.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(c[1].keys[i].extended, expected[i].extended) << i;
        EXPECT_EQ(c[1].keys[i].code, expected[i].code) << i;
    }
    // A type line gives one key per character, spaces included, so the text comes back by joining
    // the codes; é is 0x82, which is 130.
    std::string typed;
    for (const dos_key& k : c[2].keys) typed += static_cast<char>(k.code);
    EXPECT_EQ(typed, "Oui \x82!");
    EXPECT_EQ(c[3].name, "title_1");
    EXPECT_EQ(c[4].kind, script_command::end);
}

TEST(platform_script, bad_lines_name_the_file_and_line) {
    // The entry built with an explicit length of 7 keeps its NUL byte. Without the length the
    // string would end at "wait 1", which is a valid line.
    const std::string bad[] = {
        "wait",
        "wait -1",
        "wait 2x",
        "wait 1 2",
        "key",
        "key Return",
        "key code:0",
        "key code:256",
        "key ab",
        "type",
        "snap",
        "snap ../x",
        "snap a/b",
        "snap a b",
        "snap " + std::string(252, 'a'),  // NAME.png would not fit in a file name
        "end now",
        "jump 3",
        "type \x01",
        "type \xC1\x81",
        "key \xC1\x81",
        "type \xED\xA0\x80",  // overlong "A", a surrogate
        // Numbers are plain decimal digits, nothing more.
        std::string("wait 1\0", 7),
        "wait 0x10",
        "wait 1e1",
        "wait +1",
        "wait .5",
        "wait 1.",
        "wait inf",
        "wait nan",
        "wait 1000000001",
    };
    for (const std::string& line : bad) {
        std::vector<script_command> c;
        std::string error;
        EXPECT_FALSE(parse_script("wait 1\n" + line + "\n", "run.txt", c, error)) << line;
        EXPECT_EQ(error.rfind("run.txt:2: ", 0), 0u) << line << " -> " << error;
    }
}

TEST(platform_script, words_it_does_not_know_are_echoed_without_their_control_characters) {
    // U+009B is well-formed UTF-8 but a control character, so its two bytes are escaped while é
    // passes through. A backslash is doubled, so typed text that looks like an escape cannot be
    // mistaken for an escaped byte.
    const struct {
        std::string line, shown;
    } cases[] = {
        {"key a\x1b[2J", "unknown key name 'a\\x1b[2J'"},
        {"key \xc2\x9b", "unknown key name '\\xc2\\x9b'"},
        {"jump\x07", "unknown command 'jump\\x07' (wait, key, type, snap, end)"},
        {"key \\x1b", "unknown key name '\\\\x1b'"},
        {"key \xc3\xa9t\xc3\xa9", "unknown key name '\xc3\xa9t\xc3\xa9'"},  // UTF-8 as it is
    };
    for (const auto& c : cases) {
        std::vector<script_command> commands;
        std::string error;
        EXPECT_FALSE(parse_script(c.line + "\n", "s", commands, error));
        EXPECT_EQ(error, "s:1: " + c.shown);
    }
}

TEST(platform_script, every_key_name_reads_back_as_its_key) {
    std::vector<dos_key> keys;
    // Code 0 is left out because it is not a key a script can give: "key code:0" is among the
    // refused lines.
    for (int c = 1; c < 256; ++c) keys.push_back({false, static_cast<uint8_t>(c)});
    for (int scan : {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 76, 77, 79, 80, 81})
        keys.push_back({true, static_cast<uint8_t>(scan)});
    for (const dos_key& k : keys) {
        std::string name = script_key_name(k);
        // Starts with the opposite flag and code 0, so a lookup that returned true without filling
        // in the key would fail below.
        dos_key back{!k.extended, 0};
        ASSERT_TRUE(script_key_named(name, back)) << name;
        EXPECT_EQ(back.extended, k.extended) << name;
        EXPECT_EQ(back.code, k.code) << name;
    }
    // An extended key without a name gives an empty string, not an invented name.
    EXPECT_EQ(script_key_name({true, 30}), "");
}

}  // namespace
