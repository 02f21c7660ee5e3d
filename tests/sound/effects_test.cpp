// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker effects at the ports: what they write, when, and how long they block.
#include <vector>

#include "platform/services/speaker_ports.h"
#include "support/sound_support.h"

using namespace sound_test;

namespace {

// The tests read back the log of timed port writes that the backend keeps. The fixture's
// power_on() also starts that log afresh, which is why exact write counts can be expected.
struct sound_effects : ::testing::Test {
    void SetUp() override { power_on(); }
};

// Returns a copy in the original order, so an index is the position among the writes to this port
// alone, not in the whole log.
std::vector<test_backend::port_write> writes_to(uint16_t port) {
    std::vector<test_backend::port_write> some;
    for (const test_backend::port_write& w : test_backend::speaker_writes())
        if (w.port == port) some.push_back(w);
    return some;
}

TEST_F(sound_effects, tone_on_programs_channel_two_and_tone_off_leaves_other_bits) {
    const uint8_t others[] = {0x00, 0xFC, 0x4C, 0x30};
    for (uint8_t before : others) {
        // Repeated in each pass so that the log is empty again; the five writes are then the one
        // just below and the four made by tone_on.
        power_on();
        speaker_ports::out(0x61, before);
        tone_on(0x1234);
        const std::vector<test_backend::port_write>& w = test_backend::speaker_writes();
        ASSERT_EQ(w.size(), 5u);
        EXPECT_EQ(w[1].port, 0x61);
        // Bits 0 and 1 are switched on and the others kept: 0x4C becomes 0x4F, and tone_off brings
        // it back to 0x4C.
        EXPECT_EQ(w[1].value, before | 3);
        EXPECT_EQ(w[2].port, 0x43);
        EXPECT_EQ(w[2].value, 0xB6);
        EXPECT_EQ(w[3].port, 0x42);
        // The divisor goes out as two bytes to the same port, low byte first: 0x34, then 0x12.
        EXPECT_EQ(w[3].value, 0x34);
        EXPECT_EQ(w[4].port, 0x42);
        EXPECT_EQ(w[4].value, 0x12);
        EXPECT_EQ(sounding_divisor(), 0x1234u);
        tone_off();
        EXPECT_EQ(speaker_ports::in(0x61), before & ~3);
        EXPECT_EQ(sounding_divisor(), 0u);
    }
}

// The count of writes is wider than the argument because a count of 0 means 65536, which does not
// fit in 16 bits.
struct square_case {
    uint16_t half_period, half_periods;
    uint32_t writes;
    int64_t step_ns;
};

TEST_F(sound_effects, square_tone_toggles_the_data_bit_on_the_reference_clock) {
    // Each half-period costs 3560 ns per iteration plus 5000 ns. With 200 iterations that is
    // 717000 ns, and 40 of them last 28.68 ms.
    const square_case cases[] = {
        {200, 40, 40, 3560 * 200 + 5000}, {600, 40, 40, 3560 * 600 + 5000},
        {256, 3, 3, 3560 * 256 + 5000},   {1, 0, 65536, 3560 + 5000},  // 0 half-periods counts 65536
        {0, 2, 2, 3560LL * 65536 + 5000},                              // 0 iterations counts 65536
    };
    for (const square_case& c : cases) {
        power_on();
        // This write is entry 0 of the filtered log, which is why one more than c.writes is
        // expected and the loop starts at 1.
        speaker_ports::out(0x61, 0x4F);  // gate and data on, other bits set
        int64_t start = machine::now_ns();
        square_tone(c.half_period, c.half_periods);
        EXPECT_EQ(machine::now_ns() - start, c.step_ns * c.writes) << c.half_period << "," << c.half_periods;
        std::vector<test_backend::port_write> w = writes_to(0x61);
        ASSERT_EQ(w.size(), c.writes + 1);
        for (uint32_t i = 1; i <= c.writes; ++i) {
            // Gate cleared, other bits kept, the data bit alternating from 1.
            ASSERT_EQ(w[i].value, (i % 2 == 1) ? 0x4E : 0x4C) << i;
            // The first toggle comes at once and each wait follows its toggle, so the last write
            // is made one step before the function returns.
            ASSERT_EQ(w[i].t_ns, start + c.step_ns * (i - 1)) << i;
        }
        // The data bit stays as the last toggle left it: set after 3 writes, clear after 40.
        EXPECT_EQ(speaker_ports::in(0x61) & 2, (c.writes % 2) ? 2 : 0);
    }
}

TEST_F(sound_effects, long_beep_is_square_tone256_by256) {
    int64_t start = machine::now_ns();
    long_beep();
    std::vector<test_backend::port_write> w = writes_to(0x61);
    ASSERT_EQ(w.size(), 256u);
    // The spacing is 3560 * 256 + 5000 = 916360 ns. An even number of toggles leaves the data bit
    // off at the end.
    for (size_t i = 1; i < w.size(); ++i) ASSERT_EQ(w[i].t_ns - w[i - 1].t_ns, 916360) << i;
    EXPECT_EQ(machine::now_ns() - start, 256 * 916360);
    EXPECT_EQ(speaker_ports::in(0x61) & 3, 0);
}

TEST_F(sound_effects, effect_cuts_off_a_sounding_note_and_the_gate_stays_off) {
    tone_on(2712);
    ASSERT_EQ(sounding_divisor(), 2712u);
    // The number of writes so far is also the index of the first one square_tone will make.
    size_t before = test_backend::speaker_writes().size();
    square_tone(200, 40);
    const std::vector<test_backend::port_write>& w = test_backend::speaker_writes();
    ASSERT_GT(w.size(), before);
    EXPECT_EQ(w[before].value & 1, 0);  // the first toggle already has the gate off
    EXPECT_EQ(sounding_divisor(), 0u);
}

TEST_F(sound_effects, music_keeps_its_time_inside_an_effect_and_its_notes_are_cut_at_the_next_toggle) {
    // Notes of one tick each, then a long rest.
    set_score({0x84, 0xC1, 0xC3, 0xC5, 0xC6, 0xC8, 0xA1, 0x7F, 0xC0, 0xFF});
    music_start();
    // 200 half-periods of 1785000 ns make 0.357 s. The music has to advance during this blocking
    // call, as nothing else runs meanwhile.
    square_tone(500, 200);  // about 0.36 s: six ticks
    EXPECT_EQ(score_position, 9);
    const std::vector<test_backend::port_write>& w = test_backend::speaker_writes();
    int notes = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        // The effect writes with the gate bit off, so a write with both low bits on can only be a
        // note starting.
        if (w[i].port != 0x61 || (w[i].value & 3) != 3) continue;
        ++notes;
        // The effect's next toggle, gate off, within one of its half-periods.
        size_t j = i + 1;
        while (j < w.size() && w[j].port != 0x61) ++j;
        // Stops the test if no later write to the port exists, before w[j] is used.
        ASSERT_LT(j, w.size());
        EXPECT_EQ(w[j].value & 1, 0);
        // A note begun in the middle of the effect sounds for at most one half-period, here 1.785
        // ms, before the next toggle closes the gate.
        EXPECT_LE(w[j].t_ns - w[i].t_ns, 3560 * 500 + 5000);
    }
    EXPECT_EQ(notes, 5);
    EXPECT_EQ(sounding_divisor(), 0u);
}

}  // namespace
