// SPDX-License-Identifier: GPL-2.0-or-later
// zambrelo-content: builds, dumps and checks an island's data directory.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "content/file_io.h"
#include "content/island.h"
#include "content/lint.h"

namespace {

// Runs one of three jobs on an island, chosen by the first word of the command line: build, check
// or dump. main holds the dispatch inside one try, so whatever the loading, staging and writing
// calls throw ends as one message on the error stream and exit status 1. build loads the sources,
// stages the optional puzzle file, writes the data directory and then puts the puzzle in place.
// check loads the same way but writes no output file, and its status depends on the linter's list
// alone.
const char* const help_text =
    "usage: zambrelo-content build SRC OUT [--puzzle FILE.cpp [NAME]]\n"
    "       zambrelo-content dump DIR OUT [--force]\n"
    "       zambrelo-content check SRC\n"
    "\n"
    "build   compiles the island sources in SRC into the data directory OUT/roziz/;\n"
    "        with --puzzle, also writes the game's puzzle constants as C++, the\n"
    "        constant NAME (default french_puzzle; english_puzzle for the English\n"
    "        island). Nothing is replaced unless every file is written; then\n"
    "        OUT/roziz holds exactly this island (data files of an earlier build\n"
    "        that it lacks are removed, other files are left alone).\n"
    "dump    turns the data directory DIR (or DIR/roziz) back into sources in OUT,\n"
    "        which must be new or empty unless --force.\n"
    "check   builds SRC in memory and checks it against the game's rules; each\n"
    "        broken rule is one line; exit status 1 if any. What the game accepts\n"
    "        but shows otherwise (title colours 2 and 3, pictures past their place,\n"
    "        sightings above the screen) is a line \"warning: ...\"\n"
    "        that does not fail the check.\n"
    "\n"
    "Sources (content/README.md has the full description):\n"
    "  world.toml          [map] grid: 20 lines of 18 portrait numbers, top first;\n"
    "                      [[figure]] number, name; [[portrait]] number, caption (17)\n"
    "                      or caption_codes, size = [w, h] when it has no pixel;\n"
    "                      [texts] name = \"text\"; [[sighting]] kind (question, search,\n"
    "                      look, encounter), place = [x, row], tolerance, time =\n"
    "                      [\"12:00\", \"12:32\"] on 8-minute slots, figure, testimony |\n"
    "                      text | encounter; [puzzle], [questionnaire] answers (22),\n"
    "                      [credits] lines, notice, hidden, hidden_keys. With\n"
    "                      base = \"DIR\": a translation of the island in DIR, its\n"
    "                      texts, names, captions, tables and testimonies only.\n"
    "  carte.png           the map, 144 x 155; titre.png the title, up to 172 x 18;\n"
    "                      colours 0 (0,0,0) road, 1 (0,170,0), 2 (170,0,0) land,\n"
    "                      3 (170,85,0) water.\n"
    "  portraits/NN.png    1-bit, black set: width a multiple of 4 up to 140, even\n"
    "                      height up to 110; figures/NN.png 32 x 40, 00 to 35.\n"
    "  testimonies/NN.txt  UTF-8; line breaks become '#'. Texts take printable\n"
    "                      ASCII and à é ù è ê (stored as @ { | } ~), nothing else.\n"
    "  score.txt           T n (tempo 0-31), O n (octave 0-4), L n (length 0-127),\n"
    "                      notes C C# D ... B, C+ C#+ D+ (next octave), R rest,\n"
    "                      W wait, NOTE:n (length then note), $XX raw event; ';'\n"
    "                      comments. The end code is added.\n";

// Exit status 2 tells a wrong command line from a job that ran and failed, which gives 1.
int usage() {
    std::fputs(help_text, stderr);
    return 2;
}

// The text goes through "%s", not as the format itself, so a percent sign in a file name or
// message is printed as it stands.
void print_lines(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

int build(int argc, char** argv) {
    // argc counts the program name: "build SRC OUT" is 4, "--puzzle FILE" makes it 6 and NAME
    // makes it 7. A bare "--puzzle" gives 5 and is refused. argv[4] is read only once argc is
    // known to be 6 or 7.
    if (argc != 4 && !((argc == 6 || argc == 7) && std::strcmp(argv[4], "--puzzle") == 0)) return usage();
    island isl = load_island(argv[2]);
    std::string puzzle_text;
    if (argc >= 6) {
        // Tested before anything is staged or written, so an island without these tables leaves
        // the output untouched.
        if (!isl.has_puzzle)
            throw content_error(isl.world_file +
                                ": --puzzle needs the [puzzle], [questionnaire] and [credits] tables");
        // The name handed over is the last part of the SRC path: "content/roziz" gives "roziz".
        puzzle_text = puzzle_source_text(isl.puzzle, std::filesystem::path(argv[2]).filename().string(),
                                         argc == 7 ? argv[6] : "french_puzzle");
    }
    // The puzzle is written first and put in place last: where either
    // cannot be written, neither replaces what was there.
    staged_file puzzle;
    // Without --puzzle the staged file stays as default-constructed, yet drop_staged and
    // put_in_place are still called on it, so both have to accept one that holds nothing.
    if (argc >= 6) puzzle = stage_file_bytes(argv[5], bytes(puzzle_text.begin(), puzzle_text.end()));
    try {
        write_data_directory(isl.files, (std::filesystem::path(argv[3]) / "roziz").string());
    } catch (...) {
        // Catches every exception type because the staged file must go whatever the failure was.
        // The rethrow leaves the message and exit status to main.
        drop_staged(puzzle);
        throw;
    }
    // Reached only after the data directory was written without an exception. Moving this call up
    // would let a new puzzle file stand beside an old island.
    put_in_place(puzzle);
    return 0;
}

int check(int argc, char** argv) {
    if (argc != 3) return usage();
    // A source that cannot be loaded throws here, so neither warnings nor broken rules are listed,
    // and main returns 1 with the load error alone.
    island isl = load_island(argv[2]);
    // Warnings are printed first and do not count towards the exit status. An island with three
    // warnings and no broken rule still returns 0.
    for (const std::string& w : island_warnings(isl)) print_lines("warning: " + w);
    std::vector<std::string> problems = lint_island(isl);
    for (const std::string& p : problems) print_lines(p);
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help that was asked for goes to standard output with status 0, while usage() sends the same
    // text to the error stream with status 2.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(help_text, stdout);
        return 0;
    }
    if (argc < 2) return usage();
    try {
        if (std::strcmp(argv[1], "build") == 0) return build(argc, argv);
        if (std::strcmp(argv[1], "check") == 0) return check(argc, argv);
        if (std::strcmp(argv[1], "dump") == 0) {
            // True only for exactly "dump DIR OUT --force", where argc is 5. Any other fifth word
            // leaves it false, and the next test then refuses the line because argc is not 4.
            bool force = argc == 5 && std::strcmp(argv[4], "--force") == 0;
            if (argc != 4 && !force) return usage();
            dump_island(read_data_directory(argv[2]), argv[3], force);
            return 0;
        }
    } catch (const content_error& e) {
        // Handlers are tried in order, so this one stands before the general one: its messages
        // already name their file and are printed without the program's prefix.
        print_lines(e.what());
        return 1;
    } catch (const std::exception& e) {
        // Not expected (each file's errors are content errors naming it), but never an abort.
        print_lines(std::string("zambrelo-content: ") + e.what());
        return 1;
    }
    // Only an unknown command word gets here, since each known one returns or throws inside the
    // try.
    return usage();
}
