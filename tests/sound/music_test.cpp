// SPDX-License-Identifier: GPL-2.0-or-later
// The music player: tick timing, event codes, score loading and switching.
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <vector>

#include "support/sound_support.h"

using namespace sound_test;

namespace {

// Ticks from the tick that fetches the score's first timed event until the
// tick that fetches the end code after it.
int ticks_until_end(const std::vector<uint8_t>& events) {
    // The end code goes on a copy, and fetching it turns music_enabled from 1 to 0, which is what
    // the loop below waits for.
    std::vector<uint8_t> score = events;
    score.push_back(0xFF);
    set_score(score);
    music_start();
    music_tick();
    int ticks = 0;
    // The cap of 1000 turns a score that does not switch itself off into a wrong count rather than
    // a hang.
    while (music_enabled == 1 && ticks < 1000) {
        music_tick();
        ++ticks;
    }
    return ticks;
}

// The divisor sounding after one tick of a score.
uint32_t first_tick_divisor(const std::vector<uint8_t>& events) {
    set_score(events);
    music_start();
    music_tick();
    return sounding_divisor();
}

// Tempo, length and octave survive a stop and a new start, so tests that try several scores call
// power_on again before each one.
struct sound_music : ::testing::Test {
    void SetUp() override { power_on(); }
};

struct duration_case {
    uint8_t length, tempo;
    int ticks;
};

// The ticks are length * tempo + 40, divided by 40 and rounded up: 80 * 1 + 40 = 120 gives 3,
// while 81 * 1 + 40 = 121 gives 4. The largest pair, 127 * 31 + 40 = 3977, gives 100.
TEST_F(sound_music, note_lasts_one_tick_more_per_forty_of_length_times_tempo) {
    const duration_case cases[] = {
        {0, 0, 1},  {127, 0, 1}, {0, 31, 1}, {1, 1, 2},  {8, 5, 2},    {20, 2, 2},
        {41, 1, 3}, {3, 14, 3},  {80, 1, 3}, {81, 1, 4}, {40, 10, 11}, {127, 31, 100},
    };
    for (const duration_case& c : cases) {
        power_on();
        uint8_t set_tempo = static_cast<uint8_t>(0xA0 | c.tempo);
        EXPECT_EQ(ticks_until_end({set_tempo, c.length, 0xC1}), c.ticks)
            << "length " << int(c.length) << " tempo " << int(c.tempo);
        power_on();
        EXPECT_EQ(ticks_until_end({set_tempo, c.length, 0xC0}), c.ticks)
            << "rest, length " << int(c.length) << " tempo " << int(c.tempo);
    }
}

// 0xA0 is the first tempo code, tempo 0, and no octave code: after tempo 31
// it brings back notes of a tick, and the octave chosen before stays.
TEST_F(sound_music, code_a0_sets_tempo_zero_and_keeps_the_octave) {
    EXPECT_EQ(ticks_until_end({0xBF, 0xA0, 127, 0xC1}), 1);
    power_on();
    EXPECT_EQ(first_tick_divisor({0x84, 0xA0, 0xC1}), divisor_table[24]);
}

TEST_F(sound_music, wait_codes_give_one_silent_tick) {
    for (int code = 0xE0; code <= 0xFE; ++code) {
        power_on();
        // After a note of five ticks, the wait adds one.
        EXPECT_EQ(ticks_until_end({0xA1, 0x7F, 0xC1, static_cast<uint8_t>(code)}), 6) << code;
        power_on();
        // No length or tempo is set here, so the note lasts a single tick and the second tick
        // already reaches the wait.
        set_score({0x84, 0xC1, static_cast<uint8_t>(code), 0xFF});
        music_start();
        music_tick();
        music_tick();  // the wait silences the note before it
        EXPECT_EQ(sounding_divisor(), 0u);
        EXPECT_EQ(music_enabled, 1);
        power_on();
        set_score({static_cast<uint8_t>(code), 0xFF});
        music_start();
        music_tick();
        EXPECT_EQ(score_position, 1);
        EXPECT_EQ(music_enabled, 1);
        music_tick();
        EXPECT_EQ(music_enabled, 0) << code;
    }
}

TEST_F(sound_music, length_octave_and_tempo_codes_take_no_time) {
    // Each setting comes twice and the later one must win: octave code 4 then 1 gives base 48,
    // tempo 5 then 2, length 16 then 127. The countdown is 254 + 40 = 294.
    set_score({0x84, 0xA5, 0x10, 0x81, 0x7F, 0xA2, 0xC1, 0xFF});
    music_start();
    music_tick();
    EXPECT_EQ(score_position, 7);  // everything up to and with the note
    EXPECT_EQ(note_length, 0x7F);
    EXPECT_EQ(tempo, 2);
    EXPECT_EQ(octave_base, 48);
    EXPECT_EQ(note_countdown, 127 * 2 + 40);
    EXPECT_EQ(sounding_divisor(), divisor_table[48]);
}

TEST_F(sound_music, note_codes_with_bit_four_sound_as_without) {
    for (int n = 0; n < 16; ++n) {
        power_on();
        uint32_t plain = first_tick_divisor({0x84, static_cast<uint8_t>(0xC0 | n)});
        power_on();
        uint32_t aliased = first_tick_divisor({0x84, static_cast<uint8_t>(0xD0 | n)});
        EXPECT_EQ(aliased, plain) << n;
        // Code 0 is the rest; code n sounds entry base + n - 1, so with base 24 code 1 reads entry
        // 24 and code 15 entry 38.
        EXPECT_EQ(plain, n == 0 ? 0u : divisor_table[24 + n - 1]) << n;
    }
}

TEST_F(sound_music, octave_codes_select_their_base) {
    const uint16_t bases[9] = {0, 48, 36, 0, 24, 0, 0, 0, 12};
    for (int code = 0; code < 9; ++code) {
        // The leading 0x88 sets base 12 first, so that a base of 0, as for codes 0, 3, 5, 6 and 7,
        // must come from the code under test and not from the state after power_on.
        power_on();
        EXPECT_EQ(first_tick_divisor({0x88, static_cast<uint8_t>(0x80 | code), 0xC1}),
                  divisor_table[bases[code]])
            << code;
        EXPECT_EQ(octave_base, bases[code]);
    }
}

TEST_F(sound_music, divisor_table_holds_the_equal_tempered_scale) {
    EXPECT_EQ(divisor_table[0], 18268);
    EXPECT_EQ(divisor_table[24], 4567);
    EXPECT_EQ(divisor_table[59], 604);
    for (int i = 0; i < 60; ++i) {
        // Entry 33 is the A of 440 Hz and twelve entries make an octave: 1193182 / 440 is 2711.8,
        // stored as 2712. Divisors are whole numbers, so the coarsest steps are at the top, where
        // one unit of 604 is about 2.9 cents.
        double ideal = 1193182.0 / (440.0 * std::pow(2.0, (i - 33) / 12.0));
        double cents = 1200.0 * std::log2(ideal / divisor_table[i]);
        EXPECT_LT(std::fabs(cents), 3.0) << i;
        if (i % 12 == 9) {
            EXPECT_EQ(divisor_table[i], std::lround(ideal)) << "every A is exact, " << i;
        }
    }
}

TEST_F(sound_music, octave_codes_without_entry_are_skipped) {
    for (int code = 0x89; code <= 0x9F; ++code) {
        power_on();
        EXPECT_EQ(first_tick_divisor({0x84, static_cast<uint8_t>(code), 0xC1}), divisor_table[24]) << code;
        EXPECT_EQ(octave_base, 24);
        EXPECT_EQ(score_position, 3);  // and took no time
    }
}

TEST_F(sound_music, note_beyond_the_table_keeps_its_time_silently) {
    EXPECT_EQ(first_tick_divisor({0x81, 0xCC}), 604u);  // index 59, the top
    // Base 48 with codes 13 to 15 points past the last entry, 59; 0xDF acts as 0xCF and also means
    // 62. Length 40 at tempo 1 still counts 80, which is two ticks.
    const uint8_t beyond[] = {0xCD, 0xCE, 0xCF, 0xDF};  // indexes 60 to 62
    for (uint8_t note : beyond) {
        power_on();
        EXPECT_EQ(ticks_until_end({0x81, 0xA1, 0x28, note}), 2) << int(note);
        power_on();
        EXPECT_EQ(first_tick_divisor({0x81, 0xA1, 0x28, note}), 0u) << int(note);
        EXPECT_EQ(note_countdown, 40 + 40);
    }
}

TEST_F(sound_music, end_code_silences_and_switches_off_and_rewinds) {
    set_score({0xA1, 0x28, 0x84, 0xCA, 0xFF});
    music_start();
    music_tick();
    ASSERT_EQ(sounding_divisor(), 2712u);
    music_tick();
    music_tick();  // the note's countdown runs out: the end code
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(score_position, 0);
    // A countdown of 1 is used up by the first tick after the next start, so the score begins
    // again without delay.
    EXPECT_EQ(note_countdown, 1);
    EXPECT_EQ(sounding_divisor(), 0u);
    for (int i = 0; i < 5; ++i) music_tick();
    EXPECT_EQ(sounding_divisor(), 0u);  // stays silent
    music_start();
    music_tick();
    EXPECT_EQ(score_position, 4);  // the score again from its first byte
    EXPECT_EQ(sounding_divisor(), 2712u);
}

TEST_F(sound_music, score_starting_with_the_end_code_gives_one_silent_tick) {
    set_score({0xFF, 0x84, 0xC1});
    music_start();
    music_tick();
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(score_position, 0);
    EXPECT_EQ(sounding_divisor(), 0u);
    // 4567 is entry 24, the note behind the end code. The trace would show it even if it had
    // sounded only briefly within the tick.
    EXPECT_FALSE(test_backend::traced("tone-on 4567"));
}

TEST_F(sound_music, stop_during_a_note_silences_at_once_and_restarts_from_the_top) {
    // The first note takes the settings the score leaves behind on a restart.
    set_score({0xC1, 0xA1, 0x05, 0x84, 0xC1, 0xFF});
    // On the first pass 0xC1 sounds entry 0 for one tick, then tempo 1, length 5 and base 24 are
    // set. Stopping rewinds the position but keeps these, so on the second pass the same byte
    // sounds entry 24 with a countdown of 45.
    music_start();
    music_tick();
    EXPECT_EQ(sounding_divisor(), divisor_table[0]);
    music_tick();
    EXPECT_EQ(sounding_divisor(), divisor_table[24]);
    music_stop();
    EXPECT_EQ(sounding_divisor(), 0u);
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(score_position, 0);
    EXPECT_EQ(note_countdown, 1);
    music_tick();
    EXPECT_EQ(score_position, 0);  // stopped: the tick does nothing
    music_start();
    music_start();  // a second start changes nothing
    music_tick();
    EXPECT_EQ(score_position, 1);
    EXPECT_EQ(sounding_divisor(), divisor_table[24]);
    EXPECT_EQ(note_countdown, 5 + 40);
}

TEST_F(sound_music, score_without_end_code_ends_at_the_loaded_bytes) {
    // The countdown of 41 covers two ticks, so the third one looks for an event behind the 3
    // loaded bytes and must end the score.
    set_score({0xA1, 0x01, 0xC1});
    music_start();
    for (int i = 0; i < 5; ++i) {
        music_tick();
        EXPECT_LE(score_position, score_length);
    }
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(sounding_divisor(), 0u);

    // A whole buffer of codes that take no time: one tick reads it all and stops.
    power_on();
    // No note, rest or wait is there to end the tick's reading, so only the check against the
    // loaded length can stop it.
    set_score(std::vector<uint8_t>(score_capacity, 0x10));
    music_start();
    music_tick();
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(score_position, 0);
}

TEST_F(sound_music, tick_plays_only_while_enabled_is_exactly_one) {
    set_score({0x84, 0xC1, 0xFF});
    music_enabled = 2;
    music_tick();
    EXPECT_EQ(score_position, 0);
    EXPECT_EQ(sounding_divisor(), 0u);
}

// ---- through the machine's tick and files ------------------------------------

struct sound_score_file : ::testing::Test {
    std::string dir;
    void SetUp() override {
        dir = temp_path("data");
        mkdir(dir.c_str(), 0755);
    }
    void TearDown() override {
        std::remove((dir + "/tavro.cmp").c_str());
        rmdir(dir.c_str());
    }
    void write_score(const std::vector<uint8_t>& bytes) {
        std::FILE* f = std::fopen((dir + "/tavro.cmp").c_str(), "wb");
        // A failed ASSERT leaves only this helper, not the test that called it, and needs a
        // function returning void.
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

TEST_F(sound_score_file, header_is_dropped_and_events_follow) {
    write_score({1, 2, 3, 4, 5, 0x84, 0xCA, 0xFF});
    power_on(dir);
    load_score("tavro.cmp");
    EXPECT_EQ(score_length, 3);
    EXPECT_EQ(score_buffer[0], 0x84);
    EXPECT_EQ(score_buffer[2], 0xFF);
    EXPECT_TRUE(test_backend::traced("open tavro.cmp ok"));
}

TEST_F(sound_score_file, at_most_the_buffer_is_read) {
    // The file is longer than header and buffer together. Neighbouring bytes differ by 7, so a
    // read shifted by one byte shows. The last byte kept is 5 + 4608 - 1 = 4612, for a capacity of
    // 4608.
    std::vector<uint8_t> bytes(5 + 5000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    write_score(bytes);
    power_on(dir);
    load_score("tavro.cmp");
    EXPECT_EQ(score_length, score_capacity);
    EXPECT_EQ(score_buffer[0], bytes[5]);
    EXPECT_EQ(score_buffer[score_capacity - 1], bytes[4612]);
}

TEST_F(sound_score_file, file_no_longer_than_its_header_is_an_empty_score) {
    // An empty file, one that breaks off inside the header, and a header alone. The filling is a
    // note code, and a score is set beforehand, so neither header bytes nor the old score may
    // play.
    const size_t sizes[] = {0, 3, 5};
    for (size_t size : sizes) {
        write_score(std::vector<uint8_t>(size, 0xC1));
        power_on(dir);
        set_score({0x84, 0xC1});
        load_score("tavro.cmp");
        EXPECT_EQ(score_length, 0) << size;
        music_start();
        music_tick();
        EXPECT_EQ(music_enabled, 0) << size;
        EXPECT_EQ(sounding_divisor(), 0u) << size;
    }
}

TEST_F(sound_score_file, missing_score_leaves_the_music_silent_and_the_game_running) {
    power_on(dir);
    set_score({0x84, 0xC1});  // whatever was there before
    load_score("tavro.cmp");
    EXPECT_TRUE(test_backend::traced("open tavro.cmp missing"));
    EXPECT_EQ(score_length, 0);
    music_start();
    run_until(tick_ns(3));
    EXPECT_EQ(music_enabled, 0);
    EXPECT_EQ(sounding_divisor(), 0u);
    for (const std::string& e : test_backend::trace_events()) EXPECT_NE(e.rfind("tone-on", 0), 0u) << e;
}

TEST_F(sound_score_file, the_machine_tick_plays_until_the_vector_is_given_back) {
    write_score({0, 0, 0, 0, 0, 0xA1, 0x28, 0x84, 0xCA, 0xCC, 0xFF});
    power_on(dir);
    load_score("tavro.cmp");
    EXPECT_TRUE(test_backend::traced("tick-vector set"));
    music_start();
    // The extra 1000 ns put the check just after the tick. The first note counts 80 and holds for
    // ticks 1 and 2; tick 3 fetches 0xCC, which is entry 24 + 12 - 1 = 35.
    run_until(tick_ns(1) + 1000);
    EXPECT_EQ(sounding_divisor(), 2712u);
    run_until(tick_ns(3) + 1000);
    EXPECT_EQ(sounding_divisor(), divisor_table[35]);
    music_remove();
    EXPECT_TRUE(test_backend::traced("tick-vector restored"));
    EXPECT_EQ(sounding_divisor(), 0u);
    EXPECT_EQ(music_enabled, 0);
    music_start();  // no routine on the tick any more
    run_until(tick_ns(8));
    EXPECT_EQ(score_position, 0);
}

}  // namespace
