// SPDX-License-Identifier: GPL-2.0-or-later
// The UTF-8 decoder: every well-formed length, and each kind of malformed
// sequence refused rather than read as some other character.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8.h"

namespace {

struct utf8_case {
    const char* name;
    std::string bytes;
    int length;  // 0: refused
    uint32_t code;
};

const utf8_case utf8_cases[] = {
    {"ascii", "A", 1, 0x41},
    {"two_bytes", "\xC3\xA9", 2, 0xE9},
    {"smallest_two_bytes", "\xC2\x80", 2, 0x80},
    {"three_bytes", "\xE2\x82\xAC", 3, 0x20AC},
    {"smallest_three_bytes", "\xE0\xA0\x80", 3, 0x800},
    {"last_before_surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
    {"four_bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
    {"largest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    {"overlong_A", "\xC1\x81", 0, 0},
    {"overlong_nul", "\xC0\x80", 0, 0},
    {"overlong_three_bytes", "\xE0\x80\xAF", 0, 0},
    {"overlong_four_bytes", "\xF0\x8F\xBF\xBF", 0, 0},
    {"surrogate_first", "\xED\xA0\x80", 0, 0},
    {"surrogate_last", "\xED\xBF\xBF", 0, 0},
    {"above_the_range", "\xF4\x90\x80\x80", 0, 0},
    {"lead_byte_F5", "\xF5\x80\x80\x80", 0, 0},
    {"lead_byte_FF", "\xFF", 0, 0},
    {"stray_continuation", "\x80", 0, 0},
    {"cut_short_by_the_end", "\xE2\x82", 0, 0},
    {"cut_short_by_a_letter",
     "\xE2\x82"
     "A",
     0, 0},
};

struct platform_utf8 : testing::TestWithParam<utf8_case> {};

}  // namespace

TEST_P(platform_utf8, reads_well_formed_characters_and_refuses_the_rest) {
    const utf8_case& c = GetParam();
    uint32_t code = 0xFFFFFFFF;
    // Decoded in the middle of a text, so that the end of the text is the case's own.
    const std::string text = "x" + c.bytes;
    EXPECT_EQ(decode_utf8(text.data(), text.size(), 1, code), c.length);
    if (c.length > 0) {
        EXPECT_EQ(code, c.code);
    }
}

INSTANTIATE_TEST_SUITE_P(decoding, platform_utf8, testing::ValuesIn(utf8_cases),
                         [](const testing::TestParamInfo<utf8_case>& info) {
                             return std::string(info.param.name);
                         });

// The encoder writes back, byte for byte, every character the decoder reads.
TEST(platform_utf8_encoding, writes_each_well_formed_character_as_it_was_read) {
    for (const utf8_case& c : utf8_cases) {
        if (c.length == 0) continue;
        SCOPED_TRACE(c.name);
        std::string out = "x";
        append_utf8(out, c.code);
        EXPECT_EQ(out, "x" + c.bytes);
    }
}
