// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the DOS file services over the machine model.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdint>
#include <string>

#include "platform/services/dos.h"
#include "platform/services/power_on.h"
#include "support/scratch_dir.h"
#include "support/test_backend.h"

namespace {

// A start directory with data.bin in roziz/, and a file of its own.
class platform_dos_files : public ::testing::Test {
protected:
    // Declared before root, which is initialised from its path; members are built in the order of
    // declaration.
    scratch_dir scratch{"files"};
    std::string root = scratch.path.string();
    // The tree is written before the backend is given its root. Upper and lower case are mixed on
    // disk so that the tests can ask for each name in the other case.
    void SetUp() override {
        mkdir((root + "/roziz").c_str(), 0777);
        write_file(root + "/roziz/data.bin", "island");
        write_file(root + "/top.txt", "top");
        write_file(root + "/roziz/CARTE.PIX", "map");
        test_backend::reset(root);
    }
    // The power-on comes first, while the test's backend is still installed; after the second line
    // there is none.
    void TearDown() override {
        services::power_on();  // closes what a test left open
        machine::set_backend(nullptr);
    }
    // Any failed open gives "<missing>", whatever the error, so tests that care about the reason
    // call open_read_only themselves. One read of at most 64 bytes is enough for the short files
    // made here.
    static std::string read_all(const char* name) {
        int h = dos::open_read_only(name);
        if (h < 0) return "<missing>";
        uint8_t buffer[64];
        int n = dos::read(h, buffer, sizeof buffer);
        dos::close(h);
        return std::string(reinterpret_cast<char*>(buffer), n);
    }
};

// There is one current directory, not a search path: once inside roziz, top.txt is no longer
// found. The trace holds the opens and the directory change in call order, and nothing for the
// reads and closes.
TEST_F(platform_dos_files, files_are_found_from_the_start_directory_and_then_its_subdirectory) {
    EXPECT_EQ(read_all("top.txt"), "top");
    EXPECT_EQ(read_all("data.bin"), "<missing>");
    EXPECT_TRUE(dos::change_directory("roziz"));
    EXPECT_EQ(read_all("data.bin"), "island");
    EXPECT_EQ(read_all("top.txt"), "<missing>");
    EXPECT_EQ(test_backend::trace_events(),
              (std::vector<std::string>{"open top.txt ok", "open data.bin missing", "chdir roziz ok",
                                        "open data.bin ok", "open top.txt missing"}));
}

TEST_F(platform_dos_files, a_check_gives_what_open_gives_keeps_nothing_open_and_costs_no_time) {
    mkdir((root + "/roziz/sub").c_str(), 0777);
    for (const char* name : {"roziz\\data.bin", "ROZIZ\\Data.Bin", "top.txt", "none.txt", "nodir\\data.bin",
                             "roziz\\sub", "..\\top.txt"}) {
        // The clock is compared around the check alone; the open that follows is outside the
        // measurement.
        const int64_t before = machine::now_ns();
        const int checked = dos::check_file(name);
        EXPECT_EQ(machine::now_ns(), before) << name;
        const int opened = dos::open_read_only(name);
        // An open gives a handle or a negative error, a check gives 0 or the same negative error,
        // so a handle is turned into 0 before comparing.
        EXPECT_EQ(checked, opened < 0 ? opened : 0) << name;
        if (opened >= 0) dos::close(opened);
    }
    // Every check lets its file go: as many files open after them as before.
    auto files_that_open = [] {
        // Opens until it is refused, then closes all it opened, so it can be called again and give
        // the same count unless something else holds a handle.
        std::vector<int> handles;
        for (int h; (h = dos::open_read_only("top.txt")) >= 0;) handles.push_back(h);
        for (int h : handles) dos::close(h);
        return handles.size();
    };
    const size_t at_first = files_that_open();
    // Thirty checks are twice the fifteen files that may be open at once, so even one handle kept
    // per check would use up the table.
    for (int i = 0; i < 30; ++i) dos::check_file("top.txt");
    EXPECT_EQ(files_that_open(), at_first);
}

// Covers both directions: a lower-case directory asked for in capitals, and a file in capitals
// asked for in lower case.
TEST_F(platform_dos_files, names_ignore_case_as_on_dos) {
    EXPECT_TRUE(dos::change_directory("ROZIZ"));
    EXPECT_EQ(read_all("carte.pix"), "map");
    EXPECT_EQ(read_all("Data.Bin"), "island");
}

TEST_F(platform_dos_files, names_with_drives_parents_or_host_paths_are_rejected) {
    EXPECT_TRUE(dos::change_directory("roziz"));
    // From inside roziz, ../top.txt leads to a real file, and so would C:data.bin with its drive
    // dropped. Their "not found" therefore comes from the rule on names, not from a missing file.
    // A null name gets the same answer.
    const char* bad[] = {"../top.txt", "..", ".", "", "/etc/passwd", "C:data.bin", "..\\top.txt", nullptr};
    for (const char* name : bad) EXPECT_EQ(dos::open_read_only(name), -dos::file_not_found) << name;
    EXPECT_FALSE(dos::change_directory(".."));
    EXPECT_FALSE(dos::change_directory("../roziz"));
    EXPECT_FALSE(dos::change_directory("data.bin"));  // a file, not a directory
    EXPECT_FALSE(dos::change_directory("nowhere"));
    EXPECT_TRUE(test_backend::traced("chdir .. failed"));
    EXPECT_EQ(read_all("data.bin"), "island");  // still in roziz
}

TEST_F(platform_dos_files, open_gives_the_dos_error_of_each_failure) {
    // Three things that exist under ordinary names but are not regular files. A plain blocking
    // open of the FIFO would hang the test, since nothing ever writes to it; the last is a link,
    // so the type that counts is that of its target.
    mkdir((root + "/roziz/tem000.txt").c_str(), 0777);
    mkfifo((root + "/roziz/tem001.txt").c_str(), 0644);
    symlink("/dev/zero", (root + "/roziz/tem002.txt").c_str());
    // A result of 0 stands for any valid handle; other values are the exact negative error
    // expected.
    struct open_case {
        const char* name;
        int result;
    };
    // A missing last part is "file not found", while a missing directory or a file on the way is
    // "path not found". A parent step is refused as "file not found" even in the middle of a path.
    const open_case cases[] = {
        {"roziz\\data.bin", 0},  // a relative path opens without entering roziz
        {"ROZIZ\\DATA.BIN", 0},
        {"roziz\\absent", -dos::file_not_found},
        {"nowhere\\data.bin", -dos::path_not_found},
        {"top.txt\\data.bin", -dos::path_not_found},  // a file on the way
        {"roziz\\", -dos::file_not_found},
        {"roziz\\..\\top.txt", -dos::file_not_found},
        {"roziz\\tem000.txt", -dos::access_denied},  // a directory
        {"roziz\\tem001.txt", -dos::access_denied},  // a FIFO: refused, never waited on
        {"roziz\\tem002.txt", -dos::access_denied},  // a device
    };
    for (const open_case& c : cases) {
        int handle = dos::open_read_only(c.name);
        if (c.result == 0) {
            // Handles 0 to 4 are the standard devices on DOS, so files start at 5.
            EXPECT_GE(handle, 5) << c.name;
            dos::close(handle);
        } else {
            EXPECT_EQ(handle, c.result) << c.name;
        }
    }
    EXPECT_EQ(read_all("top.txt"), "top");  // still in the start directory
}

TEST_F(platform_dos_files, reading_goes_on_from_where_it_stopped_and_ends_with_zero) {
    int h = dos::open_read_only("top.txt");
    ASSERT_GE(h, 0);
    uint8_t buffer[4] = {};
    // The file is three bytes long: asking for two at a time gives 2, then 1, then 0. The second
    // read goes to buffer + 2, and the final one must leave the buffer alone for the comparison
    // with "top" to hold.
    EXPECT_EQ(dos::read(h, buffer, 2), 2);
    EXPECT_EQ(dos::read(h, buffer + 2, 2), 1);
    EXPECT_EQ(dos::read(h, buffer, 2), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "top");
    dos::close(h);
    // A closed or unknown handle reads as 0, the same as the end of a file, so a caller cannot
    // tell the two apart from this result.
    EXPECT_EQ(dos::read(h, buffer, 2), 0);  // closed
    EXPECT_EQ(dos::read(12345, buffer, 2), 0);
    EXPECT_EQ(dos::read(-1, buffer, 2), 0);
}

TEST_F(platform_dos_files, fifteen_files_at_once_and_a_handle_comes_back_when_closed) {
    // A DOS program has 20 handles by default, and the five standard devices leave 15.
    int handles[15];
    for (int& h : handles) {
        h = dos::open_read_only("top.txt");
        ASSERT_GE(h, 0);
    }
    EXPECT_EQ(dos::open_read_only("top.txt"), -dos::too_many_open_files);
    dos::close(handles[3]);
    // With the table otherwise full, the freed number is the one that can be given out again.
    EXPECT_EQ(dos::open_read_only("top.txt"), handles[3]);
}

TEST_F(platform_dos_files, reset_returns_to_the_start_directory) {
    EXPECT_TRUE(dos::change_directory("roziz"));
    services::power_on();
    EXPECT_EQ(read_all("top.txt"), "top");
}

}  // namespace
