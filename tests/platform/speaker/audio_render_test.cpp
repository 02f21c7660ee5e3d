// SPDX-License-Identifier: GPL-2.0-or-later
// The rendered sound, measured in audio.wav: pitch, length, joins, silence, band limit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/speaker/audio_render.h"
#include "support/sound_support.h"

using namespace sound_test;

namespace {

constexpr int64_t ms = 1000000;

double seconds(int64_t t_ns) { return t_ns / 1e9; }

struct sound_render : ::testing::Test {
    void SetUp() override { power_on(); }
};

// Magnitude of a Hann-windowed DFT at f over samples [from, from + n).
double magnitude(const std::vector<int16_t>& x, size_t from, size_t n, double f) {
    const double pi = 3.14159265358979323846;
    double re = 0, im = 0;
    for (size_t i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2 * pi * i / (n - 1));
        double phase = 2 * pi * f * i / rate;
        re += w * x[from + i] * std::cos(phase);
        im -= w * x[from + i] * std::sin(phase);
    }
    return std::sqrt(re * re + im * im);
}

double rms(const std::vector<int16_t>& x, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / (to - from));
}

size_t at(double t_s) { return static_cast<size_t>(t_s * rate); }

TEST_F(sound_render, score_note_is_a440_for_eleven_ticks_then_the_end_silences) {
    // tempo 10 x length 40 = 400: eleven ticks of A4, then the end code.
    set_score({0xAA, 0x28, 0x84, 0xCA, 0xFF});
    int64_t end = tick_ns(16);
    std::vector<int16_t> x = record([] { music_start(); }, end);
    EXPECT_EQ(static_cast<int64_t>(x.size()), audio_sample_at(end));
    EXPECT_EQ(music_enabled, 0);

    std::vector<edge> e = find_edges(x);
    ASSERT_GT(e.size(), 100u);
    EXPECT_NEAR(frequency(e), 440.0, 1.0);
    EXPECT_NEAR(frequency(e), 1193182.0 / 2712, 0.05);
    double half = 2712 / 2 / 1193182.0;
    double start = seconds(tick_ns(1)), stop = seconds(tick_ns(12));
    EXPECT_NEAR(e.front().t, start, 1.0 / rate);
    EXPECT_EQ(e.front().sign, 1);
    EXPECT_LE(e.back().t, stop + 1.0 / rate);
    EXPECT_GT(e.back().t, stop - half - 1.0 / rate);
    // Silent after the end code: exactly zero once the DC blocker settled.
    EXPECT_EQ(peak(x, at(stop + 0.3), x.size()), 0);
}

TEST_F(sound_render, score_beginning_with_the_end_code_is_silent) {
    set_score({0xFF, 0x84, 0xCA});
    std::vector<int16_t> x = record([] { music_start(); }, tick_ns(5));
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(peak(x, 0, x.size()), 0);
}

TEST_F(sound_render, music_stop_during_a_note_silences_it_at_once) {
    set_score({0xBF, 0x7F, 0x84, 0xCA, 0xFF});  // 5.5 s of A4
    int64_t stop_at = tick_ns(1) + 200 * ms + 123456;
    std::vector<int16_t> x = record(
        [&] {
            music_start();
            run_until(stop_at);
            music_stop();
        },
        stop_at + 500 * ms);
    std::vector<edge> e = find_edges(x);
    ASSERT_GT(e.size(), 100u);
    EXPECT_LE(e.back().t, seconds(stop_at) + 1.0 / rate);
    EXPECT_GT(e.back().t, seconds(stop_at) - 2712 / 2 / 1193182.0 - 1.0 / rate);
    EXPECT_EQ(peak(x, at(seconds(stop_at) + 0.3), x.size()), 0);
}

