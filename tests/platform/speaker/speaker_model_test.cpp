// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker model (channel 2 in mode 3, port 0x61) and the port service's trace.
#include <string>
#include <vector>

#include "platform/services/speaker_ports.h"
#include "platform/speaker/speaker_model.h"
#include "support/sound_support.h"

using namespace sound_test;

namespace {

// The first nanosecond of input clock k after t0.
int64_t clock_ns(int64_t t0, int64_t k) { return t0 + (k * 1000000000 + 1193181) / 1193182; }

void program(speaker_model& m, int64_t t, uint16_t divisor) {
    speaker_model_write(m, t, 0x61, 0x03);
    speaker_model_write(m, t, 0x43, 0xB6);
    speaker_model_write(m, t, 0x42, static_cast<uint8_t>(divisor));
    speaker_model_write(m, t, 0x42, static_cast<uint8_t>(divisor >> 8));
}

TEST(sound_speaker_model, mode_three_is_high_for_ceil_half_and_low_for_floor_half) {
    const uint16_t divisors[] = {2, 5, 6, 2712, 65535};
    for (uint16_t n : divisors) {
        speaker_model m;
        const int64_t t0 = 1000;
        program(m, t0, n);
        int64_t high = (n + 1) / 2;
        // Sample inside each clock of two periods.
        for (int64_t k = 0; k < 2 * n && k < 400; ++k) {
            bool expect = (k % n) < high;
            int64_t t = clock_ns(t0, k) + 400;  // well inside clock k
            ASSERT_EQ(speaker_channel_output(m, t), expect) << n << " clock " << k;
            ASSERT_EQ(speaker_input(m, t), expect);
        }
        // The edges fall on the clock boundaries.
        EXPECT_EQ(speaker_next_edge(m, t0), clock_ns(t0, high));
        EXPECT_EQ(speaker_next_edge(m, clock_ns(t0, high)), clock_ns(t0, n));
        EXPECT_EQ(speaker_tone(m), n);
    }
}

TEST(sound_speaker_model, count_zero_is_sixty_five_thousand_five_hundred_thirty_six) {
    speaker_model m;
    program(m, 0, 0);
    EXPECT_EQ(speaker_tone(m), 65536u);
    EXPECT_EQ(speaker_next_edge(m, 0), clock_ns(0, 32768));
}

TEST(sound_speaker_model, gate_and_data_bits) {
    speaker_model m;
    program(m, 0, 100);
    int64_t low_time = clock_ns(0, 60);  // in the low half of the first period
    ASSERT_FALSE(speaker_input(m, low_time));
    // Gate low: output held high, the speaker follows the data bit alone.
    speaker_model_write(m, low_time, 0x61, 0x02);
    EXPECT_TRUE(speaker_channel_output(m, low_time + 100000));
    EXPECT_TRUE(speaker_input(m, low_time + 100000));
    EXPECT_EQ(speaker_next_edge(m, low_time), no_edge);
    EXPECT_EQ(speaker_tone(m), 0u);
    // Data low: silent whatever the channel does.
    speaker_model_write(m, low_time, 0x61, 0x00);
    EXPECT_FALSE(speaker_input(m, low_time + 1000));
    EXPECT_EQ(speaker_next_edge(m, low_time), no_edge);
    // The gate's rise starts a fresh period, output high.
    int64_t rise = low_time + 5000000;
    speaker_model_write(m, rise, 0x61, 0x03);
    EXPECT_TRUE(speaker_input(m, rise));
    EXPECT_EQ(speaker_next_edge(m, rise), clock_ns(rise, 50));
}

TEST(sound_speaker_model, control_word_holds_the_output_until_the_count_is_whole) {
    speaker_model m;
    program(m, 0, 100);
    speaker_model_write(m, 10, 0x43, 0xB6);
    EXPECT_TRUE(speaker_channel_output(m, clock_ns(0, 70)));
    EXPECT_EQ(speaker_tone(m), 0u);
    speaker_model_write(m, 20, 0x42, 50);
    EXPECT_EQ(speaker_tone(m), 0u);  // low byte only so far
    speaker_model_write(m, 30, 0x42, 0);
    EXPECT_EQ(speaker_tone(m), 50u);
    speaker_model_write(m, 40, 0x43, 0x76);  // channel 1: not ours
    EXPECT_EQ(speaker_tone(m), 50u);
}

// ---- the port service ---------------------------------------------------------------

std::vector<std::string> tone_events() {
    std::vector<std::string> tones;
    for (const std::string& e : test_backend::trace_events())
        if (e.rfind("tone-", 0) == 0) tones.push_back(e);
    return tones;
}

TEST(sound_speaker_ports, port_sixty_one_reads_back_and_writes_reach_the_sink) {
    power_on();
    speaker_ports::out(0x61, 0xA5);
    EXPECT_EQ(speaker_ports::in(0x61), 0xA5);
    speaker_ports::out(0x40, 0x12);  // not a speaker port
    ASSERT_EQ(test_backend::speaker_writes().size(), 1u);
    EXPECT_EQ(test_backend::speaker_writes()[0].value, 0xA5);
    test_backend::reset();
    EXPECT_EQ(speaker_ports::in(0x61), 0);  // power-on
}

TEST(sound_speaker_ports, trace_names_each_timer_tone_once) {
    power_on();
    tone_on(2712);
    tone_off();
    tone_on(2712);  // again: a count already stands
    tone_on(1356);  // changed while sounding
    tone_off();
    tone_off();
    square_tone(200, 40);  // no timer tone
    EXPECT_EQ(tone_events(), (std::vector<std::string>{"tone-on 2712", "tone-off", "tone-on 2712",
                                                       "tone-on 1356", "tone-off"}));
}

TEST(sound_speaker_ports, trace_shows_an_effect_cutting_a_note_and_a_restarted_count) {
    power_on();
    tone_on(2712);
    square_tone(200, 2);
    EXPECT_EQ(tone_events(), (std::vector<std::string>{"tone-on 2712", "tone-off"}));
    // Gate and data back on over the standing count sound it again.
    speaker_ports::out(0x61, 0x03);
    speaker_ports::out(0x61, 0x00);
    EXPECT_EQ(tone_events(),
              (std::vector<std::string>{"tone-on 2712", "tone-off", "tone-on 2712", "tone-off"}));
}

}  // namespace
