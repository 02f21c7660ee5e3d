// SPDX-License-Identifier: GPL-2.0-or-later
// A headless run's outputs under stress: signals, full disks, files in the
// way, snapshot names over other files, runs sharing one --out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/run_outputs.h"
#include "platform/machine/machine.h"
#include "platform/services/dos.h"
#include "platform/services/speaker_ports.h"
#include "platform/services/video_bios.h"
#include "platform/speaker/audio_render.h"
#include "support/harness_fixture.h"
#include "support/scratch_dir.h"

namespace {

using harness_test::platform_harness;

uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// A WAV file whose header counts exactly the samples it holds; gives them.
int64_t wav_samples_held(const std::string& path) {
    std::string b = read_file(path);
    EXPECT_GE(b.size(), 44u) << path;
    if (b.size() < 44) return -1;
    EXPECT_EQ(b.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(le32(b, 4), b.size() - 8) << path;
    EXPECT_EQ(le32(b, 40), b.size() - 44) << path;
    return static_cast<int64_t>(b.size() - 44) / 2;
}

// Graphics mode, a tone, then keys polled for ever: a trace and a sound.
int stop_signal = SIGINT;
void toning_game(int) {
    video_bios::set_mode(4);
    speaker_ports::out(0x43, 0xB6);
    speaker_ports::out(0x42, 0x98);
    speaker_ports::out(0x42, 0x0A);
    speaker_ports::out(0x61, 3);
    bool raised = false;
    for (;;) {
        dos::direct_console_input();
        if (!raised && machine::now_ns() > 1'000'000'000) {
            std::raise(stop_signal);
            raised = true;
        }
    }
}

struct named_signal {
    int number;
    const char* name;
};

class platform_stop_signal : public platform_harness, public ::testing::WithParamInterface<named_signal> {};

TEST_P(platform_stop_signal, ends_the_run_in_order_with_its_outputs_whole_up_to_it) {
    stop_signal = GetParam().number;
    // No --until and no script: only the signal ends this run.
    EXPECT_EQ(run_headless({"--out", dir}, toning_game), 0);
    const int64_t end_ns = machine::now_ns();
    EXPECT_LT(end_ns, 1'010'000'000);  // at the next service call
    std::string trace = read_file(dir + "/trace.txt");
    EXPECT_NE(trace.find(" video-mode 4\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.back(), '\n');
    EXPECT_EQ(wav_samples_held(dir + "/audio.wav"), audio_sample_at(end_ns));
    // The signal is caught again by the next run, not left pending.
    EXPECT_EQ(run_headless({"--out", dir, "--until", "0.5"}, toning_game), 0);
    EXPECT_GE(machine::now_ns(), 500'000'000);
}

INSTANTIATE_TEST_SUITE_P(signals, platform_stop_signal,
                         ::testing::Values(named_signal{SIGINT, "SIGINT"}, named_signal{SIGTERM, "SIGTERM"},
                                           named_signal{SIGHUP, "SIGHUP"}),
                         [](const ::testing::TestParamInfo<named_signal>& p) {
                             return std::string(p.param.name);
                         });

// Spends its time in long steps, as an idle game does, for hours.
void long_idle_game(int) {
    for (;;) machine::spend(1'000'000'000);
}

TEST_F(platform_harness, the_sound_stops_with_a_message_where_a_wav_file_is_full_and_the_run_goes_on) {
    // The 4 GiB go nowhere; the writer counts them all the same.
    ASSERT_EQ(symlink("/dev/null", (dir + "/audio.wav").c_str()), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_headless({"--out", dir, "--until", "44800"}, long_idle_game), 0);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(machine::now_ns(), 44800'000'000'000);
    EXPECT_NE(err.find("audio.wav is full: it holds the first 44739.242 s of sound"), std::string::npos)
        << err;
}

// A tone, then keys polled at about the pace of real time.
void real_time_game(int) {
    speaker_ports::out(0x43, 0xB6);
    speaker_ports::out(0x42, 0x98);
    speaker_ports::out(0x42, 0x0A);
    speaker_ports::out(0x61, 3);
    for (;;) {
        video_bios::set_mode(4);
        machine::spend(1'000'000);
        usleep(1000);
    }
}

TEST_F(platform_harness, a_run_stopped_twice_leaves_whole_files) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(run_headless({"--out", dir}, real_time_game));
    usleep(300000);
    // The second Ctrl-C comes while the first is being served.
    kill(pid, SIGINT);
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GT(wav_samples_held(dir + "/audio.wav"), 0);
    std::string trace = read_file(dir + "/trace.txt");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), '\n');
}

// ---- files in the way, full disks -------------------------------------------------------

struct blocked_output {
    const char* name;
    const char* file;  // in --out
    bool directory;    // a directory in its place, else /dev/full
};

class platform_blocked_output : public platform_harness,
                                public ::testing::WithParamInterface<blocked_output> {};

TEST_P(platform_blocked_output, is_named_and_the_run_fails) {
    const blocked_output& c = GetParam();
    std::string path = dir + "/" + c.file;
    if (c.directory)
        ASSERT_EQ(mkdir(path.c_str(), 0777), 0);
    else
        ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    write_file(dir + "/s.txt", "wait 1\nsnap a\nwait 1\nend\n");
    std::string err;
    EXPECT_EQ(
        run_program(
            "--headless --data '" + fake_data() + "' --script '" + dir + "/s.txt' --out '" + dir + "'", &err),
        1);
    EXPECT_NE(err.find(path + ": cannot be written (" +
                       (c.directory ? "Is a directory" : "No space left on device")),
              std::string::npos)
        << err;
}

INSTANTIATE_TEST_SUITE_P(files, platform_blocked_output,
                         ::testing::Values(blocked_output{"AudioIsADirectory", "audio.wav", true},
                                           blocked_output{"TraceIsADirectory", "trace.txt", true},
                                           blocked_output{"SnapshotIsADirectory", "a.png", true},
                                           blocked_output{"AudioOnAFullDisk", "audio.wav", false},
                                           blocked_output{"TraceOnAFullDisk", "trace.txt", false},
                                           blocked_output{"SnapshotOnAFullDisk", "a.bin", false}),
                         [](const ::testing::TestParamInfo<blocked_output>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(platform_harness, a_full_disk_names_every_file_that_failed) {
    for (const char* file : {"trace.txt", "audio.wav", "a.txt"})
        ASSERT_EQ(symlink("/dev/full", (dir + "/" + file).c_str()), 0);
    write_file(dir + "/s.txt", "wait 1\nsnap a\nend\n");
    std::string err;
    EXPECT_EQ(
        run_program(
            "--headless --data '" + fake_data() + "' --script '" + dir + "/s.txt' --out '" + dir + "'", &err),
        1);
    for (const char* file : {"trace.txt", "audio.wav", "a.txt"})
        EXPECT_NE(err.find(dir + "/" + file + ": cannot be written (No space left on device)"),
                  std::string::npos)
            << file << "\n"
            << err;
}

// Many trace lines and a long sound.
void busy_tracing_game(int) {
    for (int i = 0;; ++i) {
        video_bios::set_mode(i % 2 == 0 ? 4 : 2);
        machine::spend(10'000'000);
    }
}

TEST_F(platform_harness, outputs_cut_short_by_a_full_disk_claim_no_more_than_they_hold) {
    // A file size limit stands in for the full disk: writes past it fail.
    constexpr rlim_t limit = 300'000;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        _exit(run_headless({"--out", dir, "--until", "600"}, busy_tracing_game));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    int64_t held = wav_samples_held(dir + "/audio.wav");
    EXPECT_GT(held, 0);
    EXPECT_LE(44 + 2 * held, static_cast<int64_t>(limit));
    std::string trace = read_file(dir + "/trace.txt");
    EXPECT_GT(trace.size(), 200'000u);
    EXPECT_EQ(trace.back(), '\n');
}

// ---- snapshot names ---------------------------------------------------------------------

struct snap_case {
    const char* name;
    const char* snap;
    const char* island;   // where the island is, inside dir: "" dir itself, "roziz", or none
    const char* refusal;  // what the message says; "" when the name is taken
};

class platform_snapshot_name : public platform_harness, public ::testing::WithParamInterface<snap_case> {};

TEST_P(platform_snapshot_name, that_would_replace_another_file_is_refused_at_its_line) {
    const snap_case& c = GetParam();
    std::string data = dir;
    if (c.island) {
        std::string island = *c.island ? dir + "/" + c.island : dir;
        std::system(("mkdir -p '" + island + "'").c_str());
        write_file(island + "/data.bin", "");
        write_file(island + "/tem001.txt", "testimony");
    } else {
        data = fake_data();
    }
    write_file(dir + "/s.txt", std::string("wait 0.1\nsnap ") + c.snap + "\nend\n");
    std::string err;
    int status = run_program(
        "--headless --data '" + data + "' --script '" + dir + "/s.txt' --out '" + dir + "'", &err);
    if (*c.refusal == 0) {
        EXPECT_EQ(status, 0) << err;
        EXPECT_NE(read_file(dir + "/" + c.snap + ".png"), "<missing>");
        return;
    }
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find(dir + "/s.txt:2: snap " + c.snap + ": " + c.refusal), std::string::npos) << err;
    if (c.island) {
        EXPECT_EQ(read_file(dir + (*c.island ? "/roziz" : "") + "/data.bin"), "");
    }
    EXPECT_EQ(read_file(dir + "/trace.txt"), "<missing>");  // refused before anything is written
}

INSTANTIATE_TEST_SUITE_P(
    names, platform_snapshot_name,
    ::testing::Values(
        snap_case{"TheTrace", "trace", nullptr, "trace.txt would replace"},
        snap_case{"TheScript", "s", nullptr, "s.txt would replace"},
        snap_case{"TheIslandsData", "data", "", "data.bin would replace a file of the island"},
        snap_case{"TheIslandsDataInAnyCase", "DATA", "", "DATA.bin would replace a file of the island"},
        snap_case{"ATestimony", "tem001", "", "tem001.txt would replace a file of the island"},
        snap_case{"ANewTestimony", "tem002", "", "tem002.txt would replace a file of the island"},
        snap_case{"TheIslandsDataBesideItsRoziz", "data", "roziz", "data.bin would replace a file"},
        snap_case{"TheAudioIsNoClash", "audio", nullptr, ""},
        snap_case{"DataAwayFromTheIsland", "data", nullptr, ""}),
    [](const ::testing::TestParamInfo<snap_case>& p) { return std::string(p.param.name); });

// ---- runs sharing one --out -----------------------------------------------------------

TEST_F(platform_harness, a_run_waits_for_the_one_writing_into_its_out) {
    std::string out = dir + "/out";
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    int held = open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);  // as another run holds it
    std::string cmd = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo --headless --data '" + fake_data() +
                      "' --until 1 --out '" + out + "' 2>'" + dir + "/stderr'; echo $? >'" + dir + "/status'";
    std::thread second([&] { std::system(cmd.c_str()); });
    std::string err;
    for (int i = 0; i < 1000 && (err = read_file(dir + "/stderr")).find("waiting") == std::string::npos; ++i)
        usleep(10000);
    EXPECT_NE(err.find("--out " + out + ": another headless run is writing there; waiting for it"),
              std::string::npos)
        << err;
    EXPECT_EQ(read_file(out + "/trace.txt"), "<missing>");
    close(held);
    second.join();
    EXPECT_EQ(read_file(dir + "/status"), "0\n");
    EXPECT_NE(read_file(out + "/trace.txt").find(" video-mode 4\n"), std::string::npos);
}

TEST_F(platform_harness, runs_creating_the_same_new_out_at_once_all_succeed) {
    std::string data = fake_data(), out = dir + "/new";
    std::vector<std::thread> runs;
    std::vector<int> status(6, -1);
    for (size_t i = 0; i < status.size(); ++i)
        runs.emplace_back([&, i] {
            std::string cmd = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo --headless --data '" + data +
                              "' --until 1 --out '" + out + "' 2>/dev/null";
            int s = std::system(cmd.c_str());
            status[i] = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        });
    for (std::thread& t : runs) t.join();
    for (size_t i = 0; i < status.size(); ++i) EXPECT_EQ(status[i], 0) << "run " << i;
    // Each run replaced the whole trace: it is one run's, not a mixture.
    std::string trace = read_file(out + "/trace.txt");
    EXPECT_EQ(trace.find(" video-mode 4\n"), trace.rfind(" video-mode 4\n"));
}

TEST(platform_out_dir, an_out_that_another_run_just_made_is_taken) {
    const scratch_dir scratch{"out"};
    const std::string dir = scratch.path.string();
    std::string error;
    EXPECT_TRUE(make_out_dir(dir, error)) << error;
    EXPECT_TRUE(make_out_dir(dir + "/new", error)) << error;
    EXPECT_TRUE(make_out_dir(dir + "/new", error)) << error;
    EXPECT_FALSE(make_out_dir(dir + "/missing/new", error));
    EXPECT_EQ(error, "--out " + dir + "/missing/new: cannot be created (No such file or directory)");
}

}  // namespace

// A script or a transcript that is one of the run's own outputs (by its
// name, or by a link) is refused before anything is written: the player's
// file stays as it was.
TEST_F(platform_harness, a_script_or_transcript_that_is_an_output_is_refused_untouched) {
    const std::string out = dir + "/so";
    std::filesystem::create_directories(out);
    write_file(out + "/trace.txt", "wait 1\nend\n");
    write_file(dir + "/notes.txt", "mes notes\n");
    ASSERT_EQ(symlink((dir + "/notes.txt").c_str(), (out + "/audio.wav").c_str()), 0);
    const struct {
        const char* name;
        std::string options, said;
    } cases[] = {
        {"the script as the trace", "--script '" + out + "/trace.txt'",
         "--script " + out + "/trace.txt: the run would write over it (it is " + out + "/trace.txt)"},
        {"the transcript as the trace", "--transcript '" + out + "/trace.txt'",
         "--transcript " + out + "/trace.txt: the run would write over it (it is " + out + "/trace.txt)"},
        {"the transcript through a link", "--transcript '" + dir + "/notes.txt'",
         "--transcript " + dir + "/notes.txt: the run would write over it (it is " + out + "/audio.wav)"},
        {"the transcript as the script",
         "--script '" + out + "/trace.txt' --out '" + dir + "' --transcript '" + out + "/./trace.txt'",
         "--transcript " + out + "/./trace.txt: the run would write over it (it is " + out + "/trace.txt)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(
            run_program("--headless --data '" + fake_data() + "' --until 1 --out '" + out + "' " + c.options,
                        &err),
            2);
        EXPECT_EQ(err, "zambrelo: " + c.said + "\n");
        EXPECT_EQ(read_file(out + "/trace.txt"), "wait 1\nend\n");
        EXPECT_EQ(read_file(dir + "/notes.txt"), "mes notes\n");
    }
}

// A script is read only when it is a regular file within its limit: a
// device or a pipe is refused at once, not read without end or waited on.
TEST_F(platform_harness, a_script_that_is_a_device_a_pipe_or_too_large_is_refused_unread) {
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    write_file(dir + "/large.txt", "");
    std::filesystem::resize_file(dir + "/large.txt", (8u << 20) + 1);
    const struct {
        std::string script, said;
    } cases[] = {{"/dev/zero", "not a regular file"},
                 {dir + "/pipe", "not a regular file"},
                 {dir + "/large.txt", "larger than 8 MiB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string err;
        EXPECT_EQ(run_program("--headless --script '" + c.script + "' --out '" + dir + "/out'", &err), 2);
        EXPECT_EQ(err, "zambrelo: " + c.script + ": cannot be read (" + c.said + ")\n");
    }
}

namespace {

// Looks for a key every millisecond for ever, reading what comes.
void waiting_game(int) {
    video_bios::set_mode(4);
    for (;;) dos::direct_console_input();
}

}  // namespace

// A script that is over, with no end and no --until, and a game that waits
// for a key: no key will come, so the run ends 10 s into the wait with one
// line; the last key read, or the script's last wait, starts the wait.
// --until runs it on.
TEST_F(platform_harness, a_run_whose_script_is_over_ends_once_the_game_waits_for_a_key) {
    const struct {
        const char* name;
        const char* script;
        std::vector<std::string> more;
        int64_t end_ns;
    } cases[] = {
        {"no script", nullptr, {}, 10'000'000'000},
        {"a last wait", "wait 3\n", {}, 13'000'000'000},
        {"a key then a wait", "wait 2\nkey a\nwait 0.5\n", {}, 12'500'000'000},
        {"a key last", "wait 2\nkey a\n", {}, 12'000'000'000},
        {"the time limit", "wait 3\n", {"--until", "25"}, 25'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--out", dir};
        if (c.script) {
            write_file(dir + "/script.txt", c.script);
            args.insert(args.end(), {"--script", dir + "/script.txt"});
        }
        args.insert(args.end(), c.more.begin(), c.more.end());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run_headless(args, waiting_game), 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_GE(machine::now_ns(), c.end_ns);
        EXPECT_LT(machine::now_ns(), c.end_ns + 10'000'000);  // the game's first look at the keyboard
        EXPECT_EQ(err, c.more.empty()
                           ? "zambrelo: the script is over and the game has waited 10 s for a key: the "
                             "run ends here (--until runs it on)\n"
                           : "");
    }
}

// The trace keeps to its limit in whole lines, says once that it is full,
// and the run goes on.
TEST(platform_trace, a_trace_past_its_limit_keeps_its_whole_lines_and_says_so_once) {
    scratch_dir scratch("trace");
    const std::string path = scratch.path.string() + "/trace.txt";
    trace_file t;
    ASSERT_TRUE(trace_open(t, path));
    t.limit = 25;
    ::testing::internal::CaptureStderr();
    for (const char* line : {"0.000 one", "0.001 two", "0.002 three", "0.003 four"}) t.line(line);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(trace_close(t));
    EXPECT_EQ(read_file(path), "0.000 one\n0.001 two\n");
    EXPECT_TRUE(t.full);
    EXPECT_EQ(err, "zambrelo: " + path +
                       " is full: it holds the events of the first 0.000 s, 25 bytes at most; the "
                       "run goes on without it\n");
}
