// SPDX-License-Identifier: GPL-2.0-or-later
// zambrelo-content against the host's files: hostile inputs give one error
// line naming the file, outputs that cannot be written fail without
// harming what was there, and builds and dumps replace exactly their own files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>

#include "island_sources.h"

namespace fs = std::filesystem;

namespace {

// Outcome of one child process. A status of -1 means it did not exit normally, for instance
// because a signal killed it, so a crash can never pass for an expected exit status of 1.
struct run_result {
    int status;
    std::string output;
};

// The command is a shell string and paths go in unquoted, so the scratch path must hold no spaces
// or shell characters. The shell creates run.log in the scratch directory before the command
// starts, so that directory is not empty while a tool runs; the log is read and then removed
// before returning.
run_result run(const std::string& command, const island_sources& scratch) {
    std::string log = scratch.path("run.log");
    // The order of the redirections matters: standard output goes to the log first, then standard
    // error joins it. Line counts and exact comparisons therefore cover both streams.
    int raw = std::system((command + " >" + log + " 2>&1").c_str());
    run_result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.read("run.log")};
    fs::remove(log);
    return r;
}

run_result run_tool(const std::string& arguments, const island_sources& scratch) {
    return run(ZAMBRELO_BUILD_DIR "/zambrelo-content " + arguments, scratch);
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int lines_in(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// The CRC-32 that PNG chunks carry, worked bit by bit from the low end. The loop variable is
// unsigned char because a plain char such as 0x89 could be sign-extended and disturb the upper
// bits of crc.
uint32_t crc32_of(const std::string& chunk) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : chunk) {
        crc ^= c;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// PNG stores its integers with the most significant byte first: 30000 is 0x7530 and becomes 00 00
// 75 30.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The length counts the data alone, while the checksum covers type and data together. IEND with
// empty data thus has length 0 but still a checksum over its four letters.
std::string png_chunk(const std::string& type, const std::string& data) {
    return be32(uint32_t(data.size())) + type + data + be32(crc32_of(type + data));
}

// A PNG whose header claims `side` x `side` 1-bit grey pixels and whose
// image data is one empty deflate block: tiny on disk, huge when decoded.
std::string png_claiming(uint32_t side) {
    // The explicit length 5 is needed because the literal holds zero bytes, at which a plain C
    // string would stop. With the two four-byte sides this makes the 13 bytes an IHDR must have.
    std::string ihdr = be32(side) + be32(side) + std::string("\x01\x00\x00\x00\x00", 5);
    std::string idat("\x78\x01\x03\x00\x00\x00\x00\x01", 8);
    return std::string("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IDAT", idat) +
           png_chunk("IEND", "");
}

// The old entry is removed first so that open creates a new file and does not follow a link left
// at that path. ftruncate sets the size without writing data, so a 2 GB file takes almost no room
// where sparse files are supported. A failed ASSERT leaves only this helper; the calling test
// carries on.
void sparse_file(const std::string& path, off_t size) {
    fs::remove(path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, size), 0) << path;
    ::close(fd);
}

// Clears the name, directory or file alike, before calling make, since creating a directory, a
// symlink or a FIFO fails where something already exists.
void replace_with(const island_sources& s, const std::string& name,
                  const std::function<void(const std::string&)>& make) {
    fs::remove_all(s.dir / name);
    make(s.path(name));
}

// The sample island built into scratch/data/roziz.
fs::path built_sample(const island_sources& s) {
    // The parent directory is returned, not roziz itself, because that is what the dump command
    // takes as its argument.
    fs::path data = s.dir / "data";
    write_data_directory(sample_data_directory(), (data / "roziz").string());
    return data;
}

// One row of the table below. make receives the full path after the original has been removed, and
// message is looked for as a substring, so the tool may print a longer path in front of it.
struct hostile_case {
    const char* name;
    const char* command;  // "check" the sources, or "dump" the built sample data directory
    const char* file;     // relative to the sources, or to data/roziz for a dump
    std::function<void(const std::string&)> make;
    const char* message;
};

// The symlink loop points at its own file name, which resolves within its own directory and so
// leads back to itself. Reading /dev/zero would never end and opening a FIFO for reading can block
// until a writer comes, so those rows also show that the tool checks the kind of file first.
// off_t(1) << 31 is 2147483648, the size quoted in the messages; shifting a plain int would not
// hold it.
const hostile_case hostile_cases[] = {
    {"world_file_is_a_directory", "check", "world.toml",
     [](const std::string& p) { fs::create_directory(p); }, "world.toml: is a directory, not a regular file"},
    {"portrait_is_a_directory", "check", "portraits/00.png",
     [](const std::string& p) { fs::create_directory(p); },
     "portraits/00.png: is a directory, not a regular file"},
    {"testimony_is_a_symlink_loop", "check", "testimonies/00.txt",
     [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); },
     "testimonies/00.txt: cannot open: Too many levels of symbolic links"},
    {"score_is_dev_zero", "check", "score.txt",
     [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
     "score.txt: is a device, not a regular file"},
    {"testimony_is_a_fifo", "check", "testimonies/00.txt",
     [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
     "testimonies/00.txt: is a FIFO, not a regular file"},
    {"portrait_of_2_gb", "check", "portraits/01.png",
     [](const std::string& p) { sparse_file(p, off_t(1) << 31); },
     "portraits/01.png: 2147483648 bytes, more than the 16777216 this file may hold"},
    {"title_of_30000_pixels_square", "check", "titre.png",
     [](const std::string& p) {
         // The string is named inside a lambda because begin and end must come from the same
         // object; two calls to png_claiming would give iterators into different strings.
         write_file_bytes(p, [] {
             std::string s = png_claiming(30000);
             return bytes(s.begin(), s.end());
         }());
     },
     "titre.png: 30000 x 30000 pixels; no picture of the game is larger than 1024 x 1024"},
    {"data_file_of_2_gb", "dump", "data.bin", [](const std::string& p) { sparse_file(p, off_t(1) << 31); },
     "data.bin: 2147483648 bytes, more than the 19999 this file may hold"},
    {"data_file_is_a_directory", "dump", "data.bin", [](const std::string& p) { fs::create_directory(p); },
     "data.bin: is a directory, not a regular file"},
    {"testimony_file_is_a_fifo", "dump", "tem000.txt",
     [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "tem000.txt: is a FIFO, not a regular file"},
    {"map_file_is_dev_zero", "dump", "carte.pix",
     [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
     "carte.pix: is a device, not a regular file"},
};

struct content_tool_hostile_inputs : testing::TestWithParam<hostile_case> {};

}  // namespace

TEST_P(content_tool_hostile_inputs, give_one_line_naming_the_file_and_status_1) {
    const hostile_case& c = GetParam();
    island_sources src;
    run_result r;
    if (std::string(c.command) == "check") {
        replace_with(src, c.file, c.make);
        r = run_tool("check " + src.dir.string(), src);
    } else {
        fs::path data = built_sample(src);
        // The sample must be built before one of its files is spoiled. The replacement is done by
        // hand here because c.file is relative to data/roziz, not to the sources as replace_with
        // expects.
        fs::remove_all(data / "roziz" / c.file);
        c.make((data / "roziz" / c.file).string());
        r = run_tool("dump " + data.string() + " " + src.path("dumped"), src);
        // A dump that fails on one input must not have written the world file from the others.
        EXPECT_FALSE(fs::exists(src.dir / "dumped" / "world.toml"));
    }
    EXPECT_EQ(r.status, 1) << r.output;
    // Exactly one line: a second message, a warning or a stack of follow-up errors fails the case.
    EXPECT_EQ(lines_in(r.output), 1) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
}

// Rows are named after their name field, which must be unique and made only of letters, digits and
// underscores for the test framework to accept it.
INSTANTIATE_TEST_SUITE_P(content_tool, content_tool_hostile_inputs, testing::ValuesIn(hostile_cases),
                         [](const testing::TestParamInfo<hostile_case>& info) {
                             return std::string(info.param.name);
                         });

TEST(content_tool, an_output_that_cannot_be_written_fails_naming_it) {
    island_sources src;
    // /dev/full can be opened, but each write to it fails with "No space left on device", so the
    // failure comes at the write and not at the open.
    run_result r = run_tool("build " + src.dir.string() + " " + src.path("out") + " --puzzle /dev/full", src);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "/dev/full: cannot write: No space left on device\n");
    // Nothing is replaced unless every file is written: no island either.
    EXPECT_FALSE(fs::exists(src.path("out") + "/roziz"));

    // A regular file stands where the output directory should be, so roziz cannot be created under
    // it. The puzzle path is writable, and its old text must survive because the island fails.
    src.write("blocker", "a file where the output directory should be\n");
    src.write("puzzle.cpp", "// the puzzle of an earlier build\n");
    r = run_tool(
        "build " + src.dir.string() + " " + src.path("blocker") + " --puzzle " + src.path("puzzle.cpp"), src);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("blocker/roziz: cannot create"), std::string::npos) << r.output;
    EXPECT_EQ(src.read("puzzle.cpp"), "// the puzzle of an earlier build\n");

    // The build of the game's island fails the same way, rather than falling
    // back to the placeholder island where that is allowed.
    r = run(std::string("cmake -DTOOL=" ZAMBRELO_BUILD_DIR "/zambrelo-content -DISLAND=") + src.dir.string() +
                " -DPLACEHOLDER=" ZAMBRELO_SOURCE_DIR "/content/placeholder -DOUT=" + src.path("blocker") +
                " -DPUZZLE=" + src.path("puzzle.cpp") + " -DSTAMP=" + src.path("stamp") +
                " -DALLOW=ON -P " ZAMBRELO_SOURCE_DIR "/tools/content/build_island.cmake",
            src);
    // ALLOW=ON does not help here: the placeholder stands in for a broken island, not for an
    // output that cannot be written.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("Writing the island"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(src.path("stamp")));
}

// A broken island fails the build unless the placeholder is allowed, and
// then the placeholder is built, marked and named in the stamp.
TEST(content_tool, a_broken_island_fails_the_build_unless_the_placeholder_is_allowed) {
    for (const bool allow : {false, true}) {
        // Fresh sources for each pass, so a stamp or an output of one pass cannot satisfy or spoil
        // the checks of the other.
        island_sources src;
        src.write("world.toml", "this is = = not a world file\n");
        // The -D settings stand before -P because cmake defines them for the script only in that
        // order.
        const run_result r =
            run(std::string("cmake -DTOOL=" ZAMBRELO_BUILD_DIR "/zambrelo-content -DISLAND=") +
                    src.dir.string() + " -DPLACEHOLDER=" ZAMBRELO_SOURCE_DIR "/content/placeholder" +
                    " -DOUT=" + src.path("out") + " -DPUZZLE=" + src.path("puzzle.cpp") +
                    " -DSTAMP=" + src.path("stamp") + " -DALLOW=" + (allow ? "ON" : "OFF") +
                    " -P " ZAMBRELO_SOURCE_DIR "/tools/content/build_island.cmake",
                src);
        SCOPED_TRACE(allow ? "placeholder allowed" : "by default");
        // Checked in both passes: falling back to the placeholder must not hide what is wrong with
        // the island.
        EXPECT_NE(r.output.find("world.toml"), std::string::npos) << "the problem is not shown: " << r.output;
        if (!allow) {
            EXPECT_NE(r.status, 0);
            EXPECT_NE(r.output.find("ZAMBRELO_ALLOW_PLACEHOLDER"), std::string::npos) << r.output;
            EXPECT_FALSE(fs::exists(src.path("stamp")));
            EXPECT_FALSE(fs::exists(src.path("out/roziz/data.bin")));
        } else {
            EXPECT_EQ(r.status, 0) << r.output;
            EXPECT_EQ(src.read("stamp"), ZAMBRELO_SOURCE_DIR "/content/placeholder\n");
            EXPECT_TRUE(fs::exists(src.path("out/roziz/PLACEHOLDER")));
            EXPECT_TRUE(fs::exists(src.path("out/roziz/data.bin")));
        }
    }
}

TEST(content_tool, a_build_onto_a_full_disk_leaves_the_previous_island_whole) {
    island_sources src;
    fs::path disk = src.dir / "disk";
    fs::create_directory(disk);
    // Mounting usually needs privileges, so the test is skipped where it fails.
    if (std::system(("mount -t tmpfs -o size=300k tmpfs " + disk.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // Unmounts on every way out of the test, including an ASSERT that returns early. It is
    // declared after src and therefore runs before src is destroyed.
    struct unmount {
        std::string at;
        ~unmount() { std::system(("umount " + at).c_str()); }
    } unmount_at_end{disk.string()};

    ASSERT_EQ(run_tool("build " + src.dir.string() + " " + disk.string(), src).status, 0);
    std::map<std::string, bytes> before = directory_files(disk / "roziz");
    // Fill the disk but for a few pages, less than the new island needs.
    struct statvfs fs_info;
    ASSERT_EQ(::statvfs(disk.c_str(), &fs_info), 0);
    // Leaves four blocks free, 16384 bytes if a block is 4096. This relies on the first build
    // leaving more than four blocks of the 300k, as the block count is unsigned.
    write_file_bytes((disk / "filler").string(), bytes(size_t(fs_info.f_bavail - 4) * fs_info.f_bsize, 'x'));
    // Changes the island, so that a partly replaced directory would differ from the copy in
    // before.
    src.write("testimonies/07.txt", std::string(5000, 'a') + "\n");
    run_result r = run_tool("build " + src.dir.string() + " " + disk.string(), src);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(": cannot write: No space left on device"), std::string::npos) << r.output;
    EXPECT_EQ(directory_files(disk / "roziz"), before);  // no temporary file left either
}

TEST(content_tool, a_build_leaves_exactly_its_own_data_files) {
    island_sources src;
    fs::path out = src.dir / "out";
    // Testimony 05 becomes tem005.txt in the output; removing its source later makes that file
    // stale for the second build.
    src.write("testimonies/05.txt", "Cinq.\n");
    ASSERT_EQ(run_tool("build " + src.dir.string() + " " + out.string(), src).status, 0);
    ASSERT_TRUE(fs::exists(out / "roziz" / "tem005.txt"));
    write_file_bytes((out / "roziz" / "TEM006.TXT").string(),
                     bytes{0, 0, 0, 0, 0, 'x', 0});  // the game reads this too
    write_file_bytes((out / "roziz" / "notes.txt").string(), bytes{'m', 'i', 'n', 'e'});
    write_file_bytes((out / "roziz" / "dessind7.bak").string(), bytes{1});

    fs::remove(src.dir / "testimonies" / "05.txt");
    ASSERT_EQ(run_tool("build " + src.dir.string() + " " + out.string(), src).status, 0);
    std::map<std::string, bytes> now = directory_files(out / "roziz");
    // The stale tem005.txt goes, and so does TEM006.TXT, though no build wrote it and its case
    // differs. Names that are not the island's own stay.
    EXPECT_FALSE(now.count("tem005.txt"));
    EXPECT_FALSE(now.count("TEM006.TXT"));
    EXPECT_TRUE(now.count("notes.txt"));
    EXPECT_TRUE(now.count("dessind7.bak"));
    EXPECT_TRUE(now.count("tem000.txt"));
}

TEST(content_tool, dump_refuses_a_used_directory_unless_forced) {
    island_sources src;
    fs::path data = built_sample(src);
    // The added note makes the file differ from what a dump writes, so the comparisons below can
    // tell kept from replaced.
    std::string hand_written = src.read("world.toml") + "# my own notes\n";
    src.write("world.toml", hand_written);
    src.write("testimonies/42.txt", "Une vieille déposition.\n");
    src.write("notes.md", "mine\n");

    run_result r = run_tool("dump " + data.string() + " " + src.dir.string(), src);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, src.dir.string() +
                            ": not empty; dump writes into a new or empty directory "
                            "(--force replaces the sources there)\n");
    EXPECT_EQ(src.read("world.toml"), hand_written);

    r = run_tool("dump " + data.string() + " " + src.dir.string() + " --force", src);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(src.read("world.toml"), hand_written);
    EXPECT_FALSE(fs::exists(src.dir / "testimonies" / "42.txt"));  // not in the dumped island
    EXPECT_TRUE(fs::exists(src.dir / "notes.md"));                 // not a source the dump writes

    // An existing but empty directory is accepted without --force. It is a subdirectory, so the
    // run.log in the scratch directory does not make it count as used.
    fs::create_directory(src.dir / "empty");
    EXPECT_EQ(run_tool("dump " + data.string() + " " + src.path("empty"), src).status, 0);
}
