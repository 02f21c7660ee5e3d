// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of what is shipped: the Debian package (its layout, fields, lintian,
// an install into a fresh root and its removal), its copyright and changelog,
// the AppStream metadata, the hardening of the installed programs, and a
// player's build without the tests.
#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "install/install_support.h"
#include "platform/program/options.h"

namespace fs = std::filesystem;
using namespace install_support;

namespace {

// One package made by cpack from this build tree for the whole suite, and
// its files unpacked with dpkg-deb -x.
class install_debian_package : public ::testing::Test {
protected:
    static inline std::unique_ptr<scratch_dir> made;
    static fs::path work, deb, root;
    static std::string log;

    static void SetUpTestSuite() {
        if (!have_tool("dpkg-deb")) return;
        made = std::make_unique<scratch_dir>("deb");
        work = made->path;
        // -B keeps cpack's staging out of the build tree; under the loosest
        // umask, so that the package's modes are seen not to depend on it.
        if (run(std::string("umask 000; '") + ZAMBRELO_CPACK_COMMAND + "' -G DEB -B " + quoted(work) +
                    " --config '" + ZAMBRELO_BUILD_DIR + "/CPackConfig.cmake'",
                &log) != 0)
            return;
        for (const fs::directory_entry& e : fs::directory_iterator(work))
            if (e.path().extension() == ".deb") deb = e.path();
        root = work / "unpacked";
        if (!deb.empty() && run("dpkg-deb -x " + quoted(deb) + " " + quoted(root), &log) != 0) deb.clear();
    }
    static void TearDownTestSuite() { made.reset(); }
    void SetUp() override {
        if (!have_tool("dpkg-deb")) GTEST_SKIP() << "dpkg-deb (dpkg) missing";
        ASSERT_FALSE(deb.empty()) << log;
    }
};
fs::path install_debian_package::work, install_debian_package::deb, install_debian_package::root;
std::string install_debian_package::log;

TEST_F(install_debian_package, holds_the_game_under_usr_games_and_its_data_under_usr_share_games) {
    std::string listing;
    ASSERT_EQ(run("dpkg-deb -c " + quoted(deb), &listing), 0) << listing;
    for (const char* file :
         {"./usr/games/zambrelo", "./usr/share/games/zambrelo/roziz/data.bin",
          "./usr/share/applications/zambrelo.desktop",
          "./usr/share/metainfo/" ZAMBRELO_APPSTREAM_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/256x256/apps/zambrelo.png", "./usr/share/man/man6/zambrelo.6.gz",
          "./usr/share/doc/zambrelo/copyright", "./usr/share/doc/zambrelo/changelog.gz",
          "./usr/share/lintian/overrides/zambrelo", "./usr/lib/games/zambrelo/zambrelo-window.so"})
        EXPECT_NE(listing.find(std::string(file) + "\n"), std::string::npos) << file << "\n" << listing;
    EXPECT_EQ(listing.find("./usr/bin/"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("./usr/share/zambrelo/"), std::string::npos) << listing;
}

// Made under umask 000, every directory is still 0755 and no file is
// writable by group or others.
TEST_F(install_debian_package, its_modes_do_not_follow_the_builders_umask) {
    std::string listing;
    ASSERT_EQ(run("dpkg-deb -c " + quoted(deb), &listing), 0) << listing;
    std::istringstream lines(listing);
    int directories = 0;
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        if (line[0] == 'd') {
            ++directories;
            EXPECT_EQ(line.compare(0, 10, "drwxr-xr-x"), 0);
        } else {
            EXPECT_EQ(line[5], '-');
            EXPECT_EQ(line[8], '-');
        }
    }
    EXPECT_GT(directories, 5) << listing;
}

TEST_F(install_debian_package, names_its_section_dependencies_and_the_configured_maintainer) {
    std::string fields;
    ASSERT_EQ(run("dpkg-deb -f " + quoted(deb) + " Package Version Section Depends Maintainer", &fields), 0)
        << fields;
    EXPECT_NE(fields.find("Package: zambrelo\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find(std::string("Version: ") + platform_version() + "\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("Section: games\n"), std::string::npos) << fields;
    EXPECT_NE(fields.find("libsdl2"), std::string::npos) << fields;
    EXPECT_NE(fields.find("Maintainer: " ZAMBRELO_MAINTAINER "\n"), std::string::npos) << fields;
}

// No error, warning or information: each tag that is right as it is has its
// override, with the reason, in dist/lintian-overrides.
TEST_F(install_debian_package, lintian_finds_nothing) {
    if (!have_tool("lintian")) GTEST_SKIP() << "lintian missing (tools/setup.sh --tests installs it)";
    std::string report;
    int status = run("lintian --info --pedantic " + quoted(deb), &report);
    EXPECT_EQ(status, 0) << report;
    std::string tags =
        std::regex_replace(report, std::regex("running with root privileges is not recommended!\n"), "");
    EXPECT_EQ(tags, "");
}

TEST_F(install_debian_package, unpacked_anywhere_its_program_finds_its_island) {
    expect_program_reads_island(root / "usr/games/zambrelo", root / "usr/share/games/zambrelo/roziz");
    expect_window_backend_apart_and_loaded(root / "usr/games/zambrelo",
                                           root / "usr/lib/games/zambrelo/zambrelo-window.so");
    expect_program_reads_island(root / "usr/games/zambrelo", root / "usr/share/games/zambrelo/roziz-en/roziz",
                                "--language en");
}

// dpkg installs it into an empty root (the libraries it needs are the host's),
// the installed game plays its installed island, and purging it leaves
// nothing but dpkg's own records.
TEST_F(install_debian_package, installs_into_a_fresh_root_runs_there_and_purges_leaving_nothing) {
    if (geteuid() != 0) GTEST_SKIP() << "dpkg --root needs root to give the files their owner";
    fs::path fresh = work / "fresh";
    fs::create_directories(fresh / "var/lib/dpkg/info");
    fs::create_directories(fresh / "var/lib/dpkg/updates");
    { std::ofstream status(fresh / "var/lib/dpkg/status"); }
    const std::string dpkg = "dpkg --root=" + quoted(fresh) + " --log=/dev/null ";
    std::string out;
    ASSERT_EQ(run(dpkg + "--force-depends --install " + quoted(deb), &out), 0) << out;
    ASSERT_EQ(run(dpkg + "--status zambrelo", &out), 0) << out;
    EXPECT_NE(out.find("Status: install ok installed"), std::string::npos) << out;
    expect_program_reads_island(fresh / "usr/games/zambrelo", fresh / "usr/share/games/zambrelo/roziz");

    ASSERT_EQ(run(dpkg + "--purge zambrelo", &out), 0) << out;
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fresh)) {
        std::string path = fs::relative(e.path(), fresh).string();
        if (path != "var" && path != "var/lib" && path.rfind("var/lib/dpkg", 0) != 0) left.push_back(path);
    }
    EXPECT_EQ(left, std::vector<std::string>{});
    ASSERT_EQ(run(dpkg + "--status zambrelo", &out), 1) << out;
}