TEST_F(sound_render, square_tone_has_its_pitch_and_length_and_blocks_that_long) {
    int64_t t0 = 10 * ms;
    int64_t took = 0;
    std::vector<int16_t> x = record(
        [&] {
            run_until(t0);
            square_tone(200, 40);
            took = machine::now_ns() - t0;
        },
        100 * ms);
    EXPECT_EQ(took, 40 * 717000);  // 28.68 ms of the reference clock
    std::vector<edge> e = find_edges(x);
    ASSERT_EQ(e.size(), 40u);
    EXPECT_NEAR(frequency(e), 697.35, 0.5);
    double half = 717e-6;
    EXPECT_NEAR(e.front().t, seconds(t0), 1.0 / rate);
    EXPECT_NEAR(e.back().t + half - e.front().t, 0.02868, 0.00005);
}

TEST_F(sound_render, long_beep_four_times_is_one_unbroken_tone) {
    std::vector<int16_t> x = record(
        [] {
            run_until(5 * ms);
            for (int i = 0; i < 4; ++i) long_beep();
        },
        1100 * ms);
    std::vector<edge> e = find_edges(x);
    ASSERT_EQ(e.size(), 4u * 256);
    for (size_t i = 1; i < e.size(); ++i) {
        ASSERT_NE(e[i].sign, e[i - 1].sign) << i;
        ASSERT_NEAR(e[i].t - e[i - 1].t, 916.36e-6, 2e-6) << "gap before edge " << i;
    }
    EXPECT_NEAR(frequency(e), 545.6, 0.5);
    EXPECT_NEAR(e.back().t - e.front().t, 4 * 0.23458 - 916.36e-6, 0.0001);
}

TEST_F(sound_render, an_effect_cuts_off_the_note_that_sounds) {
    set_score({0xBF, 0x7F, 0x84, 0xCA, 0xFF});  // a long A4
    int64_t t = tick_ns(1) + 100 * ms;
    std::vector<int16_t> x = record(
        [&] {
            music_start();
            run_until(t);
            square_tone(200, 40);
        },
        t + 300 * ms);
    std::vector<edge> e = edges_between(find_edges(x), seconds(t) + 0.0005, 10);
    // After its first toggle only the effect sounds, then nothing: the
    // gate stays off until the music's next note.
    ASSERT_EQ(e.size(), 39u);
    for (size_t i = 1; i < e.size(); ++i) EXPECT_NEAR(e[i].t - e[i - 1].t, 717e-6, 5e-6) << i;
    EXPECT_LT(e.back().t, seconds(t) + 0.029);
}

TEST_F(sound_render, consecutive_notes_join_without_gap_or_click) {
    // Two ticks each: C4 E4 G4 G4 A4 C4, then the end.
    set_score({0xA1, 0x28, 0x84, 0xC1, 0xC5, 0xC8, 0xC8, 0xCA, 0xC1, 0xFF});
    const uint16_t divisors[] = {4567, 3623, 3045, 3045, 2712, 4567};
    std::vector<int16_t> x = record([] { music_start(); }, tick_ns(16));
    std::vector<edge> e = find_edges(x);
    auto slope = [&](size_t from, size_t to) {
        int s = 0;
        for (size_t n = std::max<size_t>(from, 1); n < to && n < x.size(); ++n)
            s = std::max(s, std::abs(x[n] - x[n - 1]));
        return s;
    };
    for (int j = 1; j < 6; ++j) {
        double join = seconds(tick_ns(1 + 2 * j));
        double before = divisors[j - 1] / 2 / 1193182.0, after = divisors[j] / 2 / 1193182.0;
        std::vector<edge> near = edges_between(e, join - 0.004, join + 0.004);
        ASSERT_GE(near.size(), 4u) << "join " << j;
        // The new note starts high at once: the speaker is never low for
        // longer than the old note's half-period; a high half may run into
        // the new note's first one.
        for (size_t i = 1; i < near.size(); ++i) {
            double stretch = near[i].t - near[i - 1].t;
            if (near[i - 1].sign < 0)
                EXPECT_LE(stretch, std::max(before, after) + 2.0 / rate) << "gap at join " << j;
            else
                EXPECT_LE(stretch, before + after + 2.0 / rate) << "join " << j;
        }
        // Steepest step at the join no worse than inside the notes.
        int steady =
            std::max(slope(at(join - 0.08), at(join - 0.01)), slope(at(join + 0.01), at(join + 0.08)));
        EXPECT_LE(slope(at(join - 0.003), at(join + 0.003)), steady * 1.02) << "click at join " << j;
    }
}

