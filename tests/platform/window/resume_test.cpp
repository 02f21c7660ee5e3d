// SPDX-License-Identifier: GPL-2.0-or-later
// Resuming the last session: the game is left exactly as it was, and a session of another build or a damaged
// one is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/machine/machine.h"
#include "platform/program/orderly_end.h"
#include "platform/script/recorder.h"
#include "platform/services/keys.h"
#include "platform/services/power_on.h"
#include "platform/window/resume.h"
#include "state/game_state.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t second_ns = 1'000'000'000;

// What a player left: the screen's memory, the play state, the keys not
// yet read, the clock.
struct left_state {
    std::vector<uint8_t> memory;
    game_state_t state{};
    int pending = -1;
    int64_t now_ns = -1;
};

left_state capture() {
    left_state l;
    const machine::display& d = machine::screen_state();
    l.memory.assign(d.memory, d.memory + sizeof d.memory);
    l.state = game_state;
    l.pending = machine::pending_keys();
    l.now_ns = machine::now_ns();
    return l;
}

struct timed_key {
    double at_s;
    dos_key key;
};

// A session as the window plays it: each key enters at the first service
// call at or after its time, where the clock moved, and is recorded then;
// the session is kept as the window keeps it. It is left by closing at
// close_ns, or by its last key, the quit key, which the game ends on.
struct played_session : machine::backend {
    std::vector<timed_key> keys;
    size_t next = 0;
    int64_t close_ns = -1;
    int64_t last_ns = -1;
    key_recorder keeper;
    left_state left;
    bool closed = false;

    void after_spend() override {
        const int64_t now = machine::now_ns();
        if (now == last_ns) return;
        last_ns = now;
        if (close_ns >= 0 && now >= close_ns) {
            left = capture();
            closed = true;
            end_run_orderly();
        }
        while (next < keys.size() && now >= int64_t(keys[next].at_s * second_ns)) {
            const dos_key k = keys[next++].key;
            if (next == keys.size() && close_ns < 0) left = capture();  // just before the quit key
            machine::push_key(k.extended, k.code);
            recorder_key(keeper, now, k);
        }
    }
    void video_mode_set(int mode) override {
        if (mode == 4) recorder_start(keeper);
    }
};

// The resume: the kept session replayed until the place it was left.
struct resumed_session : machine::backend {
    session_replay replay;
    left_state left;
    bool reached = false;
    void after_spend() override {
        if (reached || !replay_due(replay, machine::now_ns(), {})) return;
        left = capture();
        reached = true;
        throw machine::run_end{0};
    }
};

void power_on_the_game() {
    machine::set_trace_sink(nullptr);
    machine::set_speaker_sink(nullptr);
    machine::set_speed(1.0);
    machine::set_start_directory(std::string(ZAMBRELO_BUILD_DIR) + "/data");
    services::power_on();
}

class window_resume : public ::testing::Test {
protected:
    scratch_dir scratch{"resume"};
    std::string dir = scratch.path.string(), path = dir + "/last-session";
    void SetUp() override {
        ASSERT_TRUE(std::ifstream(std::string(ZAMBRELO_BUILD_DIR) + "/data/roziz/data.bin").good());
    }
    void TearDown() override { machine::set_backend(nullptr); }

    // Plays the session, then resumes it; both states, as they were left and as the resume finds them.
    void play_and_resume(played_session& played, left_state& resumed) {
        power_on_the_game();
        std::string error;
        ASSERT_TRUE(recorder_open(played.keeper, path, error)) << error;
        recorder_note(played.keeper, session_identity("fr", 0));
        machine::set_backend(&played);
        run_to_end([] { game_main(0); }, error);
        machine::set_backend(nullptr);
        if (!played.closed) recorder_note(played.keeper, session_left_by_the_game);
        // The window ends the kept session where it was closed, or where the game ended.
        ASSERT_TRUE(
            recorder_close(played.keeper, played.closed ? played.left.now_ns : machine::now_ns(), error))
            << error;
        ASSERT_GE(played.left.now_ns, 0) << "the session was not left where the test meant";

        resumed_session resume;
        ASSERT_TRUE(load_session(path, resume.replay, error)) << error;
        power_on_the_game();
        machine::set_backend(&resume);
        run_to_end([] { game_main(0); }, error);
        machine::set_backend(nullptr);
        ASSERT_TRUE(resume.reached) << "the replay never reached where the session was left";
        resumed = resume.left;
    }

