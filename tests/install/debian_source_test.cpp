// SPDX-License-Identifier: GPL-2.0-or-later
// The Debian source package's files against what the build makes of the same
// sources: its copyright, its changelog from NEWS, its lintian overrides.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "install/install_support.h"
#include "platform/program/options.h"

namespace fs = std::filesystem;
using namespace install_support;

namespace {

const fs::path source = ZAMBRELO_SOURCE_DIR;

// The upstream tarball leaves debian/ to the Debian source package: a build
// from it has nothing here to compare.
class install_debian_source : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(source / "debian/control"))
            GTEST_SKIP() << "no debian/ in this tree (a release tarball's)";
    }
};

// A field of debian/control's source paragraph.
std::string control_field(const std::string& name) {
    std::istringstream lines(read_file(source / "debian/control"));
    for (std::string line; std::getline(lines, line) && !line.empty();)
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    return "";
}

TEST_F(install_debian_source, copyright_is_the_one_the_build_makes) {
    const std::string built = read_file(fs::path(ZAMBRELO_BUILD_DIR) / "dist/copyright");
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(read_file(source / "debian/copyright") == built)
        << "debian/copyright differs from dist/copyright as built: cp BUILD/dist/copyright debian/copyright";
    for (const char* field : {"\nSource: ", "\nUpstream-Contact: "})
        EXPECT_NE(built.find(field), std::string::npos) << field;
}

// Every release of NEWS is a Debian revision 1, signed by the package's
// maintainer, the newest this version: tools/release.sh writes it so.
TEST_F(install_debian_source, changelog_is_news_with_the_first_debian_revision) {
    const std::string maintainer = control_field("Maintainer");
    ASSERT_FALSE(maintainer.empty());
    const scratch_dir scratch{"debian-changelog"};
    std::string log;
    ASSERT_EQ(run(std::string("'") + ZAMBRELO_CMAKE_COMMAND +
                      "' -DNEWS='" ZAMBRELO_SOURCE_DIR "/NEWS' -DVERSION=" + platform_version() +
                      " '-DZAMBRELO_MAINTAINER=" + maintainer + "' -DREVISION=1 -DOUT=" +
                      quoted(scratch.path / "changelog") + " -P '" ZAMBRELO_SOURCE_DIR "/cmake/news.cmake'",
                  &log),
              0)
        << log;
    const std::string changelog = read_file(source / "debian/changelog");
    EXPECT_EQ(changelog.rfind(std::string("zambrelo (") + platform_version() + "-1) unstable;", 0), 0u)
        << changelog.substr(0, changelog.find('\n'));
    EXPECT_TRUE(changelog == read_file(scratch.path / "changelog"))
        << "debian/changelog is not NEWS's: tools/release.sh writes it";
}

// The Debian package installs its own overrides where the build's would go:
// each of the build's is among them.
TEST_F(install_debian_source, lintian_overrides_hold_the_builds_own) {
    const std::string debian = read_file(source / "debian/zambrelo.lintian-overrides");
    std::istringstream lines(read_file(source / "dist/lintian-overrides"));
    int overrides = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++overrides;
        EXPECT_NE(debian.find("\n" + line + "\n"), std::string::npos) << line;
    }
    EXPECT_GE(overrides, 1);
}

}  // namespace