TEST_F(sound_render, highest_note_is_band_limited) {
    std::vector<int16_t> x = record([] { tone_on(604); }, 400 * ms);
    const double f0 = 1193182.0 / 604;
    const size_t from = at(0.1), n = 9600;
    double fundamental = magnitude(x, from, n, f0);
    // Odd harmonics above the Nyquist frequency would fold to these.
    for (int k = 17; k <= 31; k += 2) {
        double alias = std::fabs(48000 - k * f0);
        if (alias > 20000) continue;
        double db = 20 * std::log10(magnitude(x, from, n, alias) / fundamental);
        EXPECT_LT(db, -60.0) << "harmonic " << k << " folded to " << alias << " Hz";
    }
}

TEST_F(sound_render, level_has_no_dc_and_follows_the_volume) {
    const int volumes[] = {0, 50, 100, 200};
    for (int volume : volumes) {
        power_on();
        std::vector<int16_t> x = record(
            [] {
                tone_on(2712);
                run_until(1000 * ms);
                tone_off();
            },
            1500 * ms, volume);
        size_t from = at(0.5), to = at(1.0);
        double mean = 0;
        for (size_t i = from; i < to; ++i) mean += x[i];
        mean /= (to - from);
        double expected = amplitude / 2 * volume / 100;  // -12 dBFS at 100
        EXPECT_NEAR(rms(x, from, to), expected, expected * 0.05 + 0.5) << volume;
        EXPECT_LT(std::fabs(mean), expected * 0.01 + 0.5) << volume;
        EXPECT_LE(peak(x, 0, x.size()), std::min(32767.0, amplitude * 1.15 * volume / 100)) << volume;
        EXPECT_EQ(peak(x, at(1.3), x.size()), 0) << volume;
    }
}

TEST_F(sound_render, same_run_gives_the_same_samples) {
    auto play = [] {
        set_score({0xA2, 0x0A, 0x82, 0xC3, 0xE0, 0xC7, 0xFF});
        music_start();
        run_until(30 * ms);
        square_tone(180, 60);
    };
    std::vector<int16_t> a = record(play, 600 * ms);
    power_on();
    std::vector<int16_t> b = record(play, 600 * ms);
    EXPECT_GT(peak(a, 0, a.size()), 1000);
    EXPECT_EQ(a, b);
}

}  // namespace

// Silence taken in bulk gives the samples that rendering each one gives:
// tones, a speaker left on without a tone, long gaps, and steps of every size.
TEST(sound_render_silence, gives_exactly_what_rendering_gives) {
    struct port_write {
        int64_t t_ns;
        uint16_t port;
        uint8_t value;
    };
    const port_write writes[] = {
        {10 * ms, 0x43, 0xB6}, {10 * ms, 0x42, 0x98}, {10 * ms, 0x42, 0x0A},
        {10 * ms, 0x61, 3},    {130 * ms, 0x61, 0},   {2000 * ms, 0x61, 2},
        {2100 * ms, 0x61, 0},  {5000 * ms, 0x61, 3},  {5001 * ms, 0x61, 0},
    };
    auto render = [&](bool bulk, int64_t step_ns) {
        audio_renderer r;
        audio_renderer_init(r, 100, 0);
        std::vector<int16_t> out, chunk(audio_render_max);
        size_t next = 0;
        for (int64_t t = 0; t <= 9000 * ms; t += step_ns) {
            for (; next < std::size(writes) && writes[next].t_ns <= t; ++next) {
                while (r.time_ns < writes[next].t_ns) {
                    int n = audio_render(r, writes[next].t_ns, chunk.data(), audio_render_max);
                    out.insert(out.end(), chunk.begin(), chunk.begin() + n);
                }
                audio_renderer_write(r, writes[next].port, writes[next].value);
            }
            while (r.time_ns < t) {
                int64_t zeros = bulk ? audio_render_silence(r, t) : 0;
                if (zeros > 0) {
                    out.insert(out.end(), static_cast<size_t>(zeros), int16_t{0});
                    continue;
                }
                int n = audio_render(r, t, chunk.data(), audio_render_max);
                out.insert(out.end(), chunk.begin(), chunk.begin() + n);
            }
        }
        return out;
    };
    const std::vector<int16_t> each = render(false, 7 * ms);
    ASSERT_GT(each.size(), 8u * rate);
    EXPECT_GT(rms(each, at(0.02), at(0.12)), 1000);  // there is sound to keep
    for (int64_t step : {int64_t{1} * ms, 7 * ms, 333 * ms, 4000 * ms}) {
        std::vector<int16_t> bulk = render(true, step);
        size_t common = std::min(bulk.size(), each.size());
        ASSERT_GT(common, 7u * rate) << step;
        EXPECT_TRUE(std::equal(bulk.begin(), bulk.begin() + common, each.begin()))
            << "steps of " << step / ms << " ms";
    }
}

