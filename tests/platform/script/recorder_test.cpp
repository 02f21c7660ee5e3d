// SPDX-License-Identifier: GPL-2.0-or-later
// --record: the written script reads back as the same keys at the same reference times.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/script/recorder.h"
#include "platform/script/script.h"
#include "support/scratch_dir.h"
#include "support/test_backend.h"

namespace {

// A scratch directory holding the recording, so that no stray file goes unseen.
class window_recorder : public ::testing::Test {
protected:
    scratch_dir scratch{"recorder"};
    std::string dir = scratch.path.string(), path = dir + "/session.txt";
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(window_recorder, the_script_replays_every_key_at_its_time) {
    // Times to the nanosecond, keys of every kind the script names, two at
    // one time, one key long after the start.
    const test_backend::timed_key keys[] = {
        {1486832001, {false, ' '}}, {1486832001, {false, 'a'}}, {4004582125, {true, 72}},
        {4004582126, {true, 76}},   {5123456789, {false, 130}}, {5200000000, {false, '#'}},
        {5300000000, {false, 13}},  {5400000000, {false, 27}},  {5500000000, {true, 68}},
        {5600000000, {true, 82}},   {5700000000, {true, 83}},   {3600123456789, {false, '8'}},
    };
    key_recorder r;
    std::string error;
    ASSERT_TRUE(recorder_open(r, path, error)) << error;
    recorder_start(r);
    for (const test_backend::timed_key& k : keys) recorder_key(r, k.t_ns, k.key);
    recorder_snap(r, 3600200000000, "last");
    ASSERT_TRUE(recorder_close(r, 3600300000001, error)) << error;

    std::vector<script_command> commands;
    ASSERT_TRUE(load_script(path, commands, error)) << error;
    int64_t t = 0;
    size_t next = 0;
    bool ended = false;
    for (const script_command& c : commands) {
        ASSERT_FALSE(ended) << "a command after end";
        switch (c.kind) {
        case script_command::wait:
            t += c.wait_ns;
            break;
        case script_command::key:
            for (const dos_key& k : c.keys) {
                ASSERT_LT(next, std::size(keys));
                EXPECT_EQ(t, keys[next].t_ns) << "key " << next;
                EXPECT_EQ(k.extended, keys[next].key.extended) << "key " << next;
                EXPECT_EQ(k.code, keys[next].key.code) << "key " << next;
                ++next;
            }
            break;
        case script_command::snap:
            EXPECT_EQ(c.name, "last");
            EXPECT_EQ(t, 3600200000000);
            break;
        case script_command::end:
            EXPECT_EQ(t, 3600300000001);
            ended = true;
            break;
        default:
            ADD_FAILURE() << "unexpected command on line " << c.line;
        }
    }
    EXPECT_EQ(next, std::size(keys));
    EXPECT_TRUE(ended);
}

// An English session replays only as English: its heading says how.
TEST_F(window_recorder, the_heading_names_the_options_a_replay_needs) {
    key_recorder r;
    std::string error;
    ASSERT_TRUE(recorder_open(r, path, error, " --language en")) << error;
    recorder_start(r);
    ASSERT_TRUE(recorder_close(r, 1000000000LL, error)) << error;
    EXPECT_NE(read_file(path).find("# Replay: zambrelo --headless --language en --script " + path),
              std::string::npos)
        << read_file(path);
}

TEST_F(window_recorder, a_file_that_cannot_be_written_is_named) {
    key_recorder r;
    std::string error;
    EXPECT_FALSE(recorder_open(r, "/nonexistent-dir/session.txt", error));
    EXPECT_NE(error.find("/nonexistent-dir/session.txt"), std::string::npos) << error;
    // A full disk shows at the end, not as a quiet success.
    ASSERT_TRUE(recorder_open(r, "/dev/full", error)) << error;
    for (int i = 0; i < 2000; ++i) recorder_key(r, i * 1000000LL, {false, 'x'});
    EXPECT_FALSE(recorder_close(r, 3000000000LL, error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
}

TEST_F(window_recorder, a_file_already_there_stays_until_the_session_starts) {
    std::ofstream(path) << "an earlier session\n";
    key_recorder r;
    std::string error;
    ASSERT_TRUE(recorder_open(r, path, error)) << error;
    EXPECT_EQ(read_file(path), "an earlier session\n");
    recorder_start(r);
    EXPECT_EQ(files(), std::vector<std::string>{"session.txt"});
    // Every key is in the file as soon as it is recorded: a killed session
    // replays up to its last key.
    recorder_key(r, 1'000'000'000, {false, 'a'});
    EXPECT_NE(read_file(path).find("\nwait 1.000000000\nkey a\n"), std::string::npos) << read_file(path);
    recorder_key(r, 1'500'000'000, {true, 72});
    const std::string tail = "\nwait 0.500000000\nkey Up\n", text_now = read_file(path);
    ASSERT_GT(text_now.size(), tail.size());
    EXPECT_EQ(text_now.substr(text_now.size() - tail.size()), tail);
    ASSERT_TRUE(recorder_close(r, 2'000'000'000, error)) << error;
    std::string text = read_file(path);
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
    EXPECT_EQ(files(), std::vector<std::string>{"session.txt"});
}

// A recording takes a new file's permissions; a private one is its owner's
// alone from the first byte, whatever the umask lets through.
TEST_F(window_recorder, a_private_recording_is_readable_by_its_owner_alone_from_the_start) {
    const mode_t mask = umask(0);
    for (bool private_file : {false, true}) {
        SCOPED_TRACE(private_file ? "private" : "plain");
        std::filesystem::remove(path);
        key_recorder r;
        std::string error;
        ASSERT_TRUE(recorder_open(r, path, error, "", private_file)) << error;
        struct stat st;
        ASSERT_EQ(fstat(r.file.fd, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, private_file ? 0600u : 0666u);
        recorder_start(r);
        ASSERT_TRUE(recorder_close(r, 1'000'000'000, error)) << error;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, private_file ? 0600u : 0666u);
    }
    umask(mask);
}

TEST_F(window_recorder, a_session_that_never_starts_leaves_the_file_as_it_was) {
    for (bool existed : {true, false}) {
        if (existed)
            std::ofstream(path) << "an earlier session\n";
        else
            std::filesystem::remove(path);
        key_recorder r;
        std::string error;
        ASSERT_TRUE(recorder_open(r, path, error)) << error;
        EXPECT_TRUE(recorder_close(r, 1'000'000'000, error)) << error;
        EXPECT_EQ(read_file(path), existed ? "an earlier session\n" : "<missing>");
        EXPECT_EQ(files(), existed ? std::vector<std::string>{"session.txt"} : std::vector<std::string>{});
    }
}

TEST_F(window_recorder, through_a_link_the_file_it_names_is_replaced) {
    std::ofstream(dir + "/real.txt") << "old\n";
    ASSERT_EQ(symlink("real.txt", path.c_str()), 0);
    key_recorder r;
    std::string error;
    ASSERT_TRUE(recorder_open(r, path, error)) << error;
    recorder_start(r);
    ASSERT_TRUE(recorder_close(r, 1'000'000'000, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(read_file(dir + "/real.txt").rfind("# A session", 0), 0u);
    EXPECT_EQ(files(), (std::vector<std::string>{"real.txt", "session.txt"}));
}

}  // namespace

namespace {

// Writes past `bytes` fail as on a full disk (EFBIG, the signal ignored),
// while the value lives.
struct file_size_limit {
    rlimit before{};
    void (*signal_before)(int) = nullptr;
    explicit file_size_limit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        signal_before = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = before;
        now.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~file_size_limit() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal_before);
    }
};

// The account that owns nothing here, for files of another user's; false
// when this test may not give a file away (not run as root).
bool give_to_another_user(const std::string& path, bool link) {
    const uid_t nobody = 65534;
    return (link ? lchown(path.c_str(), nobody, nobody) : chown(path.c_str(), nobody, nobody)) == 0;
}

}  // namespace

// A disk that fills before the session starts: the earlier file stays
// whole, and the end says so in one message.
TEST_F(window_recorder, a_start_that_cannot_be_written_leaves_the_file_as_it_was) {
    const std::string earlier(424, 'k');
    std::ofstream(path) << earlier;
    key_recorder r;
    std::string error;
    {
        file_size_limit full(64);
        ASSERT_TRUE(recorder_open(r, path, error)) << error;
        recorder_start(r);
        recorder_key(r, 1'000'000'000, {false, 'a'});
        EXPECT_FALSE(recorder_close(r, 2'000'000'000, error));
    }
    EXPECT_EQ(error,
              "--record " + path + ": cannot be written (File too large); " + path + " is left as it was");
    EXPECT_EQ(read_file(path), earlier);
    EXPECT_EQ(files(), std::vector<std::string>{"session.txt"});
}

// Another user's file, or another user's link (a shared folder), is not
// replaced or followed; a pipe nobody reads is refused without a wait.
TEST_F(window_recorder, another_users_file_or_link_and_a_pipe_without_reader_are_refused) {
    std::ofstream(dir + "/theirs.txt") << "theirs\n";
    ASSERT_EQ(symlink("theirs.txt", (dir + "/their-link.txt").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    key_recorder r;
    std::string error;
    EXPECT_FALSE(recorder_open(r, dir + "/pipe", error));
    EXPECT_EQ(error, "--record " + dir + "/pipe: cannot be written (no program reads that pipe)");
    if (!give_to_another_user(dir + "/theirs.txt", false) ||
        !give_to_another_user(dir + "/their-link.txt", true))
        GTEST_SKIP() << "files cannot be given to another user here";
    EXPECT_FALSE(recorder_open(r, dir + "/theirs.txt", error));
    EXPECT_EQ(error, "--record " + dir + "/theirs.txt: belongs to another user; it is not replaced");
    EXPECT_FALSE(recorder_open(r, dir + "/their-link.txt", error));
    EXPECT_EQ(error, "--record " + dir + "/their-link.txt: a link of another user's; it is not followed");
    EXPECT_EQ(read_file(dir + "/theirs.txt"), "theirs\n");
    EXPECT_EQ(files(), (std::vector<std::string>{"pipe", "their-link.txt", "theirs.txt"}));
}
