// SPDX-License-Identifier: GPL-2.0-or-later
// Sound test support: a fresh player, scores, WAV capture and edge measurement.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/audio_wav.h"
#include "platform/machine/machine.h"
#include "platform/speaker/speaker_model.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "support/program_state.h"
#include "support/test_backend.h"

namespace sound_test {

constexpr double rate = 48000.0;
constexpr double tick_s = 65536.0 / 1193182.0;
constexpr double amplitude = 16384.0;  // the renderer's default full swing

// Power-on machine, the player installed and stopped, no score.
inline void power_on(const std::string& start_dir = ".") {
    test_backend::reset(start_dir);
    reset_music_state();
    music_install();
}

inline void set_score(const std::vector<uint8_t>& events) {
    for (size_t i = 0; i < events.size(); ++i) score_buffer[i] = events[i];
    score_length = static_cast<uint16_t>(events.size());
}

// Lets reference time pass up to t_ns, the ticks running meanwhile.
inline void run_until(int64_t t_ns) {
    int64_t now = machine::now_ns();
    if (t_ns > now) machine::spend(t_ns - now);
}

inline int64_t tick_ns(int k) { return machine::tick_time_ns(k); }

// The timer tone the recorded port writes leave sounding (0: none).
inline uint32_t sounding_divisor() {
    speaker_model m;
    for (const test_backend::port_write& w : test_backend::speaker_writes())
        speaker_model_write(m, w.t_ns, w.port, w.value);
    return speaker_tone(m);
}

inline std::string temp_path(const std::string& what) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return "/tmp/zambrelo-sound-" + std::to_string(getpid()) + "-" + info->name() + "-" + what;
}

struct wav_file {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

inline uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

inline wav_file read_wav(const std::string& path) {
    wav_file w;
    std::vector<uint8_t> b;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
    if (le(b, 4, 4) != b.size() - 8 || le(b, 40, 4) != b.size() - 44) return w;
    w.format = static_cast<int>(le(b, 20, 2));
    w.channels = static_cast<int>(le(b, 22, 2));
    w.rate = static_cast<int>(le(b, 24, 4));
    w.bits = static_cast<int>(le(b, 34, 2));
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<int16_t>(le(b, i, 2)));
    return w;
}

// Renders what `play` does to the speaker, up to end_ns, through audio.wav.
inline std::vector<int16_t> record(const std::function<void()>& play, int64_t end_ns, int volume = 100) {
    std::string path = temp_path("audio.wav");
    std::string error;
    EXPECT_TRUE(audio_wav_open(path, volume, error)) << error;
    play();
    run_until(end_ns);
    EXPECT_TRUE(audio_wav_close(end_ns, error)) << error;
    wav_file w = read_wav(path);
    std::remove(path.c_str());
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 48000);
    EXPECT_EQ(w.bits, 16);
    return w.samples;
}

struct edge {
    double t;  // seconds
    int sign;  // +1 rising, -1 falling
};

// Edges are the peaks of x[n] - x[n-2], placed to a fraction of a sample.
inline std::vector<edge> find_edges(const std::vector<int16_t>& x, double threshold = 0.4 * amplitude) {
    std::vector<edge> edges;
    auto d = [&](size_t n) { return static_cast<double>(x[n]) - x[n - 2]; };
    for (size_t n = 3; n + 1 < x.size(); ++n) {
        double a = d(n - 1), b = d(n), c = d(n + 1);
        int sign = b > threshold ? 1 : b < -threshold ? -1 : 0;
        if (sign == 0) continue;
        if (sign * b < sign * a || sign * b <= sign * c) continue;
        double curve = a - 2 * b + c;
        double offset = curve != 0 ? 0.5 * (a - c) / curve : 0;
        edges.push_back({(n - 1 + offset) / rate, sign});
    }
    return edges;
}

inline std::vector<edge> edges_between(const std::vector<edge>& all, double from, double to) {
    std::vector<edge> some;
    for (const edge& e : all)
        if (e.t >= from && e.t < to) some.push_back(e);
    return some;
}

// Frequency from the first and last rising edges.
inline double frequency(const std::vector<edge>& edges) {
    double first = -1, last = -1;
    int rising = 0;
    for (const edge& e : edges) {
        if (e.sign < 0) continue;
        if (first < 0) first = e.t;
        last = e.t;
        ++rising;
    }
    return rising < 2 ? 0 : (rising - 1) / (last - first);
}

// The periods, in seconds, from each rising edge to the next.
inline std::vector<double> rising_periods(const std::vector<edge>& edges) {
    std::vector<double> periods;
    double last = -1;
    for (const edge& e : edges) {
        if (e.sign < 0) continue;
        if (last >= 0) periods.push_back(e.t - last);
        last = e.t;
    }
    return periods;
}

// The greatest difference, in seconds, between one period (rising edge to
// rising edge) and the usual one: a tone that starts or goes on whole has
// every period within a sample or two of the others.
inline double most_uneven_period(const std::vector<edge>& edges) {
    const std::vector<double> periods = rising_periods(edges);
    if (periods.empty()) return 0;
    std::vector<double> sorted = periods;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double usual = sorted[sorted.size() / 2];
    double most = 0;
    for (double p : periods) most = std::max(most, std::abs(p - usual));
    return most;
}

// The steepest step from one sample to the next, but for those within
// `skip` samples of sample `around`.
inline int steepest_step(const std::vector<int16_t>& x, size_t around = 0, size_t skip = 0) {
    int s = 0;
    for (size_t n = 1; n < x.size(); ++n)
        if (n + skip < around || n > around + skip) s = std::max(s, std::abs(x[n] - x[n - 1]));
    return s;
}

inline int peak(const std::vector<int16_t>& x, size_t from, size_t to) {
    int p = 0;
    for (size_t n = from; n < to && n < x.size(); ++n) p = std::max(p, std::abs(static_cast<int>(x[n])));
    return p;
}

}  // namespace sound_test
