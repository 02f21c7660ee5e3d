// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the installed game: the tree cmake --install makes, its program run from elsewhere, desktop entry,
// icons and manual page.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/png_io.h"
#include "install/install_support.h"
#include "platform/program/options.h"
#include "platform/program/settings.h"

namespace fs = std::filesystem;

namespace {

using namespace install_support;

// One installation into a temporary prefix for the whole suite.
class install_tree : public ::testing::Test {
protected:
    // Held by pointer so that the directory is made in SetUpTestSuite and given up in
    // TearDownTestSuite, instead of living as long as the static itself.
    static inline std::unique_ptr<scratch_dir> made;
    static fs::path prefix;
    static std::string install_log;
    static int install_status;

    // Runs once, before the first test, since every test reads the same installed tree. A test
    // that changes files must therefore put them back, as expect_program_reads_island does with
    // the score, or work on a copy of the prefix. The status is only stored here: SetUp judges it
    // for each test.
    static void SetUpTestSuite() {
        made = std::make_unique<scratch_dir>("prefix");
        prefix = made->path;
        install_status = run(std::string("'") + ZAMBRELO_CMAKE_COMMAND + "' --install '" +
                                 ZAMBRELO_BUILD_DIR + "' --prefix " + quoted(prefix),
                             &install_log);
    }
    static void TearDownTestSuite() { made.reset(); }
    // A fatal failure in SetUp keeps the test's body from running, so a failed installation shows
    // cmake's output instead of a series of missing files.
    void SetUp() override { ASSERT_EQ(install_status, 0) << install_log; }
};
fs::path install_tree::prefix;
std::string install_tree::install_log;
// Not 0 until the installation has run, so that SetUp cannot take an installation that never
// happened for a good one.
int install_tree::install_status = -1;

TEST_F(install_tree, puts_each_file_in_its_place) {
    const fs::path island = installed_island(prefix);
    const fs::path files[] = {
        installed_program(prefix),
        island / "data.bin",
        island / "carte.pix",
        island / "titre.pix",
        island / "tavro.cmp",
        island / "dessind7.000",
        prefix / "share/applications/zambrelo.desktop",
        prefix / "share/metainfo" / (ZAMBRELO_APPSTREAM_ID ".metainfo.xml"),
        prefix / "share/icons/hicolor/48x48/apps/zambrelo.png",
        prefix / "share/man/man6/zambrelo.6.gz",
        prefix / ZAMBRELO_INSTALL_BINDIR / "zambrelo-content",
        prefix / "share/man/man6/zambrelo-content.6.gz",
        prefix / "share/doc/zambrelo/examples/README.md",
        prefix / "share/doc/zambrelo/examples/roziz/world.toml",
        prefix / "share/doc/zambrelo/examples/roziz-en/world.toml",
        prefix / "share/doc/zambrelo/copyright",
        prefix / "share/doc/zambrelo/changelog.gz",
    };
    // EXPECT, not ASSERT, so that one run names all the missing files.
    for (const fs::path& file : files) EXPECT_TRUE(fs::is_regular_file(file)) << file;
    // A regular file may still lack its execute permission, which the loop above does not look at.
    EXPECT_EQ(access(installed_program(prefix).c_str(), X_OK), 0);
}

TEST_F(install_tree, program_run_from_another_directory_reads_the_installed_island) {
    expect_program_reads_island(installed_program(prefix), installed_island(prefix));
}

// The English edition's island is installed beside the French one, its data
// directory roziz/ inside roziz-en/.
TEST_F(install_tree, the_english_edition_reads_the_installed_english_island) {
    // The inner roziz/ is passed because the helper moves tavro.cmp aside directly under the path
    // it is given.
    expect_program_reads_island(installed_program(prefix), installed_island(prefix, "roziz-en") / "roziz",
                                "--language en");
}

// The first installation stays where it was, so a program that kept its old path would still open
// files. What tells the two apart is the helper's second run: the score is taken from the copy
// alone, and the trace must then show it missing.
TEST_F(install_tree, installed_tree_moved_elsewhere_still_reads_its_island) {
    const scratch_dir moved{"moved"};
    // The "/." copies what is in the prefix into the existing directory, where the bare path would
    // make a subdirectory of it. -a keeps the permissions and symbolic links.
    ASSERT_EQ(run("cp -a " + quoted(prefix) + "/. " + quoted(moved.path)), 0);
    expect_program_reads_island(installed_program(moved.path), installed_island(moved.path));
    expect_window_backend_apart_and_loaded(installed_program(moved.path),
                                           moved.path / ZAMBRELO_INSTALL_WINDOWDIR / "zambrelo-window.so");
}

TEST_F(install_tree, the_window_backend_is_apart_from_the_program_which_loads_it) {
    expect_window_backend_apart_and_loaded(installed_program(prefix),
                                           prefix / ZAMBRELO_INSTALL_WINDOWDIR / "zambrelo-window.so");
}

// Without its window backend the program still plays headless, and says in
// one line why no window opens.
TEST_F(install_tree, without_its_window_backend_it_plays_headless_and_says_why_no_window_opens) {
    const scratch_dir moved{"nobackend"};
    ASSERT_EQ(run("cp -a " + quoted(prefix) + "/. " + quoted(moved.path)), 0);
    // Removed from the copy only: the other tests still need the backend in the shared prefix.
    fs::remove(moved.path / ZAMBRELO_INSTALL_WINDOWDIR / "zambrelo-window.so");
    expect_program_reads_island(installed_program(moved.path), installed_island(moved.path));
    std::string log;
    int status = run(quoted(installed_program(moved.path)) + " --mute --no-settings", &log);
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("the window backend"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot be loaded"), std::string::npos) << log;
    EXPECT_NE(log.find("--headless"), std::string::npos) << log;
    // The first newline must be the last character. An empty log would pass too, as npos equals 0
    // - 1, but the searches above fail on it.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "not one line: " << log;
}

// The pictures and pages the installed README, the French player's guide and
// the pages the README sends a player to link to are installed where their
// links find them.
TEST_F(install_tree, every_link_of_the_installed_player_pages_finds_its_file) {
    const fs::path doc = prefix / "share/doc/zambrelo";
    // Group 1 is the target and the optional group 2 its fragment: "](docs/jouer.md#top)" gives
    // "docs/jouer.md". Group 1 needs at least one character before a '#', so a link within the
    // page, "](#top)", does not match. Pictures match as well, as their "![...]" ends in the same
    // way.
    std::regex link("\\]\\(([^)#]+)(#[^)]*)?\\)");
    // Each page with the fewest links it has, so that a link the pattern misses is noticed.
    const struct {
        const char* page;
        int fewest;
    } pages[] = {{"README.md", 8}, {"docs/jouer.md", 3}, {"docs/browser.md", 3}, {"docs/controller.md", 1}};
    for (const auto& [page, fewest] : pages) {
        // Kept in a named string because the regex iterators and their matches point into it.
        const std::string text = read_file(doc / page);
        int links = 0;
        for (std::sregex_iterator m(text.begin(), text.end(), link), end; m != end; ++m) {
            const std::string target = (*m)[1];
            // Links to the web are neither looked up nor counted towards the page's fewest.
            if (target.find("://") != std::string::npos) continue;
            ++links;
            // A link is relative to its own page: "../README.md" in docs/jouer.md is looked up as
            // docs/../README.md.
            EXPECT_TRUE(fs::is_regular_file((doc / page).parent_path() / target)) << page << ": " << target;
        }
        EXPECT_GE(links, fewest) << page << ": its pictures and pages";
    }
}

// A player makes an island of their own from the installed tree alone: the
// installed island taken apart, a text changed, checked, built and played.
// The islands' sources installed as examples are those of the installed
// islands, and check.
TEST_F(install_tree, an_island_of_ones_own_is_made_from_the_installed_tree_alone) {
    const fs::path tool = prefix / ZAMBRELO_INSTALL_BINDIR / "zambrelo-content";
    const fs::path examples = prefix / "share/doc/zambrelo/examples";
    const scratch_dir work{"own-island"};
    // Put before each command, so that the relative names below (mine, game, start.script, out)
    // all fall in the scratch directory.
    const std::string in = "cd " + quoted(work.path) + " && ";
    std::string log;
    for (const char* island : {"roziz", "roziz-en"}) {
        SCOPED_TRACE(island);
        ASSERT_EQ(run(in + quoted(tool) + " check " + quoted(examples / island), &log), 0) << log;
        ASSERT_EQ(run(in + quoted(tool) + " build " + quoted(examples / island) + " " + island, &log), 0)
            << log;
        // Only the installed side differs: the French island's directory holds its data itself,
        // the English one's holds it in roziz/. What the tool builds has a roziz/ in both cases.
        const fs::path installed = std::string(island) == "roziz"
                                       ? installed_island(prefix)
                                       : installed_island(prefix, island) / "roziz";
        // diff -r exits with 0 only if both trees have the same names with the same contents, so a
        // file too many on either side fails as well.
        ASSERT_EQ(run("diff -r " + quoted(installed) + " " + quoted(work.path / island / "roziz"), &log), 0)
            << log;
    }

    // dump is given the directory that contains roziz/, not the island itself.
    ASSERT_EQ(
        run(in + quoted(tool) + " dump " + quoted(installed_island(prefix).parent_path()) + " mine", &log), 0)
        << log;
    const fs::path world = work.path / "mine/world.toml";
    std::string text = read_file(world);
    // The harbour's look, as long as it was so that its pieces keep their width.
    const std::string harbour = "\"Le port de Roziz. ", mine = "\"Mon port a moi.   ";
    // Must stop the test here: replace throws when it is given npos as its position.
    ASSERT_NE(text.find(harbour), std::string::npos) << "the harbour's look is not as it was";
    text.replace(text.find(harbour), harbour.size(), mine);
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the tool reads it.
    std::ofstream(world, std::ios::binary | std::ios::trunc) << text;
    ASSERT_EQ(run(in + quoted(tool) + " check mine", &log), 0) << log;
    ASSERT_EQ(run(in + quoted(tool) + " build mine game", &log), 0) << log;

    // The walkthrough up to the harbour's look, at 11:00.
    std::ifstream walkthrough(fs::path(ZAMBRELO_SOURCE_DIR) / "content/roziz/walkthrough.script");
    std::ofstream script(work.path / "start.script");
    // The snap line itself is left out; the one written below takes its place under the name that
    // the test reads back, out/start.txt.
    for (std::string line; std::getline(walkthrough, line) && line != "snap w01_start";)
        script << line << "\n";
    script << "snap start\nend\n";
    // This stream outlives the next command, so it is closed by hand: lines still in its buffer
    // would be missing from the script the program reads.
    script.close();
    ASSERT_EQ(run(in + quoted(installed_program(prefix)) +
                      " --headless --data game --script start.script --out out",
                  &log),
              0)
        << log;
    // Looked for without the quote and the padding, which belong to the replacement in world.toml.
    EXPECT_NE(read_file(work.path / "out/start.txt").find("Mon port a moi."), std::string::npos)
        << read_file(work.path / "out/start.txt");
}

// Width and height from a PNG's IHDR chunk.
bool png_size(const fs::path& path, unsigned& width, unsigned& height) {
    // An 8-byte signature comes first, then the chunk's length at 8, its type at 12, the width at
    // 16 and the height at 20: 24 bytes in all. The size is tested before anything else so that no
    // later access leaves the string. On false, width and height are left as they were.
    std::string bytes = read_file(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // Reads four bytes, the highest first: 00 00 01 00 is 256. The cast through uint8_t matters
    // where char is signed: the 80 of 00 00 00 80 would otherwise widen to ffffff80 instead of
    // giving 128.
    auto word = [&](size_t at) {
        return (unsigned(uint8_t(bytes[at])) << 24) | (unsigned(uint8_t(bytes[at + 1])) << 16) |
               (unsigned(uint8_t(bytes[at + 2])) << 8) | unsigned(uint8_t(bytes[at + 3]));
    };
    width = word(16);
    height = word(20);
    return true;
}

TEST_F(install_tree, each_icon_is_a_png_of_its_directorys_size) {
    int found = 0;
    for (const fs::directory_entry& dir : fs::directory_iterator(prefix / "share/icons/hicolor")) {
        SCOPED_TRACE(dir.path().string());
        unsigned size = 0, width = 0, height = 0;
        // "48x48" gives 48, and the return value counts that one number. A directory whose name
        // does not begin with a number fails here. Both sides of the icon are compared with it, so
        // the icon must be square.
        ASSERT_EQ(std::sscanf(dir.path().filename().c_str(), "%ux", &size), 1);
        ASSERT_TRUE(png_size(dir.path() / "apps/zambrelo.png", width, height));
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        ++found;
    }
    // A directory with no entries would otherwise pass without one check.
    EXPECT_GE(found, 1);
}

TEST_F(install_tree, desktop_entry_is_valid_and_names_the_installed_program_and_icon) {
    fs::path entry = prefix / "share/applications/zambrelo.desktop";
    std::string text = read_file(entry);
    // The newlines on both sides make this a whole line: the English action's "Exec=zambrelo
    // --language en" does not satisfy it.
    EXPECT_NE(text.find("\nExec=zambrelo\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=zambrelo\n"), std::string::npos) << text;
    // A menu that offers the game offers its English edition beside it.
    EXPECT_NE(text.find("\nActions=english;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[Desktop Action english]\nName=Play in English\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=zambrelo --language en\n"), std::string::npos) << text;
    // Placed after the text checks, so that these count even where the validator is not installed.
    if (!have_tool("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) missing";
    std::string log;
    EXPECT_EQ(run("desktop-file-validate " + quoted(entry), &log), 0) << log;
    // The validator can exit with 0 and still print something.
    EXPECT_EQ(log, "");  // hints and warnings too
}

TEST_F(install_tree, manual_page_renders_without_warnings) {
    if (!have_tool("man")) GTEST_SKIP() << "man (man-db) missing";
    std::string page;
    // The page is rendered twice because run() gathers stdout and stderr together: this run drops
    // stderr to keep the text, the second drops stdout to keep the warnings. The width and locale
    // are fixed so that the result does not depend on who runs the test.
    int status = run("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l " +
                         quoted(prefix / "share/man/man6/zambrelo.6.gz") + " 2>/dev/null",
                     &page);
    ASSERT_EQ(status, 0) << page;
    EXPECT_NE(page.find("ZAMBRELO(6)"), std::string::npos) << page;
    // A heading must fill its line from the left margin, so the same words within a paragraph do
    // not count.
    for (const char* section : {"NAME", "SYNOPSIS", "KEYS", "TRAVEL MODES", "THE CLOCK", "THE QUESTIONNAIRE",
                                "THE DEMONSTRATION", "OPTIONS", "FILES"})
        EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    std::string warnings;
    run("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l " + quoted(prefix / "share/man/man6/zambrelo.6.gz") +
            " >/dev/null",
        &warnings);
    EXPECT_EQ(warnings, "");
}

// An option as --help and the manual page show it: its name and value name.
using option_list = std::vector<std::pair<std::string, std::string>>;

option_list options_of_help() {
    option_list list;
    std::istringstream lines(options_help());
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 4, "  --") != 0) continue;
        std::istringstream words(line);
        std::string name, value;
        words >> name >> value;
        // One character that is not a capital rejects the whole word, so a help text beginning
        // "Play" is no value name either.
        if (value.empty() || value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
            value.clear();  // a lower-case word begins the help text
        list.push_back({name, value});
    }
    return list;
}

// The .TP entries of the page's OPTIONS section: ".B \-\-name" or ".BI \-\-name " VALUE"".
option_list options_of_manual_page(const std::string& page) {
    option_list list;
    std::istringstream lines(page);
    std::string line;
    // in_options is set anew at every .SH, so the section ends where the next begins. after_tp
    // holds only for the line right after a .TP, which keeps a .B inside an entry's text from
    // being taken for an option.
    bool in_options = false, after_tp = false;
    while (std::getline(lines, line)) {
        if (line.compare(0, 4, ".SH ") == 0) in_options = line == ".SH OPTIONS";
        if (!in_options) continue;
        if (line == ".TP") {
            after_tp = true;
            continue;
        }
        if (after_tp) {
            std::string name, value;
            if (line.compare(0, 3, ".B ") == 0) {
                name = line.substr(3);
            } else if (line.compare(0, 4, ".BI ") == 0) {
                // For .BI \-\-name " N" the space before the quote is at 12: the name is the 8
                // characters from 4, the value the 1 character from 15, without its leading space
                // and closing quote. With no quote, the count runs past the end and substr takes
                // the rest of the line as the name.
                std::string::size_type quote = line.find(" \"");
                name = line.substr(4, quote - 4);
                if (quote != std::string::npos) value = line.substr(quote + 3, line.size() - quote - 4);
            }
            // Each pass drops one backslash and keeps its hyphen, until none is left: \-\-name
            // becomes --name.
            for (std::string::size_type at; (at = name.find("\\-")) != std::string::npos;) name.erase(at, 1);
            // A line after .TP that is neither .B nor .BI adds an empty pair, which no option of
            // --help equals, so the comparison of the lists shows it.
            list.push_back({name, value});
        }
        after_tp = false;
    }
    return list;
}

// The page as the build makes it from dist/zambrelo.6, its version filled in.
std::string built_manual_page() { return read_file(fs::path(ZAMBRELO_BUILD_DIR) / "dist/zambrelo.6"); }

TEST(install_manual_page, lists_the_option_table_in_its_order) {
    std::string page = built_manual_page();
    option_list from_help = options_of_help(), from_page = options_of_manual_page(page);
    // Two empty lists would be equal, and the comparison would then prove nothing.
    ASSERT_FALSE(from_help.empty());
    EXPECT_EQ(from_page, from_help);
}

// Each number's bounds and default, as the option table gives them to
// --help, are those the page says in the option's entry.
TEST(install_manual_page, gives_each_number_the_bounds_and_default_of_the_option_table) {
    const std::string page = built_manual_page();
    std::istringstream lines(options_help());
    // Group 1 is the option's name, group 2 its range and default without the closing bracket:
    // from "1 to 9 (default 3)" it takes "1 to 9 (default 3", so the page may go on after the
    // number.
    std::regex count("^  (--[a-z-]+) N +.*, ([0-9]+ to [0-9]+ \\(default [0-9]+)\\)$");
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, count)) continue;
        ++found;
        std::string name = m[1];
        // The insertion moves the hyphen to at + 1, so the search resumes at at + 2; any earlier
        // and it would find the same hyphen without end. --a becomes \-\-a, as the page spells it.
        for (std::string::size_type at = 0; (at = name.find('-', at)) != std::string::npos; at += 2)
            name.insert(at, "\\");
        const std::string::size_type entry = page.find(".BI " + name + " \" N\"\n");
        ASSERT_NE(entry, std::string::npos) << name;
        // The entry ends at the next .TP, so that another option's numbers cannot stand in for
        // this one's. If no .TP follows, substr stops at the end of the page.
        const std::string text = page.substr(entry, page.find("\n.TP\n", entry) - entry);
        EXPECT_NE(text.find(m[2].str()), std::string::npos) << m[2] << " not in\n" << text;
    }
    // Without a minimum, a change in the wording of --help that the pattern no longer matches
    // would leave nothing checked.
    EXPECT_GE(found, 2) << options_help();
}