    static void expect_same(const left_state& a, const left_state& b) {
        EXPECT_EQ(a.now_ns, b.now_ns);
        EXPECT_EQ(a.pending, b.pending);
        EXPECT_TRUE(a.memory == b.memory) << "video memory differs";
        EXPECT_EQ(std::memcmp(&a.state, &b.state, sizeof a.state), 0) << "the play state differs";
    }
};

const dos_key space{false, ' '};

TEST_F(window_resume, a_session_closed_mid_testimony_resumes_exactly_as_it_was_left) {
    played_session played;
    // Past the credits and the prologue, a look around, then the testimony
    // of whoever is at the start point, closed while it is being typed.
    played.keys = {{1, space}, {3.5, space}, {8, {false, 'R'}}, {11, {false, 'I'}}};
    played.close_ns = 27 * second_ns + 123457;
    left_state resumed;
    play_and_resume(played, resumed);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(played.left.state.current_testimony, -1) << "no testimony under way";
    expect_same(played.left, resumed);
}

TEST_F(window_resume, a_session_quit_in_the_boat_resumes_before_its_quit_key) {
    played_session played;
    // Into the boat at the start point's landing stage, two strokes, then quit.
    played.keys = {{1, space},
                   {3.5, space},
                   {8, space},
                   {9, {true, keys::up}},  // round to the menu's last line, the boat
                   {10, {false, keys::enter}},
                   {12, {true, keys::up}},
                   {12.4, {true, keys::up}},
                   {14.123, {false, '!'}}};
    left_state resumed;
    play_and_resume(played, resumed);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(played.left.state.travel_mode, by_boat);
    expect_same(played.left, resumed);
}

