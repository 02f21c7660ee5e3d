// SPDX-License-Identifier: GPL-2.0-or-later
// The program started on damaged data directories: a data file missing, a
// directory, unreadable, empty, truncated or longer than its buffer. Each
// gives the refusal to start or the disk message and play going on, never
// a crash.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "support/frame_island.h"
#include "world/sightings.h"

namespace {

namespace fs = std::filesystem;
using frame_test::outcome;

enum class damage { missing, directory, unreadable, empty, truncated, oversized };

const char* damage_name(damage d) {
    switch (d) {
    case damage::missing:
        return "missing";
    case damage::directory:
        return "directory";
    case damage::unreadable:
        return "unreadable";
    case damage::empty:
        return "empty";
    case damage::truncated:
        return "truncated";
    case damage::oversized:
        return "oversized";
    }
    return "?";
}

// What the game does about it: refuse to start (exit 1, a message on
// standard error), show the disk message and play on after the space bar,
// or simply play on.
enum class expect { refusal, disk_message, plays };

struct bad_file {
    const char* name;
    damage how;
    expect what;
};

std::string case_name(const ::testing::TestParamInfo<bad_file>& info) {
    std::string n = std::string(info.param.name) + "_" + damage_name(info.param.how);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// The start point's portrait, the testimony asked there and the sizes of
// the buffers the files go into.
constexpr const char* start_portrait = "dessind7.000";
constexpr const char* start_testimony = "tem042.txt";

const bad_file cases[] = {
    {"data.bin", damage::directory, expect::refusal},
    {"data.bin", damage::unreadable, expect::refusal},
    {"data.bin", damage::empty, expect::plays},
    {"data.bin", damage::truncated, expect::plays},
    {"data.bin", damage::oversized, expect::plays},
    {"carte.pix", damage::missing, expect::disk_message},
    {"carte.pix", damage::directory, expect::disk_message},
    {"carte.pix", damage::unreadable, expect::disk_message},
    {"carte.pix", damage::empty, expect::plays},
    {"carte.pix", damage::truncated, expect::plays},
    {"carte.pix", damage::oversized, expect::plays},
    {"titre.pix", damage::missing, expect::disk_message},
    {"titre.pix", damage::truncated, expect::plays},
    {"titre.pix", damage::oversized, expect::plays},
    {start_portrait, damage::missing, expect::disk_message},
    {start_portrait, damage::directory, expect::disk_message},
    {start_portrait, damage::empty, expect::plays},
    {start_portrait, damage::truncated, expect::plays},
    {start_portrait, damage::oversized, expect::plays},
    {start_testimony, damage::missing, expect::disk_message},
    {start_testimony, damage::unreadable, expect::disk_message},
    {start_testimony, damage::empty, expect::plays},
    {start_testimony, damage::truncated, expect::plays},
    {start_testimony, damage::oversized, expect::plays},
    {"tavro.cmp", damage::missing, expect::plays},
    {"tavro.cmp", damage::directory, expect::plays},
    {"tavro.cmp", damage::empty, expect::plays},
    {"tavro.cmp", damage::truncated, expect::plays},
    {"tavro.cmp", damage::oversized, expect::plays},
};

// Presses the space bar once for every file the game failed to open (each
// is one disk message waiting for it), once the message stands on the
// screen, as a player would.
struct disk_message_answerer : frame_test::player_script {
    size_t seen = 0;
    int pending = 0;
    int answered = 0;
    void play() override {
        const std::vector<std::string>& lines = test_backend::trace_lines();
        for (; seen < lines.size(); ++seen) {
            const std::string& l = lines[seen];
            if (l.find(" open ") == std::string::npos || l.find(" missing") == std::string::npos) continue;
            if (l.find("tavro.cmp") != std::string::npos) continue;  // the score has no message
            ++pending;
        }
        if (pending > 0 &&
            test_backend::screen_text().find("Appuyez sur la touche ESPACE") != std::string::npos) {
            machine::push_char(' ');
            --pending;
            ++answered;
        }
        player_script::play();
    }
};

struct hardening_bad_environment : frame_test::small_island, ::testing::WithParamInterface<bad_file> {
    disk_message_answerer answerer;

    void SetUp() override {
        frame_test::small_island::SetUp();
        // Something to ask at the start point.
        content.sightings.push_back({kind_question, 136, 62, day_first_slot, day_end_slot, 3, 42, ""});
        write_island();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir / "roziz" / GetParam().name, fs::perms::owner_all, ignored);
        frame_test::small_island::TearDown();
    }

    fs::path file() const { return dir / "roziz" / GetParam().name; }

    std::vector<uint8_t> contents() const {
        std::ifstream in(file(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::vector<uint8_t>& bytes) const {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    void apply(damage how) {
        std::vector<uint8_t> bytes = contents();
        switch (how) {
        case damage::missing:
            fs::remove(file());
            break;
        case damage::directory:
            fs::remove(file());
            fs::create_directory(file());
            break;
        case damage::unreadable:
            fs::permissions(file(), fs::perms::none);
            break;
        case damage::empty:
            write({});
            break;
        case damage::truncated:
            // Cut inside the header: every format's fields are then missing.
            bytes.resize(std::min<size_t>(bytes.size(), 3));
            write(bytes);
            break;
        case damage::oversized: {
            // Far past every buffer (the largest holds 19,999 bytes), the
            // tail a pattern that reads as every kind of record.
            for (size_t i = 0; bytes.size() < 30000; ++i) bytes.push_back(uint8_t(i * 37 + 11));
            write(bytes);
            break;
        }
        }
    }

    // Through the credits and the prologue to the day; look, search,
    // question, act, the gallery and the music key; then quit.
    void play_a_little() {
        key(' ');
        wait(1.5);
        key(' ');
        until([] { return traced_at("video-mode 4").size() >= 3; });
        wait(3);
        for (char c : std::string("RFIAPMM")) {
            key(uint8_t(c));
            wait(4);
        }
        key('!');
    }
};

TEST_P(hardening_bad_environment, gives_the_defined_behaviour) {
    const bad_file& c = GetParam();
    if (c.how == damage::unreadable && ::geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads files whatever their permissions; "
                        "the directory case covers a file that cannot be opened";
    apply(c.how);
    play_a_little();
    script.steps.swap(answerer.steps);
    ::testing::internal::CaptureStderr();
    const outcome how = run([] { game_main(0); }, 200.0, answerer);
    const std::string message = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(how, outcome::exited) << "the game did not end by itself";
    if (c.what == expect::refusal) {
        EXPECT_EQ(exit_code, 1);
        EXPECT_NE(message.find("data.bin"), std::string::npos) << message;
        EXPECT_FALSE(test_backend::traced("video-mode 4")) << "a screen was shown before refusing";
        return;
    }
    // It played to the end: every key was read, the quit key ended it.
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_EQ(answerer.next, answerer.steps.size()) << "the script was not played to its end";
    EXPECT_EQ(test_backend::trace_events().back(), "exit 0");
    if (c.what == expect::disk_message) {
        EXPECT_GE(answerer.answered, 1) << "no disk message on the screen";
        EXPECT_EQ(answerer.pending, 0) << "a failed open without its disk message";
    } else {
        EXPECT_EQ(answerer.answered, 0) << "a disk message for a file that was there";
    }
}

INSTANTIATE_TEST_SUITE_P(data_files, hardening_bad_environment, ::testing::ValuesIn(cases), case_name);

}  // namespace

namespace {

struct hardening_start_up : frame_test::small_island {
    // The screen of the first look of the day, read back.
    std::string first_look() {
        key(' ');
        wait(1.5);
        key(' ');
        until([] { return traced_at("video-mode 4").size() >= 3; });
        wait(3);
        snap("look");
        run([] { game_main(0); }, 60);
        return shot("look").text;
    }
};

TEST_F(hardening_start_up, a_data_file_longer_than_its_buffer_plays_as_its_first_19999_bytes) {
    const std::string intact = first_look();
    ASSERT_NE(intact.find("PAYSAGE 0"), std::string::npos) << intact;

    std::vector<uint8_t> bytes;
    {
        std::ifstream in(dir / "roziz" / "data.bin", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_LT(bytes.size(), 19999u);
    bytes.resize(25000, 0xFF);  // bytes no record could use
    std::ofstream(dir / "roziz" / "data.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    test_backend::reset(dir.string());
    script = {};
    EXPECT_EQ(first_look(), intact);
}

TEST_F(hardening_start_up, a_start_directory_that_does_not_exist_is_refused_on_stderr) {
    test_backend::reset((dir / "nowhere").string());
    ::testing::internal::CaptureStderr();
    const outcome how = run([] { game_main(0); }, 5);
    const std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(how, outcome::exited);
    EXPECT_EQ(exit_code, 1);
    EXPECT_NE(message.find("data.bin"), std::string::npos) << message;
    EXPECT_FALSE(test_backend::traced("video-mode 4"));
}

}  // namespace