// The copyright file is machine-readable: every licence a Files paragraph
// names has its paragraph, and the island's is the legal code of its LICENSE.
TEST_F(install_debian_package, copyright_gives_every_licence_it_names) {
    std::string text = read_file(root / "usr/share/doc/zambrelo/copyright");
    ASSERT_EQ(text.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
              0u)
        << text;
    std::vector<std::string> named, given;
    std::regex files_licence("Files: [^\n]*\nCopyright: [^\n]*\nLicense: ([^\n]+)\n");
    for (std::sregex_iterator m(text.begin(), text.end(), files_licence), end; m != end; ++m)
        named.push_back((*m)[1]);
    std::regex standalone("(^|\n\n)License: ([^\n]+)\n ");
    for (std::sregex_iterator m(text.begin(), text.end(), standalone), end; m != end; ++m)
        given.push_back((*m)[2]);
    ASSERT_FALSE(named.empty()) << text;
    for (const std::string& licence : named) {
        bool inline_text = text.find("License: " + licence + "\n ") != std::string::npos;
        EXPECT_TRUE(inline_text) << licence << " has no text";
    }
    EXPECT_NE(std::find(given.begin(), given.end(), "GPL-2+"), given.end());
    EXPECT_NE(std::find(given.begin(), given.end(), "CC-BY-SA-4.0"), given.end());

    // The legal code, de-indented, as content/roziz/LICENSE has it after its preamble.
    const std::string heading = "\n\nLicense: CC-BY-SA-4.0\n";  // the standalone paragraph
    std::string code = text.substr(text.find(heading) + heading.size() - 1);
    code = std::regex_replace(code, std::regex("\n \\.\n"), "\n\n");
    code = std::regex_replace(code, std::regex("\n \\.\n"), "\n\n");
    code = std::regex_replace(code, std::regex("\n "), "\n");
    code = code.substr(1);  // the newline before the first line
    std::string licence = read_file(fs::path(ZAMBRELO_SOURCE_DIR) / "content/roziz/LICENSE");
    std::string::size_type title = licence.find("\nAttribution-ShareAlike 4.0 International\n");
    ASSERT_NE(title, std::string::npos);
    licence = licence.substr(title + 1);
    while (!licence.empty() && licence.back() == '\n') licence.pop_back();
    while (!code.empty() && code.back() == '\n') code.pop_back();
    std::string::size_type differ =
        std::mismatch(code.begin(), code.end(), licence.begin(), licence.end()).first - code.begin();
    EXPECT_TRUE(code == licence) << "they differ from: " << code.substr(differ, 80);
}

