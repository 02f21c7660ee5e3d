// SPDX-License-Identifier: GPL-2.0-or-later
// The nesting guard in front of the TOML parser: what counts as a level and
// where the limit is reported.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/toml_depth.h"

namespace {

// Builds TOML texts just under and well over the nesting limit and checks that toml_depth_ok
// accepts or refuses them, and on which line. Dotted keys come from parts, which joins n copies of
// "a", so parts(3) is a.a.a; brackets and long lists come from repeated. The table combines the
// two, and one parameterized test runs its rows.
std::string parts(int n, const char* separator = ".") {
    std::string key = "a";
    for (int i = 1; i < n; ++i) key += separator + std::string("a");
    return key;
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct depth_case {
    const char* name;
    std::string text;
    bool ok;
    // Counted from 1 and compared only when ok is false; accepted rows just carry 0.
    int line;  // where the limit is passed
};

const depth_case depth_cases[] = {
    {"key_at_the_limit", parts(256) + " = 1\n", true, 0},
    {"key_one_past_the_limit", parts(257) + " = 1\n", false, 1},
    {"spaced_key_past_the_limit", "x = 1\n" + parts(300, " . ") + " = 1\n", false, 2},
    {"table_header_past_the_limit", "[" + parts(257) + "]\n", false, 1},
    {"array_table_past_the_limit", "[[" + parts(257) + "]]\n", false, 1},
    {"keys_add_to_their_header", "[" + parts(200) + "]\n" + parts(57) + " = 1\n", false, 2},
    {"headers_do_not_add_up", "[" + parts(200) + "]\n[" + parts(200) + "]\n" + parts(56) + " = 1\n", true, 0},
    {"inline_tables_add_their_keys",
     "x = " + repeated("{" + parts(100) + " = ", 3) + "1" + repeated("}", 3) + "\n", false, 1},
    {"nested_arrays", "x = " + repeated("[", 300) + repeated("]", 300) + "\n", false, 1},
    {"dots_in_strings_comments_and_numbers",
     "\"" + parts(400) + "\" = 1 # " + parts(400) + "\nf = [" + repeated("1.5, ", 400) + "]\ns = '''\n" +
         parts(400) + "\n'''\n" + "t = \"\\\"" + parts(400) + "\"\n",
     true, 0},
    {"quoted_parts_still_count", repeated("\"q\".", 300) + "x = 1\n", false, 1},
    {"multi_line_array_then_a_deep_key", "x = [\n1,\n2,\n]\n" + parts(257) + " = 1\n", false, 5},
};

struct platform_toml_depth : testing::TestWithParam<depth_case> {};

}  // namespace

TEST_P(platform_toml_depth, counts_keys_headers_and_nesting_only) {
    const depth_case& c = GetParam();
    int line = 0, column = 0;
    EXPECT_EQ(toml_depth_ok(c.text, line, column), c.ok);
    if (!c.ok) {
        EXPECT_EQ(line, c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(toml_guard, platform_toml_depth, testing::ValuesIn(depth_cases),
                         [](const testing::TestParamInfo<depth_case>& info) {
                             return std::string(info.param.name);
                         });
