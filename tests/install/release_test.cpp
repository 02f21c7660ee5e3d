// SPDX-License-Identifier: GPL-2.0-or-later
// tools/release.sh on a clone of this repository: the entry it writes for the
// first release, NEWS read as UTF-8, and a release that fails part way,
// which must leave no commit, no tag and the working tree as it was. The
// package build is stood in for by a dpkg-buildpackage that fails, so that
// no test builds the game again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "install/install_support.h"

namespace fs = std::filesystem;
using namespace install_support;

namespace {

class install_release : public ::testing::Test {
protected:
    std::unique_ptr<scratch_dir> made;
    fs::path clone;

    void SetUp() override {
        if (!have_tool("git")) GTEST_SKIP() << "git missing";
        // A release is made from a clone; a release tarball's tree is none.
        if (run("git -C '" ZAMBRELO_SOURCE_DIR "' rev-parse --git-dir >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "this tree is not a git repository (a release tarball's)";
        made = std::make_unique<scratch_dir>("release");
        clone = made->path / "clone";
        std::string log, head;
        ASSERT_EQ(run("git -C '" ZAMBRELO_SOURCE_DIR "' rev-parse HEAD", &head), 0) << head;
        head.pop_back();
        ASSERT_EQ(run("git clone -q --no-checkout '" ZAMBRELO_SOURCE_DIR "' " + quoted(clone) +
                          " && git -C " + quoted(clone) + " checkout -q " + head,
                      &log),
                  0)
            << log;
        // The scripts as they stand in this tree, committed in the clone.
        for (const char* script : {"tools/release.sh", "tools/debian-build.sh", "cmake/news.cmake"})
            fs::copy_file(fs::path(ZAMBRELO_SOURCE_DIR) / script, clone / script,
                          fs::copy_options::overwrite_existing);
        ASSERT_EQ(run("cd " + quoted(clone) +
                          " && { git diff --quiet || git -c user.name=T -c user.email=t@example.org"
                          " commit -q -am 'The scripts under test'; }",
                      &log),
                  0)
            << log;
        // The package build fails at once, after everything before it passed.
        fs::create_directories(made->path / "bin");
        std::ofstream(made->path / "bin/dpkg-buildpackage")
            << "#!/bin/sh\necho 'dpkg-buildpackage stands in and fails' >&2\nexit 1\n";
        fs::permissions(made->path / "bin/dpkg-buildpackage", fs::perms::owner_all);
    }

    // Runs the release script in the clone; its status and output.
    int release(const std::string& arguments, std::string& log) {
        return run("cd " + quoted(clone) + " && PATH=" + quoted(made->path / "bin") +
                       ":\"$PATH\" GNUPGHOME=" + quoted(made->path / "gnupg") +
                       " ZAMBRELO_MAINTAINER='A Maintainer <maintainer@example.org>' tools/release.sh " +
                       arguments,
                   &log);
    }
    std::string git(const std::string& arguments) {
        std::string out;
        run("git -C " + quoted(clone) + " " + arguments, &out);
        return out;
    }
};

// Without a tag, the first release's entry counts every commit since the
// first, grouped by the part of the tree each changed, in lines that fit.
TEST_F(install_release, the_first_entry_groups_every_commit_since_the_start_in_short_lines) {
    std::string entry;
    ASSERT_EQ(release("--entry 9.9.9", entry), 0) << entry;
    std::istringstream lines(entry);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.rfind("9.9.9 (", 0), 0u) << line;
    int counted = 0, items = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 72u) << line;
        if (line.rfind("  * ", 0) == 0) {
            ++items;
            int n = 0;
            ASSERT_EQ(std::sscanf(line.c_str() + line.find(" (") + 2, "%d", &n), 1) << line;
            counted += n;
        } else {
            EXPECT_EQ(line.rfind("    ", 0), 0u) << line;
        }
    }
    EXPECT_GE(items, 3);
    EXPECT_LE(items, 12) << "not grouped";
    EXPECT_EQ(std::to_string(counted) + "\n", git("rev-list --count --no-merges HEAD"));
}

// A hand-written entry with "…" and an em dash passes NEWS's reading; the
// release then fails in the package build and leaves nothing behind.
TEST_F(install_release, a_release_that_fails_leaves_no_commit_no_tag_and_the_tree_as_it_was) {
    const std::string head = git("rev-parse HEAD");
    std::string news = read_file(clone / "NEWS");
    const std::string first = news.substr(0, news.find("\n\n") + 2);
    const std::string mine =
        "9.9.9 (2099-01-01 10:00)\n  * Un item \u2014 sur deux lignes\u2026\n    et \u2026 la fin.\n\n";
    news.insert(first.size(), mine);
    std::ofstream(clone / "NEWS", std::ios::binary | std::ios::trunc) << news;

    std::string log;
    EXPECT_NE(release("9.9.9", log), 0) << log;
    EXPECT_NE(log.find("dpkg-buildpackage stands in and fails"), std::string::npos) << log;
    EXPECT_NE(log.find("Un item \u2014 sur deux lignes\u2026"), std::string::npos) << log;
    EXPECT_EQ(git("rev-parse HEAD"), head);
    EXPECT_EQ(git("tag --list v9.9.9"), "");
    EXPECT_EQ(git("status --porcelain --untracked-files=no"), " M NEWS\n");
    EXPECT_TRUE(read_file(clone / "NEWS") == news);
}

// --sign without the maintainer's key stops before anything is made.
TEST_F(install_release, signing_without_the_maintainers_key_is_refused_at_once) {
    if (!have_tool("gpg")) GTEST_SKIP() << "gpg (gnupg) missing";
    fs::create_directories(made->path / "gnupg");
    fs::permissions(made->path / "gnupg", fs::perms::owner_all);
    std::string log;
    EXPECT_EQ(release("--sign 9.9.9", log), 1) << log;
    EXPECT_NE(log.find("no GPG secret key for maintainer@example.org"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(clone / "release"));
    EXPECT_EQ(git("status --porcelain"), "");
}

}  // namespace