// A device's drift corrected piece by piece: a tone fed in pieces one sample
// longer (or shorter) than the device takes comes out with no step steeper
// than the tone's own edges, across the joins of the pieces too, and the
// sample doubled sits where the wave is flat, never inside an edge.
TEST(sound_render_fit, drift_is_taken_where_the_wave_is_flat) {
    power_on();
    const std::vector<int16_t> recorded = record([] { tone_on(2712); }, 1500 * ms);
    const std::vector<int16_t> tone(recorded.begin() + at(0.01), recorded.end());
    const int swing = steepest_step(tone);
    ASSERT_GT(swing, 1000);
    constexpr int want = 1024;
    for (int extra : {+1, -1}) {
        const int have = want + extra;
        std::vector<int16_t> out, piece(want);
        int pieces = 0;
        for (size_t from = 0; from + have <= tone.size(); from += have, ++pieces) {
            const int k = audio_fit(&tone[from], have, piece.data(), want);
            ASSERT_GE(k, 1) << extra;
            ASSERT_LE(k, have - 2) << extra;
            // The two samples either side of the one taken out or doubled.
            EXPECT_LE(std::abs(tone[from + k + 1] - tone[from + k - 1]), swing / 50)
                << extra << " piece " << pieces;
            // The rest is the tone as it was, in order.
            for (int i = 0; i < want; ++i) {
                const int source = i < k || (extra < 0 && i == k) ? i : extra > 0 ? i + 1 : i - 1;
                ASSERT_EQ(piece[i], tone[from + source]) << extra << " piece " << pieces << " sample " << i;
            }
            out.insert(out.end(), piece.begin(), piece.end());
        }
        ASSERT_GT(pieces, 60);  // pieces meet the tone at every phase of its period
        EXPECT_LE(steepest_step(out), swing) << extra;
    }
}

// The counts it does not fit: equal, further apart, or nothing to give.
TEST(sound_render_fit, other_counts_are_copied_and_nothing_is_zeros) {
    const std::vector<int16_t> in = {5, 9, 9, 9, 30, 31};
    struct fit_case {
        int have, want, at;
        std::vector<int16_t> out;
    } cases[] = {
        {6, 6, -1, {5, 9, 9, 9, 30, 31}},  // in step: a copy
        {6, 3, -1, {5, 9, 9}},             // far apart: the first
        {4, 6, -1, {5, 9, 9, 9, 9, 9}},    // far apart: the last repeated
        {6, 5, 2, {5, 9, 9, 30, 31}},      // one out, where it is flat
        {5, 6, 2, {5, 9, 9, 9, 9, 30}},    // one doubled, where it is flat
        {2, 1, 1, {5}},                    // too short to choose: the last
        {1, 2, 0, {5, 5}},                 //
        {0, 3, -1, {0, 0, 0}},             // nothing: silence
    };
    for (const fit_case& c : cases) {
        std::vector<int16_t> out(static_cast<size_t>(c.want), -1);
        EXPECT_EQ(audio_fit(in.data(), c.have, out.data(), c.want), c.at) << c.have << " into " << c.want;
        EXPECT_EQ(out, c.out) << c.have << " into " << c.want;
    }
}
