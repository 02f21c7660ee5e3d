// SPDX-License-Identifier: GPL-2.0-or-later
// The Debian changelog made from NEWS (cmake/news.cmake run as a script): its
// entries, their signature and dates, and the NEWS files it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "install/install_support.h"

namespace fs = std::filesystem;
using namespace install_support;

namespace {

// Given to the script and expected again in the signature. It goes to the shell in single quotes,
// because of its spaces and angle brackets, so it must not contain one itself.
const char* const maintainer = "A Packager <packager@example.org>";

// Writes news, makes the changelog of version from it (with a Debian
// revision when one is given); the status, and the changelog or cmake's
// messages.
int make_changelog(const std::string& news, const std::string& version, std::string& out,
                   const std::string& revision = "") {
    const scratch_dir scratch{"news"};
    const fs::path& dir = scratch.path;
    std::ofstream(dir / "NEWS", std::ios::binary) << news;
    int status = run(std::string("'") + ZAMBRELO_CMAKE_COMMAND + "' -DNEWS=" + quoted(dir / "NEWS") +
                         " -DVERSION=" + version + " '-DZAMBRELO_MAINTAINER=" + maintainer + "' -DOUT=" +
                         quoted(dir / "changelog") + (revision.empty() ? "" : " -DREVISION=" + revision) +
                         " -P '" ZAMBRELO_SOURCE_DIR "/cmake/news.cmake'",
                     &out);
    if (status == 0) out = read_file(dir / "changelog");
    return status;
}

// The date as a Debian changelog writes it, from date(1).
std::string rfc2822(const std::string& when) {
    std::string out;
    // With -u the time is both read and printed as UTC, so the machine's zone does not matter:
    // "2024-03-01 08:30" gives "Fri, 01 Mar 2024 08:30:00 +0000". EXPECT, because ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_EQ(run("date -u -R -d '" + when + "'", &out), 0) << out;
    return out.substr(0, out.find('\n'));
}

TEST(install_news, entries_become_the_changelog_newest_first_signed_and_dated) {
    const std::string news =
        "The preamble is not part of any entry.\n\n"
        "0.2.0 (2024-03-01 08:30)\n"
        "  * A long item that goes on\n"
        "    onto a second line.\n"
        "  * Another.\n\n"
        "0.1.0 (2024-02-29)\n"
        "  * The first.\n";
    std::string changelog;
    ASSERT_EQ(make_changelog(news, "0.2.0", changelog), 0) << changelog;
    EXPECT_EQ(changelog, std::string("zambrelo (0.2.0) unstable; urgency=medium\n\n"
                                     "  * A long item that goes on\n"
                                     "    onto a second line.\n"
                                     "  * Another.\n\n"
                                     " -- ") +
                             maintainer + "  " + rfc2822("2024-03-01 08:30") +
                             "\n\n"
                             "zambrelo (0.1.0) unstable; urgency=medium\n\n"
                             "  * The first.\n\n"
                             " -- " +
                             maintainer + "  " + rfc2822("2024-02-29 12:00") + "\n");
}

// The day of the week is computed, not looked up: across months, leap days
// and centuries it must agree with date(1).
TEST(install_news, the_day_of_the_week_agrees_with_date) {
    for (const char* day : {"2026-12-22", "2024-02-29", "2025-01-01", "2000-03-01", "2100-02-28",
                            "2023-12-31", "2027-03-01", "2030-10-07"}) {
        std::string changelog;
        ASSERT_EQ(make_changelog(std::string("1.0.0 (") + day + ")\n  * An item.\n", "1.0.0", changelog), 0)
            << changelog;
        EXPECT_NE(changelog.find(rfc2822(std::string(day) + " 12:00")), std::string::npos) << day << "\n"
                                                                                           << changelog;
    }
}

// NEWS is UTF-8: a letter of several bytes ("…", "—", "é") is a letter, never
// the end of a line, and reaches the changelog as it stands.
TEST(install_news, letters_of_several_bytes_stay_whole_in_their_lines) {
    const std::string item =
        "  * R\u00e9sum\u00e9 \u2014 the day\u2026 and the night \u2026\n"
        "    \u2026 goes on\u2014 here.\n";
    std::string changelog;
    ASSERT_EQ(make_changelog("1.0.0 (2024-01-01)\n" + item, "1.0.0", changelog), 0) << changelog;
    EXPECT_NE(changelog.find("\n\n" + item + "\n -- "), std::string::npos) << changelog;
}

// A Debian revision, for debian/changelog, is given to every version.
TEST(install_news, a_revision_is_given_to_every_version) {
    std::string changelog;
    ASSERT_EQ(
        make_changelog("1.1.0 (2024-01-02)\n  * B.\n\n1.0.0 (2024-01-01)\n  * A.\n", "1.1.0", changelog, "1"),
        0)
        << changelog;
    EXPECT_EQ(changelog.rfind("zambrelo (1.1.0-1) unstable; urgency=medium\n", 0), 0u) << changelog;
    EXPECT_NE(changelog.find("\nzambrelo (1.0.0-1) unstable; urgency=medium\n"), std::string::npos)
        << changelog;
}

struct refused_news {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* news;
    // A fragment of the expected message, not the whole of it.
    const char* message;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const refused_news& c, std::ostream* os) { *os << c.name; }

// Each is run as version 1.0.0, so only the second case disagrees with the version. The last two
// rest on the default of 12:00: two entries of one day without times are equal, and one at 09:00
// comes before an older one taken as noon.
const refused_news refused[] = {
    {"no_entry", "Only words.\n", "NEWS has no release entry"},
    {"latest_is_not_the_version", "0.9.0 (2024-01-01)\n  * An item.\n", "NEWS's latest release is 0.9.0"},
    {"entry_without_an_item", "1.0.0 (2024-01-01)\n\n", "release 1.0.0 has no item"},
    {"text_outside_an_item", "1.0.0 (2024-01-01)\n  * An item.\nstray words\n", "'stray words' is neither"},
    {"version_written_twice", "1.0.0 (2024-01-02)\n  * B.\n\n1.0.0 (2024-01-01)\n  * A.\n", "written twice"},
    {"same_day_without_times", "1.0.0 (2024-01-01)\n  * B.\n\n0.9.0 (2024-01-01)\n  * A.\n",
     "release 1.0.0 (2024-01-01 12:00) is not later than"},
    {"newer_dated_before_older", "1.0.0 (2024-01-01 09:00)\n  * B.\n\n0.9.0 (2024-01-01)\n  * A.\n",
     "is not later than"},
};

class install_news_refused : public ::testing::TestWithParam<refused_news> {};

TEST_P(install_news_refused, with_a_message_saying_why) {
    std::string out;
    EXPECT_NE(make_changelog(GetParam().news, "1.0.0", out), 0) << out;
    std::string flat = out;
    // cmake wraps long messages and indents them by two spaces, which could split the expected
    // fragment. Each break with its indent becomes one space, so "not\n  later" reads "not later";
    // the replacement holds no line break, so the loop ends.
    for (std::string::size_type at; (at = flat.find("\n  ")) != std::string::npos;) flat.replace(at, 3, " ");
    EXPECT_NE(flat.find(GetParam().message), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(cases, install_news_refused, ::testing::ValuesIn(refused),
                         [](const ::testing::TestParamInfo<refused_news>& info) {
                             // Names the tests after their cases, such as
                             // with_a_message_saying_why/no_entry, where the default would be a
                             // bare index.
                             return std::string(info.param.name);
                         });

}  // namespace
