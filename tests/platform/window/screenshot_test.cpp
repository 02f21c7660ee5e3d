// SPDX-License-Identifier: GPL-2.0-or-later
// F12's screenshots: where they go, names never reused, the aspect and the game time they carry.
#include <gtest/gtest.h>

#include <png.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/power_on.h"
#include "platform/window/session.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs take_screenshot under a scratch HOME and checks what it leaves behind: the names in the
// target directory, the PNG header read back through libpng, and the message set in the session.
// The fixture points HOME at the scratch directory and clears XDG_CONFIG_HOME before
// services::power_on, then puts HOME back after the test. The tests prepare a directory, take
// pictures with a window_session and list the result through files(); read_facts fills a png_facts
// when size, pixel shape and comment matter.
struct png_facts {
    png_uint_32 width = 0, height = 0;
    png_uint_32 x_per_unit = 0, y_per_unit = 0;
    std::string comment;
};

// Reads only the chunks ahead of the image data, so a text chunk written after it would not be
// found. What the file lacks keeps the default in facts: zeros for pHYs, an empty comment.
bool read_facts(const std::string& path, png_facts& facts) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a damaged header frees both structs, closes
    // the file and returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    facts.width = png_get_image_width(png, info);
    facts.height = png_get_image_height(png, info);
    int unit = 0;
    png_get_pHYs(png, info, &facts.x_per_unit, &facts.y_per_unit, &unit);
    png_textp texts = nullptr;
    int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i)
        if (std::string(texts[i].key) == "Comment") facts.comment = texts[i].text;
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

class window_screenshot : public ::testing::Test {
protected:
    scratch_dir scratch{"shots"};
    // Initialised from scratch, so it must stay declared after it.
    std::string home = scratch.path.string();
    std::string old_home;
    void SetUp() override {
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* h = std::getenv("HOME")) old_home = h;
        setenv("HOME", home.c_str(), 1);
        // A value inherited from the caller's environment would take precedence over .config under
        // the scratch HOME.
        unsetenv("XDG_CONFIG_HOME");
        services::power_on();
    }
    void TearDown() override { setenv("HOME", old_home.c_str(), 1); }
    // A directory that does not exist gives an empty list, so tests can ask whether nothing was
    // written without making it first.
    std::vector<std::string> files(const std::string& dir) const {
        std::vector<std::string> names;
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // The first name before its -2 and -3.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            // Length decides first, since plain order would put "x-2.png" before "x.png": '-'
            // sorts below '.'.
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        return names;
    }
};

TEST_F(window_screenshot, go_to_the_pictures_directory_of_user_dirs_under_new_names) {
    fs::create_directories(home + "/.config");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first screenshot.
    std::ofstream(home + "/.config/user-dirs.dirs") << "# xdg-user-dirs\nXDG_PICTURES_DIR=\"$HOME/Images\"\n";
    window_session s;
    std::vector<std::string> names;
    // Three within one second are -2 and -3 of the first; tried again if the second turned.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Pictures of a failed attempt would otherwise push the count past three.
        fs::remove_all(home + "/Images");
        for (int i = 0; i < 3; ++i) take_screenshot(s, 0);
        names = files(home + "/Images/zambrelo");
        // 26 characters are "zambrelo-" (9) and the date and time down to the second (17), so
        // equal prefixes mean the same second.
        if (names.size() == 3 && names[1].compare(0, 26, names[0], 0, 26) == 0 &&
            names[2].compare(0, 26, names[0], 0, 26) == 0)
            break;
    }
    ASSERT_EQ(names.size(), 3u);
    const std::string first = names[0].substr(0, names[0].size() - 4);
    EXPECT_EQ(first.size(), std::string("zambrelo-2026-12-22-093154").size()) << first;
    EXPECT_EQ(first.compare(0, 9, "zambrelo-"), 0) << first;
    // The dashes after the prefix, the year, month and day: 2026 fills 9 to 12, so the next dash
    // is at 13.
    for (size_t at : {13u, 16u, 19u}) EXPECT_EQ(first[at], '-') << first;
    EXPECT_EQ(names[1], first + "-2.png");
    EXPECT_EQ(names[2], first + "-3.png");
    EXPECT_EQ(s.message, "screenshot " + first + "-3.png");
}

// "game": the 320x200 screen, its pixels 5 wide by 6 high noted in pHYs (six
// to the unit across, five down). "window": the picture as shown, whose
// pixels are square; here, with no window, the 4:3 picture at its least.
TEST_F(window_screenshot, carry_the_game_time_and_the_shape_of_the_picture_their_size_asks_for) {
    const struct {
        bool game;
        png_uint_32 width, height, x_per_unit, y_per_unit;
    } cases[] = {{true, 320, 200, 6, 5}, {false, 320, 240, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game ? "game" : "window");
        window_session s;
        s.screenshot_game = c.game;
        s.screenshot_dir = home + (c.game ? "/shots/game" : "/shots/window");
        take_screenshot(s, 0);
        std::vector<std::string> names = files(s.screenshot_dir);
        // Stops here when nothing was written, before names[0] is used.
        ASSERT_EQ(names.size(), 1u);
        png_facts facts;
        ASSERT_TRUE(read_facts(s.screenshot_dir + "/" + names[0], facts));
        EXPECT_EQ(facts.width, c.width);
        EXPECT_EQ(facts.height, c.height);
        EXPECT_EQ(facts.x_per_unit, c.x_per_unit);
        EXPECT_EQ(facts.y_per_unit, c.y_per_unit);
        EXPECT_EQ(facts.comment, "game time before the day");
    }
}

TEST_F(window_screenshot, a_directory_that_cannot_be_made_is_said_in_the_title) {
    // A regular file as the parent makes creating the directory fail whatever the user's rights.
    std::ofstream(home + "/file") << "not a directory\n";
    window_session s;
    s.screenshot_dir = home + "/file/shots";
    take_screenshot(s, 0);
    EXPECT_EQ(s.message.rfind("no screenshot: " + home + "/file/shots", 0), 0u) << s.message;
    // The failure must not fall back to the default pictures directory either.
    EXPECT_TRUE(files(home + "/Pictures").empty());
}

// A folder other users may write in (or a link to a folder) is not written
// in: another's link could wait there under the next name.
TEST_F(window_screenshot, a_folder_others_may_write_in_is_not_used) {
    fs::create_directories(home + "/shared");
    // Set explicitly, because the umask would have trimmed the mode at creation.
    fs::permissions(home + "/shared", fs::perms::all);
    fs::create_directory_symlink(home + "/shared", home + "/link");
    for (const std::string& dir : {home + "/shared", home + "/link"}) {
        SCOPED_TRACE(dir);
        window_session s;
        s.screenshot_dir = dir;
        take_screenshot(s, 0);
        EXPECT_EQ(s.message.rfind("no screenshot: " + dir, 0), 0u) << s.message;
        EXPECT_TRUE(files(home + "/shared").empty());
    }
    // The counterpart: the same folder is accepted once group and others lose write access, so the
    // refusals above came from the mode.
    window_session s;
    s.screenshot_dir = home + "/shared";
    fs::permissions(home + "/shared", fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    take_screenshot(s, 0);
    EXPECT_EQ(files(home + "/shared").size(), 1u) << s.message;
}

}  // namespace
