// --record: the written script reads back as the same keys at the same reference times.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/headless/script.h"
#include "platform/window/recorder.h"

namespace {

// Records keys through the key recorder, loads the written file with the script loader and
// compares every key and its time with what went in. The fixture names a file under /tmp with the
// process id, so test processes running side by side do not share it, and removes it after each
// test. A second test takes the failures: a path that cannot be opened, and a device that opens
// but has no room.
class window_recorder : public ::testing::Test {
protected:
    std::string path;
    void SetUp() override { path = "/tmp/zambrelo_recorder_" + std::to_string(getpid()) + ".txt"; }
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(window_recorder, the_script_replays_every_key_at_its_time) {
    struct timed_key {
        int64_t t_ns;
        dos_key key;
    };
    // Times to the nanosecond, keys of every kind the script names, two at
    // one time, one key long after the start.
    const timed_key keys[] = {
        {1486832001, {false, ' '}},  {1486832001, {false, 'a'}},   {4004582125, {true, 72}},
        {4004582126, {true, 76}},    {5123456789, {false, 130}},   {5200000000, {false, '#'}},
        {5300000000, {false, 13}},   {5400000000, {false, 27}},    {5500000000, {true, 68}},
        {5600000000, {true, 82}},    {5700000000, {true, 83}},     {3600123456789, {false, '8'}},
    };
    key_recorder r;
    std::string error;
    ASSERT_TRUE(recorder_open(r, path, error)) << error;
    for (const timed_key& k : keys) recorder_key(r, k.t_ns, k.key);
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
            // Waits are relative, so the time of a command is the sum of the waits before it; one
            // rounded wait would shift every later key.
            t += c.wait_ns;
            break;
        case script_command::key:
            // One key command may carry several keys, all at the same time, like the two at
            // 1486832001.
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
    // The loop checks only the keys that came back; this catches any lost at the end.
    EXPECT_EQ(next, std::size(keys));
    EXPECT_TRUE(ended);
}

TEST_F(window_recorder, a_file_that_cannot_be_written_is_named) {
    key_recorder r;
    std::string error;
    EXPECT_FALSE(recorder_open(r, "/nonexistent-dir/session.txt", error));
    EXPECT_NE(error.find("/nonexistent-dir/session.txt"), std::string::npos) << error;
    // A full disk shows at the end, not as a quiet success.
    ASSERT_TRUE(recorder_open(r, "/dev/full", error)) << error;
    // The last key falls at 1.999 s, before the close at 3 s.
    for (int i = 0; i < 2000; ++i) recorder_key(r, i * 1000000LL, {false, 'x'});
    EXPECT_FALSE(recorder_close(r, 3000000000LL, error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
}

}  // namespace