// Read whole before any of it is played: each of these is refused with a
// message that says why.
TEST_F(window_resume, another_builds_or_a_damaged_session_is_refused) {
    const std::string ours = session_identity("fr", 0);
    const std::string heading =
        "# A session played in the window: its keys at their reference times.\n# Replay: ...\n";
    const struct {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"another version",
         heading + "# session: zambrelo 0.0.9, island roziz 000000000000, language fr, words 0\n"
                   "wait 1\nend\n",
         "recorded by zambrelo 0.0.9, island roziz 000000000000"},
        {"no identity", heading + "wait 1\nend\n", "not a session this game kept"},
        {"a cut line", heading + ours + "\nwait 1\nkey Ri", "cut short"},
        {"an unknown command", heading + ours + "\nwait 1\njump 3\nend\n", "damaged"},
        {"a line after its end", heading + ours + "\nwait 1\nend\nkey a\n", "after its end"},
        {"typed text", heading + ours + "\ntype abc\nend\n", "types text"},
        {"a bad heading", heading + ours.substr(0, ours.find(", language")) + ", language fr\nend\n",
         "heading"},
        // What the command line would refuse, or a count nothing could hold.
        {"a language the game has not",
         heading + ours.substr(0, ours.find(", language")) + ", language xx, words 0\nend\n", "heading"},
        {"words past any command line",
         heading + ours.substr(0, ours.find(", language")) + ", language fr, words 200000000\nend\n",
         "heading"},
        {"words past a whole number",
         heading + ours.substr(0, ours.find(", language")) + ", language fr, words 2147483648\nend\n",
         "heading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        session_replay r;
        std::string error;
        EXPECT_FALSE(load_session(path, r, error));
        EXPECT_NE(error.find("cannot be resumed"), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    session_replay r;
    std::string error;
    EXPECT_FALSE(load_session(dir + "/absent", r, error));
    EXPECT_NE(error.find("no session to resume"), std::string::npos) << error;
}

TEST_F(window_resume, the_language_and_words_of_the_session_come_with_it) {
    std::ofstream(path) << "# kept\n" << session_identity("en", 2) << "\nwait 0.5\nkey a\nwait 1.25\nend\n";
    session_replay r;
    std::string error;
    ASSERT_TRUE(load_session(path, r, error)) << error;
    EXPECT_EQ(r.language, "en");
    EXPECT_EQ(r.words, 2);
    EXPECT_EQ(r.left_ns, 1'750'000'000);
    EXPECT_EQ(replay_percent(r, 875'000'000), 50);
    // Waits of centuries: the progress still reads, without overflow.
    r.left_ns = 709'551'615'500'000'000;
    EXPECT_EQ(replay_percent(r, r.left_ns / 2), 50);
    EXPECT_EQ(replay_percent(r, r.left_ns), 100);
}

// Played on other data, a session would replay into another game: the same
// --data (or none) is asked for. The name stays one line whatever it holds.
TEST_F(window_resume, a_session_played_with_data_asks_for_the_same_data) {
    std::ofstream(path) << "# kept\n" << session_identity("fr", 0, "/isl\nands") << "\nwait 1\nend\n";
    session_replay r;
    std::string error;
    ASSERT_TRUE(load_session(path, r, error)) << error;
    EXPECT_EQ(r.data_dir, "/isl\\x0aands");
    EXPECT_EQ(session_data_mismatch(r, "/isl\nands"), "");
    EXPECT_NE(session_data_mismatch(r, "").find("with --data /isl\\x0aands"), std::string::npos);
    EXPECT_NE(session_data_mismatch(r, "/other").find("the same --data"), std::string::npos);
    std::ofstream(path, std::ios::trunc) << "# kept\n" << session_identity("fr", 0) << "\nwait 1\nend\n";
    ASSERT_TRUE(load_session(path, r, error)) << error;
    EXPECT_EQ(session_data_mismatch(r, ""), "");
    EXPECT_NE(session_data_mismatch(r, "/isl").find("without --data"), std::string::npos);
}

// The same directory by another name is the same data; another edition
// named on the command line, or words, are refused rather than dropped.
TEST_F(window_resume, the_command_line_may_not_change_the_session_it_resumes) {
    std::ofstream(path) << "# kept\n" << session_identity("fr", 0, dir) << "\nwait 1\nend\n";
    session_replay r;
    std::string error;
    ASSERT_TRUE(load_session(path, r, error)) << error;
    platform_options given;
    given.data_dir = dir + "/";
    EXPECT_EQ(session_options_mismatch(r, given), "");
    given.data_dir = dir + "/../" + fs::path(dir).filename().string();
    EXPECT_EQ(session_options_mismatch(r, given), "");
    given.language = "en";
    given.origins["language"] = "command line";
    EXPECT_EQ(session_options_mismatch(r, given),
              "it was played with --language fr; resume it without --language");
    given.origins["language"] = "settings.toml:1";  // the settings' edition gives way to the session's
    EXPECT_EQ(session_options_mismatch(r, given), "");
    given.words = {"demo"};
    EXPECT_EQ(session_options_mismatch(r, given),
              "a session is resumed with the words it was played with; give none");
}

// Only a regular file is read, within the script's limit: a device or a
// pipe is refused at once instead of filling the memory or waiting.
TEST_F(window_resume, a_device_a_pipe_or_a_file_too_large_is_refused_unread) {
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    std::ofstream(path) << "";
    fs::resize_file(path, (8u << 20) + 1);
    const struct {
        std::string file;
        const char* said;
    } cases[] = {{"/dev/zero", "(not a regular file)"},
                 {dir + "/pipe", "(not a regular file)"},
                 {path, "(larger than 8 MiB)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        session_replay r;
        std::string error;
        EXPECT_FALSE(load_session(c.file, r, error));
        EXPECT_EQ(error, "no session to resume: " + c.file + " cannot be read " + c.said);
    }
}

}  // namespace
