// SPDX-License-Identifier: GPL-2.0-or-later
// The window's audio device, on SDL's disk and dummy drivers.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/window/audio.h"
#include "support/sound_support.h"

using namespace sound_test;

namespace {

// Keeps the reference clock on the wall clock, as the window does, for
// `seconds`, calling `at` with each new reference time.
template <typename F>
void play_paced(double seconds, F at) {
    auto start = std::chrono::steady_clock::now();
    int64_t t0 = machine::now_ns();
    for (;;) {
        int64_t wall =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (wall > seconds * 1e9) break;
        run_until(t0 + wall);
        at(machine::now_ns() - t0);
        window_audio_clock(machine::now_ns());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<int16_t> read_raw(const std::string& path) {
    std::vector<int16_t> x;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int16_t v;
        while (std::fread(&v, sizeof v, 1, f) == 1) x.push_back(v);
        std::fclose(f);
    }
    return x;
}

TEST(sound_window_audio, disk_driver_plays_the_tone_at_its_pitch_and_length) {
    std::string path = temp_path("disk.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    power_on();
    ASSERT_TRUE(window_audio_open(100, false, ""));
    bool on = false, off = false;
    uint64_t corrected = 0;
    play_paced(0.9, [&](int64_t t) {
        if (!on && t >= 200000000) {
            tone_on(2712);
            on = true;
        }
        if (!off && t >= 600000000) {
            tone_off();
            off = true;
            corrected = window_audio_corrections();
        }
    });
    window_audio_close();
    std::vector<int16_t> x = read_raw(path);
    std::remove(path.c_str());
    ASSERT_GT(x.size(), 48000u * 7 / 10);
    std::vector<edge> e = find_edges(x);
    ASSERT_GT(e.size(), 300u);
    EXPECT_NEAR(frequency(e), 440.0, 1.0);
    // The device opens in step with the game: in its first 0.6 s its own
    // drift (the disk driver's runs 1.6 % fast) needs no correction yet,
    // where a device opened a buffer out of step is corrected at every one.
    EXPECT_LE(corrected, 4u);
    EXPECT_NEAR(e.back().t - e.front().t, 0.4, 0.03);
    // No step anywhere steeper than the tone's own edges rendered headless:
    // no clicks from the device's buffers. But for the tone's end: the
    // game turns it off at a time of the wall clock's, which may cut a
    // period short just after its rising edge, as the speaker would.
    power_on();
    std::vector<int16_t> reference = record([] { tone_on(2712); }, 400000000);
    EXPECT_LE(steepest_step(x, static_cast<size_t>(e.back().t * rate), 48), steepest_step(reference) * 1.05);
}

TEST(sound_window_audio, dummy_driver_runs_and_closes_while_the_game_plays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    power_on();
    ASSERT_TRUE(window_audio_open(100, false, ""));
    int beeps = 0;
    play_paced(0.3, [&](int64_t) {
        if (beeps < 40) {
            square_tone(20, 200);
            ++beeps;
        }  // many writes
    });
    window_audio_close();
    EXPECT_EQ(beeps, 40);
}

TEST(sound_window_audio, muted_opens_no_device_and_leaves_the_speaker_sink) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    power_on();
    EXPECT_FALSE(window_audio_open(100, true, ""));
    tone_on(2712);
    EXPECT_EQ(test_backend::speaker_writes().size(), 4u);
    window_audio_close();  // harmless when not open
}

}  // namespace

namespace {

// The speaker as the game left it plays on after a pause (the device let go,
// then opened again), and a quiet window is silence in time with the game.
TEST(sound_window_audio, a_tone_held_across_a_pause_sounds_again_and_quiet_is_silence) {
    std::string path = temp_path("held.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    power_on();
    ASSERT_TRUE(window_audio_open(100, false, ""));
    tone_on(2712);
    play_paced(0.3, [](int64_t) {});
    window_audio_hold(true);
    EXPECT_FALSE(window_audio_lost());  // let go on purpose: nothing to look for
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    window_audio_hold(false);  // the disk driver starts its file again
    const uint64_t corrected = window_audio_corrections();
    play_paced(0.5, [](int64_t) {});
    EXPECT_LE(window_audio_corrections() - corrected, 4u) << "the device came back out of step";
    window_audio_silence(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // what was in the device's buffer
    std::vector<int16_t> before_quiet = read_raw(path);
    play_paced(0.4, [](int64_t) {});
    window_audio_close();
    window_audio_silence(false);
    std::vector<int16_t> x = read_raw(path);
    std::remove(path.c_str());
    ASSERT_GT(before_quiet.size(), 48000u * 4 / 10);
    std::vector<edge> e = find_edges(before_quiet);
    ASSERT_GT(e.size(), 100u) << "no tone after the pause";
    EXPECT_NEAR(frequency(e), 440.0, 1.0);
    ASSERT_GT(x.size(), before_quiet.size() + 48000u * 3 / 10);
    int loudest = 0;
    for (size_t n = before_quiet.size(); n < x.size(); ++n) loudest = std::max(loudest, std::abs(int(x[n])));
    EXPECT_EQ(loudest, 0) << "sound while quiet";
}

// A device that goes away is looked for again and found, the tone the game
// left on sounding again without a new write.
TEST(sound_window_audio, a_lost_device_is_opened_again_within_a_second_and_plays_on) {
    std::string path = temp_path("lost.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    power_on();
    ASSERT_TRUE(window_audio_open(100, false, ""));
    tone_on(2712);
    play_paced(0.2, [](int64_t) {});
    window_audio_device_removed(window_audio_device());
    EXPECT_TRUE(window_audio_lost());
    EXPECT_EQ(window_audio_device(), 0u);
    auto start = std::chrono::steady_clock::now();
    while (window_audio_lost() && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
        window_audio_serve();
        play_paced(0.01, [](int64_t) {});
    }
    EXPECT_FALSE(window_audio_lost());
    const uint64_t corrected = window_audio_corrections();
    play_paced(0.5, [](int64_t) {});
    EXPECT_LE(window_audio_corrections() - corrected, 4u) << "the device came back out of step";
    window_audio_close();
    std::vector<int16_t> x = read_raw(path);  // the disk driver's file, begun again on reopening
    std::remove(path.c_str());
    std::vector<edge> e = find_edges(x);
    ASSERT_GT(e.size(), 100u) << "no tone after the device came back";
    EXPECT_NEAR(frequency(e), 440.0, 1.0);
}

// A device asked for by a name that is not there: the default one plays,
// and one line says so; the library's own complaints stay off the terminal.
TEST(sound_window_audio, an_unknown_device_name_plays_on_the_default_and_says_so) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    power_on();
    testing::internal::CaptureStderr();
    const bool opened = window_audio_open(100, false, "no such device");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened);
    EXPECT_NE(window_audio_device(), 0u);
    EXPECT_EQ(said, "zambrelo: no sound device named 'no such device': playing on the default one\n");
    window_audio_close();
    EXPECT_EQ(window_audio_device(), 0u);
}

// No device at all: one line of the program's own, and the game runs silent.
TEST(sound_window_audio, no_device_is_one_line_and_silence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    power_on();
    testing::internal::CaptureStderr();
    const bool opened = window_audio_open(100, false, "");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_EQ(said, "zambrelo: no sound device: playing silently\n");
    EXPECT_FALSE(window_audio_lost());  // nothing is looked for
    tone_on(2712);
    EXPECT_EQ(test_backend::speaker_writes().size(), 4u);  // the speaker still the machine's
    window_audio_close();
}

// A long silence lets the device and its thread go; the next tone takes
// it again and sounds at its pitch, without a click.
TEST(sound_window_audio, a_long_silence_lets_the_device_go_and_the_next_tone_takes_it_again) {
    std::string path = temp_path("rest.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    power_on();
    ASSERT_TRUE(window_audio_open(100, false, ""));
    tone_on(2712);
    play_paced(0.3, [](int64_t) {});
    tone_off();
    play_paced(2.5, [](int64_t) {});  // quiet for more than two seconds: at rest
    size_t resting = read_raw(path).size();
    play_paced(0.3, [](int64_t) {});
    EXPECT_EQ(read_raw(path).size(), resting) << "the device still plays silence";
    tone_on(2712);  // the disk driver starts its file again
    play_paced(0.5, [](int64_t) {});
    window_audio_close();
    std::vector<int16_t> x = read_raw(path);
    std::remove(path.c_str());
    std::vector<edge> e = find_edges(x);
    ASSERT_GT(e.size(), 200u) << "no tone after the rest";
    EXPECT_NEAR(frequency(e), 440.0, 1.0);
    // The writes that start the tone reach the device in time, although the
    // first of them opens it: the first period is as long as the others.
    EXPECT_LE(most_uneven_period(e), 2.5 / rate);
    power_on();
    std::vector<int16_t> reference = record([] { tone_on(2712); }, 400000000);
    EXPECT_LE(steepest_step(x), steepest_step(reference) * 1.05);
}

}  // namespace
