// SPDX-License-Identifier: GPL-2.0-or-later
// The XDG directories: the pictures directory of user-dirs.dirs, the state directory, making them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/window/user_dirs.h"
#include "support/scratch_dir.h"

namespace {

// Checks three helpers: pictures_in_user_dirs, which finds a path in text handed to it;
// state_directory, which answers from the environment; and make_directories, which works on real
// directories in a scratch tree. The environment and the umask belong to the whole process, so the
// tests that change them keep the old value and restore it at the end.
TEST(platform_user_dirs, the_pictures_directory_is_read_only_in_its_two_forms) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Images\"\n", "/home/p/Images"},
        {"# comment\nXDG_MUSIC_DIR=\"$HOME/M\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/Mes \\\"images\\\"\"\n", "/home/p/Mes \"images\""},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", ""},  // nothing is evaluated
        {"XDG_PICTURES_DIR=\"relative/dir\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", ""},
        {"XDG_PICTURES_DIR=\"${HOME}/braces\"\n", ""},
        {"", ""},
    };
    // An empty result means no usable entry was found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pictures_in_user_dirs(c.text, "/home/p"), c.expected);
    }
}

TEST(platform_user_dirs, the_state_directory_follows_the_xdg_rules) {
    const char* old_state = std::getenv("XDG_STATE_HOME");
    // Copied before the first setenv, which may invalidate the pointer; after that old_state only
    // tells whether the variable was set.
    const std::string kept = old_state ? old_state : "";
    setenv("XDG_STATE_HOME", "/st", 1);
    EXPECT_EQ(state_directory(), "/st/zambrelo");
    setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(state_directory(), std::string(home) + "/.local/state/zambrelo");
    }
    // A variable that was unset is removed again, not left set to an empty string.
    if (old_state)
        setenv("XDG_STATE_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

TEST(platform_user_dirs, directories_are_made_with_the_mode_asked_and_a_file_in_the_way_fails) {
    const scratch_dir scratch{"dirs"};
    const std::string root = scratch.path.string();
    std::string error;
    // Fixed so that the modes below are predictable: 0777 less 022 is 0755, while 0700 loses
    // nothing.
    mode_t mask = umask(022);
    ASSERT_TRUE(make_directories(root + "/a/b/c", 0700, error)) << error;
    ASSERT_TRUE(make_directories(root + "/a/b/c/", 0700, error)) << error;  // already there
    struct stat st;
    // Looks at the middle directory, since parents made on the way must get the mode too.
    ASSERT_EQ(stat((root + "/a/b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(make_directories(root + "/d", 0777, error)) << error;
    ASSERT_EQ(stat((root + "/d").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);  // less the umask
    std::FILE* f = std::fopen((root + "/file").c_str(), "w");
    std::fclose(f);
    EXPECT_FALSE(make_directories(root + "/file/x", 0700, error));
    // The error must name the path in the way.
    EXPECT_NE(error.find(root + "/file"), std::string::npos) << error;
    EXPECT_FALSE(make_directories("", 0700, error));
    umask(mask);
}

}  // namespace