TEST(install_manual_page, names_the_version_and_every_settings_key) {
    std::string page = built_manual_page();
    EXPECT_NE(page.find(std::string("\"zambrelo ") + platform_version() + "\""), std::string::npos);
    EXPECT_EQ(page.find("@"), std::string::npos) << "a value the build did not fill in";
    std::string::size_type files = page.find("\n.SH FILES\n");
    ASSERT_NE(files, std::string::npos);
    // The search starts one past the newline before .SH FILES: from files itself it would find
    // this same heading and give an empty section.
    std::string section = page.substr(files, page.find("\n.SH ", files + 1) - files);
    for (const settings_key& key : settings_keys())
        EXPECT_NE(section.find(std::string("\n.B ") + key.key + "\n"), std::string::npos) << key.key;
}

}  // namespace

// The icons are the title's first letter scaled by a whole factor onto a black
// square (dist/make-icons.sh); a change of the title art must be followed by
// new icons.
TEST(install_icons, are_the_titles_letter_at_a_whole_scale) {
    const fs::path source = ZAMBRELO_SOURCE_DIR;
    const colour_image title = read_colour_png((source / "content/roziz/titre.png").string());
    // The letter's rectangle in the title's own pixels.
    const int letter_x = 18, letter_y = 1, letter_w = 15, letter_h = 16;
    // The title must be at least 33 by 17 pixels, or the index computed in the loop would leave
    // the rectangle's row or the image.
    ASSERT_GE(title.width, letter_x + letter_w);
    ASSERT_GE(title.height, letter_y + letter_h);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const colour_image icon =
            read_colour_png((source / ("dist/icons/zambrelo-" + std::to_string(size) + ".png")).string());
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // Small icons are filled: 16 gives 1 and 32 gives 2. The larger keep the letter's height
        // within seven eighths of the side, rounded down to a whole factor: 48 gives 42 / 16 = 2,
        // 64 gives 3, 128 gives 7 and 256 gives 14. At 16 the second formula would give 0.
        const int factor = size <= 32 ? size / 16 : size * 7 / 8 / 16;
        // For 48 the letter is 30 by 32, so left is 9 and top is 8. An odd remainder leaves the
        // extra pixel on the right or below.
        const int left = (size - letter_w * factor) / 2, top = (size - letter_h * factor) / 2;
        // Counted over the whole icon, so that a stale one gives a single failure for its size and
        // not one for each pixel.
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                int lx = x - left, ly = y - top;
                bool inside = lx >= 0 && ly >= 0 && lx < letter_w * factor && ly < letter_h * factor;
                // Dividing by factor maps each block of factor by factor pixels to one pixel of
                // the title. inside must be tested first: division rounds towards 0, so an lx of
                // -1 would otherwise count as the letter's first column.
                uint8_t expected =
                    inside ? title.pixels[(letter_y + ly / factor) * title.width + letter_x + lx / factor]
                           : 0;
                wrong += icon.pixels[y * size + x] != expected;
            }
        EXPECT_EQ(wrong, 0) << "pixels differ from the title's letter; run dist/make-icons.sh";
    }
}