TEST_F(install_debian_package, changelog_is_compressed_and_its_latest_entry_is_this_version) {
    if (!have_tool("dpkg-parsechangelog")) GTEST_SKIP() << "dpkg-parsechangelog (dpkg-dev) missing";
    std::string version, maintainer;
    fs::path changelog = root / "usr/share/doc/zambrelo/changelog.gz";
    ASSERT_EQ(run("zcat " + quoted(changelog) + " | dpkg-parsechangelog -l - -S Version", &version), 0)
        << version;
    EXPECT_EQ(version, std::string(platform_version()) + "\n");
    ASSERT_EQ(run("zcat " + quoted(changelog) + " | dpkg-parsechangelog -l - -S Maintainer", &maintainer), 0);
    EXPECT_EQ(maintainer, ZAMBRELO_MAINTAINER "\n");
}

// The metadata with the desktop entry and icons it goes with, as a software
// centre sees the installed tree: no error, warning, hint or pedantic remark.
TEST_F(install_debian_package, appstream_metadata_validates_with_its_desktop_entry) {
    fs::path metainfo = root / "usr/share/metainfo" / (ZAMBRELO_APPSTREAM_ID ".metainfo.xml");
    std::string text = read_file(metainfo);
    for (const char* part :
         {"<launchable type=\"desktop-id\">zambrelo.desktop</launchable>", "<summary xml:lang=\"fr\">",
          "<p xml:lang=\"fr\">", "<content_rating type=\"oars-1.1\">", "docs/screenshots/play.png</image>"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_NE(text.find(std::string("<release version=\"") + platform_version() + "\""), std::string::npos)
        << text;
    EXPECT_EQ(text.find("@"), std::string::npos) << "a value the build did not fill in";
    if (!have_tool("appstreamcli"))
        GTEST_SKIP() << "appstreamcli (appstream) missing (tools/setup.sh --tests)";
    std::string report;
    EXPECT_EQ(run("appstreamcli validate --no-net --pedantic --no-color " + quoted(metainfo), &report), 0)
        << report;
    EXPECT_EQ(std::regex_search(report, std::regex("(^|\n)[EWIP]: ")), false) << report;
    EXPECT_EQ(run("appstreamcli validate-tree --no-net --pedantic --no-color " + quoted(root), &report), 0)
        << report;
    EXPECT_EQ(std::regex_search(report, std::regex("(^|\n) *[EWIP]: ")), false) << report;
}

// The programs as built for installing: PIE, stack protector, fortified libc
// calls, RELRO and BIND_NOW, read from their ELF headers, and control-flow
// protection in their code.
class install_hardening : public ::testing::TestWithParam<const char*> {};

TEST_P(install_hardening, program_has_debians_hardening) {
    if (!ZAMBRELO_HARDENED) GTEST_SKIP() << "only the optimised builds without sanitizers are hardened";
    if (!have_tool("readelf")) GTEST_SKIP() << "readelf (binutils) missing";
    const std::string program = quoted(fs::path(ZAMBRELO_BUILD_DIR) / GetParam());
    std::string header, segments, dynamic, symbols;
    ASSERT_EQ(run("readelf -hW " + program, &header), 0) << header;
    ASSERT_EQ(run("readelf -lW " + program, &segments), 0) << segments;
    ASSERT_EQ(run("readelf -dW " + program, &dynamic), 0) << dynamic;
    ASSERT_EQ(run("readelf --dyn-syms -W " + program, &symbols), 0) << symbols;
    EXPECT_NE(header.find("DYN (Position-Independent Executable file)"), std::string::npos) << header;
    EXPECT_NE(segments.find("GNU_RELRO"), std::string::npos) << segments;
    EXPECT_TRUE(std::regex_search(dynamic, std::regex("\\(FLAGS\\) +BIND_NOW|\\(FLAGS_1\\) +Flags:.* NOW")))
        << dynamic;
    EXPECT_NE(symbols.find("__stack_chk_fail"), std::string::npos);
    EXPECT_TRUE(std::regex_search(symbols, std::regex(" __[a-z_]+_chk@"))) << "no fortified libc call";
    if (!have_tool("hardening-check"))
        GTEST_SKIP() << "hardening-check (devscripts) missing: readelf's checks passed";
    std::string report;
    // Control-flow protection: the code is built with it (its indirect
    // branch targets marked), but Debian 12's C start-up files are not, so
    // the linked program carries no IBT/SHSTK property for hardening-check.
#if defined(__x86_64__)
    std::string code;
    ASSERT_EQ(run("objdump -d --no-show-raw-insn " + program + " | grep -c endbr64", &code), 0) << code;
    EXPECT_GT(std::stoi(code), 100) << "built without -fcf-protection";
#endif
    EXPECT_EQ(run("hardening-check --nocfprotection " + program, &report), 0) << report;
}

INSTANTIATE_TEST_SUITE_P(installed, install_hardening, ::testing::Values("zambrelo", "zambrelo-content"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// A player's build, with the tests switched off either way, configures only the
// game, its content tool and the island: no test or benchmark program, and
// GoogleTest is not even looked for (nor the fuzz targets' replays built).
class install_players_build : public ::testing::TestWithParam<const char*> {};

TEST_P(install_players_build, has_only_the_game_the_content_tool_and_the_island) {
    if (!have_tool("ninja")) GTEST_SKIP() << "ninja (ninja-build) missing";
    const scratch_dir made{"players-build"};
    const fs::path& tree = made.path;
    std::string log, targets;
    ASSERT_EQ(run(std::string("'") + ZAMBRELO_CMAKE_COMMAND + "' -G Ninja -S '" ZAMBRELO_SOURCE_DIR "' -B " +
                      quoted(tree) + " -D" + GetParam() + "=OFF",
                  &log),
              0)
        << log;
    ASSERT_EQ(run("ninja -C " + quoted(tree) + " -t targets all", &targets), 0) << targets;
    for (const char* target : {"zambrelo: ", "zambrelo-content: ", "zambrelo_island: "})
        EXPECT_NE(targets.find(std::string("\n") + target), std::string::npos) << target;
    for (const char* target : {"zambrelo_tests", "zambrelo_bench", "gtest", "fuzz_replay"})
        EXPECT_EQ(targets.find(target), std::string::npos) << target;
    EXPECT_EQ(read_file(tree / "CMakeCache.txt").find("GTest_DIR"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(tests_off, install_players_build,
                         ::testing::Values("ZAMBRELO_TESTS", "BUILD_TESTING"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
