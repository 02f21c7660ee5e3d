// SPDX-License-Identifier: GPL-2.0-or-later
// The kept sessions' folder: only the player's own, never through a link,
// each window in a file of its own, the last one closed kept, the most
// recent one resumed, nothing replaced by a session cut short.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/kept_session.h"
#include "platform/window/resume.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class window_kept_session : public ::testing::Test {
protected:
    scratch_dir scratch{"kept"};
    std::string dir = (scratch.path / "zambrelo").string();
    std::string last = dir + "/last-session";
    std::string identity = session_identity("fr", 0);

    int folder() {
        std::string why;
        int fd = kept_folder_open(dir, true, why);
        EXPECT_GE(fd, 0) << why;
        return fd;
    }
    // A window's session with one key, ended at 2 s.
    void play(session_keeper& k, char key, bool live = true) {
        std::string why;
        ASSERT_TRUE(keeper_open(k, folder(), dir, "", identity, why)) << why;
        recorder_key(k.rec, 1'000'000'000, {false, static_cast<uint8_t>(key)});
        if (live) keeper_live(k);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // What --resume would take: its name and the key it replays; "" when none.
    std::string latest(std::string* why_out = nullptr) {
        std::string why, name, text;
        int fd = kept_folder_open(dir, false, why);
        bool found = fd >= 0 && kept_latest(fd, dir, name, text, why);
        if (fd >= 0) close(fd);
        if (why_out) *why_out = why;
        if (!found) return "";
        session_replay r;
        if (!parse_session(text, name, r, why)) return name + " (damaged: " + why + ")";
        for (const script_command& c : r.commands)
            if (c.kind == script_command::key) return name + " key " + std::string(1, char(c.keys[0].code));
        return name;
    }
};

// Two windows at once: each writes its own file; the one closed last is
// last-session, and neither's keys are lost.
TEST_F(window_kept_session, two_windows_each_keep_their_own_and_the_last_closed_is_kept) {
    session_keeper a, b;
    play(a, 'a');
    play(b, 'b');
    EXPECT_NE(a.name, b.name);
    // While both run, neither is offered to a resume.
    EXPECT_EQ(latest(), "");
    std::string why;
    ASSERT_TRUE(keeper_close(a, 2'000'000'000, why)) << why;
    EXPECT_EQ(latest(), "last-session key a");
    ASSERT_TRUE(keeper_close(b, 3'000'000'000, why)) << why;
    EXPECT_EQ(latest(), "last-session key b");
    EXPECT_EQ(files(), std::vector<std::string>{"last-session"});
    // Its replay command names it as it is kept.
    EXPECT_NE(read_file(last).find("--script " + last + " (with"), std::string::npos) << read_file(last);
    struct stat st;
    ASSERT_EQ(stat(last.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A window killed leaves its file: --resume takes it when it is the most
// recent; a window killed before its session was live leaves nothing to
// resume, and its file goes at the next start.
TEST_F(window_kept_session, a_killed_windows_session_is_resumed_when_it_is_the_latest) {
    session_keeper old, killed, early;
    play(old, 'o');
    std::string why;
    ASSERT_TRUE(keeper_close(old, 2'000'000'000, why)) << why;
    play(killed, 'k');
    play(early, 'e', false);
    // As the system does when a process dies: its files closed, its locks gone.
    close(killed.rec.file.fd);
    close(early.rec.file.fd);
    close(killed.dir_fd);
    close(early.dir_fd);
    struct timespec later[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir + "/" + killed.name).c_str(), later, 0), 0);
    EXPECT_EQ(latest(), killed.name + " key k");

    // Resumed and closed: the session it took up is in last-session now.
    session_keeper resumed;
    play(resumed, 'r');
    resumed.resumed_from = killed.name;
    // The early one's file went when this window started: it was never live.
    std::vector<std::string> expected = {"last-session", resumed.name, killed.name};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files(), expected);
    ASSERT_TRUE(keeper_close(resumed, 2'000'000'000, why)) << why;
    EXPECT_EQ(files(), std::vector<std::string>{"last-session"});
    EXPECT_EQ(latest(), "last-session key r");
}

// Closed before it was live (the window closed during the replay, or the
// game refused to start): the session it would have replaced stays as it was.
TEST_F(window_kept_session, a_session_closed_before_it_was_live_leaves_the_last_one_as_it_was) {
    session_keeper first, cut;
    play(first, 'f');
    std::string why;
    ASSERT_TRUE(keeper_close(first, 2'000'000'000, why)) << why;
    const std::string kept = read_file(last);
    play(cut, 'c', false);
    cut.resumed_from = "last-session";
    EXPECT_TRUE(keeper_close(cut, 2'000'000'000, why)) << why;
    EXPECT_EQ(read_file(last), kept);
    EXPECT_EQ(files(), std::vector<std::string>{"last-session"});
}

// A disk that fills during the session: last-session stays whole and the
// end says so.
TEST_F(window_kept_session, a_session_that_cannot_be_written_whole_replaces_nothing) {
    session_keeper first, full;
    play(first, 'f');
    std::string why;
    ASSERT_TRUE(keeper_close(first, 2'000'000'000, why)) << why;
    const std::string kept = read_file(last);
    play(full, 'x');
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    auto signal_before = std::signal(SIGXFSZ, SIG_IGN);
    rlimit now = before;
    now.rlim_cur = static_cast<rlim_t>(full.rec.file.size + 10);
    setrlimit(RLIMIT_FSIZE, &now);
    for (int i = 2; i < 50; ++i) recorder_key(full.rec, i * 1'000'000'000LL, {false, 'y'});
    const bool kept_whole = keeper_close(full, 60'000'000'000, why);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signal_before);
    EXPECT_FALSE(kept_whole);
    EXPECT_EQ(why,
              dir + "/" + full.name + ": cannot be written (File too large); " + last + " is left as it was");
    EXPECT_EQ(read_file(last), kept);
    EXPECT_EQ(files(), std::vector<std::string>{"last-session"});
}

// A folder others may write in, or a link to one, is not used; in the
// folder, a link, a device, a pipe or a file too large is never read or
// followed, and a new session replaces the link, not what it names.
TEST_F(window_kept_session, the_folder_and_its_files_are_the_players_own_or_unused) {
    ASSERT_GE(folder(), 0);
    std::string why;
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    EXPECT_EQ(kept_folder_open(dir, true, why), -1);
    EXPECT_EQ(why, dir + " may be written by other users (chmod go-w to use it)");
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    const std::string link_to = (scratch.path / "elsewhere").string();
    ASSERT_EQ(symlink(dir.c_str(), link_to.c_str()), 0);
    EXPECT_EQ(kept_folder_open(link_to, false, why), -1);
    EXPECT_EQ(why, link_to + ": not a directory");

    const std::string victim = (scratch.path / "victim.txt").string();
    write_file(victim, "the player's own\n");
    chmod(victim.c_str(), 0644);
    struct case_t {
        const char* name;
        void (*make)(const std::string& last, const std::string& victim);
        const char* why;
    };
    const case_t cases[] = {
        {"a link",
         [](const std::string& l, const std::string& v) { ASSERT_EQ(symlink(v.c_str(), l.c_str()), 0); },
         " is not a regular file of yours"},
        {"a link to a device",
         [](const std::string& l, const std::string&) { ASSERT_EQ(symlink("/dev/zero", l.c_str()), 0); },
         " is not a regular file of yours"},
        {"a pipe", [](const std::string& l, const std::string&) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); },
         " is not a regular file of yours"},
        {"too large",
         [](const std::string& l, const std::string&) { fs::resize_file((write_file(l, ""), l), 9u << 20); },
         " cannot be read (larger than 8 MiB)"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(last);
        c.make(last, victim);
        EXPECT_EQ(latest(&why), "");
        EXPECT_EQ(why, last + c.why);
        session_keeper k;
        play(k, 'n');
        ASSERT_TRUE(keeper_close(k, 2'000'000'000, why)) << why;
        EXPECT_EQ(latest(), "last-session key n");
    }
    EXPECT_EQ(read_file(victim), "the player's own\n");
    struct stat st;
    ASSERT_EQ(stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Another user's file in the folder is not resumed.
TEST_F(window_kept_session, another_users_session_is_not_resumed) {
    session_keeper k;
    play(k, 'a');
    std::string why;
    ASSERT_TRUE(keeper_close(k, 2'000'000'000, why)) << why;
    if (chown(last.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "files cannot be given to another user here";
    EXPECT_EQ(latest(&why), "");
    EXPECT_EQ(why, last + " is not a regular file of yours");
}

}  // namespace
