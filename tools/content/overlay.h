// SPDX-License-Identifier: GPL-2.0-or-later
// An island written over another one, its base: a translation. Its world
// file names the base (`base = "../roziz"`) and holds only words: every
// text of [texts], every figure's name and portrait's caption, and its own
// [puzzle], [questionnaire] and [credits]; its testimonies/ holds every
// testimony of the base. The map, the place grid, the sightings, the
// pictures and the score are the base's, never copied.
#pragma once
#include <string>
#include <vector>

#include <toml++/toml.h>

// The base island's directory named by `over`, or "" when it names none.
std::string base_directory(const toml::table& over, const std::string& over_directory);

// The world of the base with the words of `over` written in; one message
// "FILE:LINE:COLUMN: ..." per problem (a text, figure or portrait missing
// or unknown to the base; a table that only the base may hold).
toml::table overlaid_world(toml::table base, const toml::table& over, const std::string& over_file,
                           std::vector<std::string>& problems);

// What the two islands' answers must share: the same hours, numbers and
// coordinates, and, where they are words, as many names in each list and
// words in each name; the same scanner code and safe combination. One
// message per answer or constant that drifted.
std::vector<std::string> answer_drift(const toml::table& base, const toml::table& over,
                                      const std::string& over_file);
