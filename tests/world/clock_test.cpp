// SPDX-License-Identifier: GPL-2.0-or-later
// The clock's pace, its hands, the moving boat, the timed events and setting the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "data/puzzle.h"
#include "platform/services/keys.h"
#include "support/screen_cells.h"
#include "support/screen_keys.h"
#include "support/speaker_tones.h"
#include "support/test_names.h"
#include "support/world_island.h"
#include "world/fixed_points.h"

using world_test::day_start;
using world_clock = world_test::day_start;

namespace {

// Steps the game's clock under a simulated machine and checks what hangs on the time: minutes and
// hours, the hands on the dial, the boat's course and explosion, the evening sound, the telephone
// and the command that sets the time. Tests put the player, the travel mode and the clock in place
// first, then call the step, and read the results from the shared game state, the screen's pixels
// and text, or the recorded speaker. Hours are those of a twelve-hour dial with noon as 0, so 3
// stands for 15:00. Durations are differences of the machine's own clock, and typed keys are
// scheduled on that same clock.
double seconds_of(void (*fn)()) {
    const int64_t start = machine::now_ns();
    fn();
    return (machine::now_ns() - start) / 1e9;
}

// ---- pace ------------------------------------------------------------------------

struct pace_case {
    int mode;
    int steps_per_hour;
};

// Each mode needs its own number of steps for a minute: one on foot, two on the road or by boat,
// eight by bicycle.
class world_clock_pace : public day_start, public ::testing::WithParamInterface<pace_case> {};

TEST_P(world_clock_pace, one_hour_takes_the_modes_number_of_steps) {
    const pace_case& c = GetParam();
    clock(0, 0);
    game_state.travel_mode = int16_t(c.mode);
    // One step short of the hour, so a pace that is even slightly too fast or too slow shows. By
    // bicycle 479 steps make 59 whole minutes and seven steps of the next; the 480th completes the
    // hour.
    for (int i = 0; i < c.steps_per_hour - 1; ++i) clock_step();
    EXPECT_EQ(game_state.clock_hour, 0);
    EXPECT_EQ(game_state.clock_minute, 59);
    clock_step();
    EXPECT_EQ(game_state.clock_hour, 1);
    EXPECT_EQ(game_state.clock_minute, 0);
}

INSTANTIATE_TEST_SUITE_P(modes, world_clock_pace,
                         ::testing::Values(pace_case{on_foot, 60}, pace_case{on_foot_road, 120},
                                           pace_case{by_boat, 120}, pace_case{by_bike, 480}),
                         [](const ::testing::TestParamInfo<pace_case>& i) {
                             return std::string(test_names::travel_mode(i.param.mode));
                         });

// All modes share one counter that runs from 0 to 7. A minute passes when it is even on the road
// or by boat, and when it is 0 by bicycle, so a change of mode goes on from wherever the counter
// stands.
TEST_F(world_clock, step_counter_carries_across_a_change_of_mode) {
    clock(0, 0);
    struct {
        int mode;
        int counter_after;
        int minute_after;
    } steps[] = {
        {on_foot, 1, 1},       // odd counter, but on foot every step counts
        {on_foot_road, 2, 2},  // even: the road's minute passes at once
        {by_boat, 3, 2},      {by_bike, 4, 2}, {by_bike, 5, 2}, {by_bike, 6, 2},
        {by_bike, 7, 2},      {by_bike, 0, 3},  // the counter wraps to 0: the bicycle's minute
        {on_foot_road, 1, 3},
    };
    for (auto s : steps) {
        game_state.travel_mode = int16_t(s.mode);
        clock_step();
        EXPECT_EQ(game_state.step_counter, s.counter_after);
        EXPECT_EQ(game_state.clock_minute, s.minute_after);
    }
}

TEST_F(world_clock, the_dial_hour_turns_at_noon_and_one) {
    struct {
        int hour, minute, next_hour, next_minute;
    } cases[] = {{11, 59, 0, 0}, {0, 59, 1, 0}, {6, 58, 6, 59}, {6, 59, 7, 0}};
    for (auto c : cases) {
        clock(c.hour, c.minute);
        tick_minute();
        EXPECT_EQ(game_state.clock_hour, c.next_hour);
        EXPECT_EQ(game_state.clock_minute, c.next_minute);
    }
    // The hour hand moves between the hours too: with five positions to an hour, half past gives
    // two and a half, cut down to 2.
    clock(0, 29);
    tick_minute();
    EXPECT_EQ(hand_positions[0], 2) << "the hour hand at 12:30";
    EXPECT_EQ(hand_positions[1], 30);
}

// ---- hands ---------------------------------------------------------------------

TEST(world_clock_hands, end_on_the_quarter_hours) {
    // Positions are sixtieths of a turn, clockwise from the top. Around the centre at 26, 27 the
    // minute hand reaches 9 pixels each way, while the hour hand reaches 6 up and right but 7 down
    // and left.
    struct {
        int hand, position, x, row;
    } ends[] = {{1, 0, 26, 18}, {1, 15, 35, 27}, {1, 30, 26, 36}, {1, 45, 17, 27},
                {0, 0, 26, 21}, {0, 15, 32, 27}, {0, 30, 26, 34}, {0, 45, 19, 27}};
    for (auto e : ends) {
        const fixed_points::spot end = fixed_points::hand_end(
            e.hand == 0 ? fixed_points::hour_hand_radius : fixed_points::minute_hand_radius, e.position);
        EXPECT_EQ(end.x, e.x) << "hand " << e.hand << " at " << e.position;
        EXPECT_EQ(end.y, e.row) << "hand " << e.hand << " at " << e.position;
    }
}

// Reads the same 27 by 27 square that the hand test paints, row by row, so two dials can be
// compared as plain lists.
std::vector<int> dial_pixels() {
    std::vector<int> out;
    for (int y = 14; y <= 40; ++y)
        for (int x = 13; x <= 39; ++x) out.push_back(get_pixel(x, y));
    return out;
}

TEST_F(world_clock, moving_the_hands_all_day_leaves_no_stray_pixel) {
    paint(13, 14, 39, 40, 1);
    clock(11, 0);
    draw_clock_hands(11, 0);
    // From 11:00, 473 minutes lead to 18:53, with the hands redrawn on the way over what earlier
    // minutes left.
    for (int i = 0; i < 8 * 60 - 7; ++i) tick_minute();  // to 18:53
    const std::vector<int> after_day = dial_pixels();

    // A clean dial with only the final hands is the reference: a pixel left behind by an earlier
    // hand, or one rubbed out of a current hand, makes the lists differ.
    paint(13, 14, 39, 40, 1);
    draw_clock_hands(game_state.clock_hour, game_state.clock_minute);
    EXPECT_EQ(dial_pixels(), after_day);
    // Two empty dials would also be equal, so enough hand pixels of colour 0 must be there.
    EXPECT_GE(std::count(after_day.begin(), after_day.end(), 0), 10) << "both hands show";
}

// ---- the moving boat ----------------------------------------------------------------

// The day started at 15:00, then one walking step a minute.
struct world_boat_day : day_start {
    // Water is colour 3 and the block of land colour 1. The clock must be set before the day is
    // reset, because the reset places the boat by the time: at 15:00 it is already under way,
    // before that it is moored.
    void SetUp() override {
        day_start::SetUp();
        paint(1, 1, 143, 155, 3);
        paint(100, 60, 140, 70, 1);
        clock(3, 0);
        reset_day();
    }
    // Stops on the first step that shows the wanted time, and takes no step if the clock shows it
    // already. The time must still lie ahead on the dial.
    void walk_to(int hour, int minute) {
        while (!(game_state.clock_hour == hour && game_state.clock_minute == minute)) clock_step();
    }
};

TEST_F(world_boat_day, follows_its_course_one_pixel_a_minute) {
    EXPECT_EQ(game_state.moving_boat_position[0], 140);
    EXPECT_EQ(game_state.moving_boat_position[1], 54);
    EXPECT_EQ(get_pixel(140, 54), 3) << "at 15:00 it shows only from its first move";
    struct {
        int hour, minute, x, y;
    } course[] = {{3, 1, 140, 53}, {3, 30, 140, 24}, {3, 52, 139, 2},
                  {5, 20, 51, 2},  {5, 21, 50, 3},   {5, 43, 50, 25}};
    // The boat goes up, left, then down, one pixel a minute. At 15:30 it has climbed 30 rows, from
    // 54 to 24. At the corners it moves both ways in one minute: at 15:52 it reaches row 2 and
    // column 139 together, and at 17:21 column 50 and row 3.
    for (auto c : course) {
        walk_to(c.hour, c.minute);
        EXPECT_EQ(game_state.moving_boat_position[0], c.x);
        EXPECT_EQ(game_state.moving_boat_position[1], c.y);
        EXPECT_EQ(get_pixel(c.x, c.y), 1);
    }
    EXPECT_EQ(get_pixel(50, 24), 3) << "its wake is water again";
}

// A day started before 15:00: the step that brings 15:00 launches the boat
// from its mooring, on foot as by bicycle, whose steps at 15:00 launch it again.
TEST_F(world_clock, the_step_that_brings_15_00_launches_the_boat_from_its_mooring) {
    paint(1, 1, 143, 155, 3);
    paint(100, 60, 140, 70, 1);
    for (const int mode : {on_foot, by_bike}) {
        SCOPED_TRACE(test_names::travel_mode(mode));
        clock(2, 58);
        reset_day();
        game_state.travel_mode = int16_t(mode);
        // With the counter at 0 a bicycle minute takes eight full steps, so the minute of 15:00 is
        // seen through all its steps.
        game_state.step_counter = 0;
        EXPECT_EQ(get_pixel(140, 54), 1) << "moored";
        while (!(game_state.clock_hour == 2 && game_state.clock_minute == 59)) clock_step();
        // A column of 0 stands for no moving boat; the moored one is only drawn on the screen.
        EXPECT_EQ(game_state.moving_boat_position[0], 0) << "no boat before 15:00";
        while (game_state.clock_hour != 3) clock_step();
        EXPECT_EQ(game_state.moving_boat_position[0], 140);
        EXPECT_EQ(game_state.moving_boat_position[1], 54);
        // On foot the next step is already 15:01. By bicycle seven more steps fall within 15:00,
        // and none of them may move the boat from row 54; only the eighth does.
        while (game_state.clock_minute != 1) {
            clock_step();
            if (game_state.clock_minute == 0) EXPECT_EQ(game_state.moving_boat_position[1], 54);
        }
        EXPECT_EQ(game_state.moving_boat_position[0], 140);
        EXPECT_EQ(game_state.moving_boat_position[1], 53);
        EXPECT_EQ(get_pixel(140, 53), 1);
    }
}

TEST_F(world_boat_day, explodes_at_17_44_with_four_red_flashes) {
    walk_to(5, 43);
    // The state and the screen must agree on a background other than red, so that each flash and
    // each return to 9 is a visible change.
    game_state.background_colour = 9;
    set_background(9);
    std::vector<int> seen;
    std::vector<int64_t> changed_ns;
    // Called as machine time is spent, it notes a background only when it differs from the last
    // one seen, together with the moment of the change.
    test_backend::each_spend([&seen, &changed_ns] {
        const int b = machine::screen_state().background;
        if (!seen.empty() && seen.back() == b) return;
        seen.push_back(b);
        changed_ns.push_back(machine::now_ns());
    });
    // The limit is 60 s of machine time, so a step that never ends fails here instead of hanging
    // the test.
    ASSERT_EQ(test_backend::run([] { clock_step(); }, 60'000'000'000).how, test_backend::outcome::returned);
    // The 9 before the first flash is noted too, which makes nine entries for four flashes.
    EXPECT_EQ(seen, (std::vector<int>{9, 4, 9, 4, 9, 4, 9, 4, 9}));
    // Each colour stands two tenths; the first wait may end at the next tenth.
    for (size_t i = 3; i < changed_ns.size(); ++i)
        EXPECT_NEAR(double(changed_ns[i] - changed_ns[i - 1]) / 1e9, 0.2, 0.02) << "change " << i;
    EXPECT_EQ(game_state.moving_boat_position[0], 0);
    // The boat would have reached row 26 in this minute; the pixel is water.
    EXPECT_EQ(get_pixel(50, 26), 3);
    screen_test::glyph_shapes shapes;
    // The literal is split because the c after the accented letter is itself a hexadecimal digit
    // and would be read as part of the escape.
    const std::string message =
        "Une explosion d\x82"
        "chire l'atmosph\x8Are...";
    // The message has 37 characters and the window 34 columns, so the three dots wrap to the next
    // row.
    EXPECT_EQ(shapes.text_at(6, 20, 34), message.substr(0, 34));
    EXPECT_EQ(shapes.text_at(6, 21, 3), message.substr(34));
    walk_to(6, 0);
    EXPECT_EQ(game_state.moving_boat_position[0], 0) << "gone for the rest of the day";
}

struct set_time_case {
    const char* name;
    int from_hour, from_minute;
    bool boat;
    int x, y;
};

class world_setting_the_clock : public day_start, public ::testing::WithParamInterface<set_time_case> {};

// One press of the right arrow moves the time on a minute and Enter accepts it. A changed time
// starts the day afresh: the player is back at the start on foot, and the boat is placed by the
// new time, whatever was on the screen before.
TEST_P(world_setting_the_clock, recreates_the_boat_where_it_would_be) {
    const set_time_case& c = GetParam();
    paint(1, 1, 143, 155, 3);
    paint(100, 60, 140, 70, 1);
    // A boat somewhere, then the player away from the start, in the boat.
    clock(3, 10);
    reset_day();
    // At 15:10 the boat is ten rows up its course, at 140, 44. Its place is kept because the
    // command must turn that pixel back into water.
    const int old_x = game_state.moving_boat_position[0], old_y = game_state.moving_boat_position[1];
    restore_cursor(136, 62);
    at(120, 40, by_boat);
    draw_cursor(120, 40, by_boat, 0);
    clock(c.from_hour, c.from_minute);

    screen_test::key_typist typist;
    // Key times are absolute seconds on the machine's clock, so they are counted from now.
    const double t = machine::now_ns() / 1e9;
    typist.extended(t + 0.5, keys::right);
    typist.key(t + 1.0, keys::enter);
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { set_time_command(); }));

    EXPECT_EQ(game_state.player_x, 136);
    EXPECT_EQ(game_state.player_y, 62);
    EXPECT_EQ(game_state.travel_mode, on_foot);
    EXPECT_EQ(get_pixel(old_x, old_y), 3) << "the old boat is gone";
    if (c.boat) {
        EXPECT_EQ(game_state.moving_boat_position[0], c.x);
        EXPECT_EQ(game_state.moving_boat_position[1], c.y);
        EXPECT_EQ(get_pixel(c.x, c.y), 1);
    } else {
        EXPECT_EQ(game_state.moving_boat_position[0], 0);
    }
    // Only the case that ends before 15:00 has a boat at the mooring; in the others it has left,
    // even when it is no longer sailing.
    EXPECT_EQ(get_pixel(140, 54), c.from_hour == 2 ? 1 : 3) << "the mooring";
}

// At 16:00 the boat has climbed for 52 minutes and gone left for 8 more, from 139 to 131. Set to
// 17:43 there is none, although a boat that sailed there step by step is still afloat at that
// minute.
INSTANTIATE_TEST_SUITE_P(times, world_setting_the_clock,
                         ::testing::Values(set_time_case{"to_16_00", 3, 59, true, 131, 2},
                                           set_time_case{"to_17_42", 5, 41, true, 50, 24},
                                           set_time_case{"to_17_43_no_boat_no_explosion", 5, 42, false, 0, 0},
                                           set_time_case{"to_14_59_moored", 2, 58, false, 0, 0}),
                         [](const ::testing::TestParamInfo<set_time_case>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(world_clock, set_time_stops_at_11_00_and_18_59_and_enter_alone_changes_nothing) {
    paint(1, 1, 143, 155, 1);
    at(60, 60, on_foot_road);
    game_state.phone_done = 1;
    // A marker: it must still be there when the time is accepted unchanged.
    game_state.bike_positions[0] = 99;
    draw_cursor(60, 60, on_foot_road, 0);
    clock(11, 0);
    screen_test::key_typist typist;
    double t = machine::now_ns() / 1e9;
    typist.extended(t + 0.5, keys::up);
    typist.key(t + 1.0, keys::enter);
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { set_time_command(); }));
    EXPECT_EQ(game_state.clock_hour, 11);
    EXPECT_EQ(game_state.clock_minute, 0);
    EXPECT_EQ(game_state.player_x, 60) << "no change of time: the day goes on";
    EXPECT_EQ(game_state.travel_mode, on_foot_road);
    EXPECT_EQ(game_state.bike_positions[0], 99);
    // The telephone is cleared even when the time stays the same, unlike the rest of the day.
    EXPECT_EQ(game_state.phone_done, 0) << "the telephone may ring again";

    clock(6, 59);
    // The first run moved the machine's clock on, so the key times are counted afresh.
    t = machine::now_ns() / 1e9;
    typist.extended(t + 0.5, keys::right);
    // The space bar ends the setting just as Enter does.
    typist.key(t + 1.0, ' ');
    ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { set_time_command(); }));
    EXPECT_EQ(game_state.clock_hour, 6);
    EXPECT_EQ(game_state.clock_minute, 59);
}

// From 12:01 two presses give 12:00 and then 11:59, so the dial hour goes from 0 to 11. From 1:00
// one press gives 0:59. The 61 presses from 6:00 cross two hours, to 4:59.
TEST_F(world_clock, set_time_back_over_the_hour_turns_the_dial_hour_back_at_noon_and_one) {
    struct {
        int hour, minute, lefts, then_hour, then_minute;
    } cases[] = {{0, 1, 2, 11, 59}, {1, 0, 1, 0, 59}, {6, 0, 61, 4, 59}};
    for (auto c : cases) {
        at(60, 60, on_foot);
        clock(c.hour, c.minute);
        screen_test::key_typist typist;
        double t = machine::now_ns() / 1e9 + 0.5;
        // Presses come 0.05 s apart, so even 61 of them take about three seconds, well within the
        // limit of 30. Enter follows half a second after the last slot.
        for (int i = 0; i < c.lefts; ++i, t += 0.05) typist.extended(t, keys::left);
        typist.key(t + 0.5, keys::enter);
        ASSERT_TRUE(screen_test::run_with(typist, 30.0, [] { set_time_command(); }));
        EXPECT_EQ(game_state.clock_hour, c.then_hour) << "from " << c.hour << ":" << c.minute;
        EXPECT_EQ(game_state.clock_minute, c.then_minute) << "from " << c.hour << ":" << c.minute;
    }
}

// ---- the 18:45 sound and the telephone ---------------------------------------------

TEST_F(world_clock, the_sound_of_18_45_repeats_for_each_bicycle_step_of_that_minute) {
    speaker_tones::recorder speaker;
    game_state.travel_mode = by_bike;
    clock(6, 44);
    // From 7 the next bicycle step wraps the counter to 0 and brings 18:45; the step after it
    // leaves the minute alone, and the sound comes again.
    game_state.step_counter = 7;
    EXPECT_GT(seconds_of(clock_step), 3.4);  // 500, 2000: 3.57 s
    EXPECT_GT(seconds_of(clock_step), 3.4);  // still 18:45
    // Two of square_tone 500, 2000 (280 Hz), back to back: the steps come
    // with nothing between them.
    EXPECT_EQ(speaker_tones::described(speaker_tones::tones(speaker.writes)),
              speaker_tones::square_tone_sound(500, 2 * 2000));
    clock(6, 46);
    EXPECT_LT(seconds_of(clock_step), 0.5);
}

struct phone_case {
    const char* name;
    int x, y, hour, minute, done;
    bool rings;
};

class world_telephone : public day_start, public ::testing::WithParamInterface<phone_case> {};

// The step moves the clock first and the telephone looks at the new minute: from 13:59 it rings at
// 14:00, from 14:07 it is already 14:08 and silent. The player may stand one pixel away from the
// box in either direction, corners included.
TEST_P(world_telephone, rings_only_in_its_place_and_window) {
    const phone_case& c = GetParam();
    at(c.x, c.y);
    clock(c.hour, c.minute);
    game_state.phone_done = int16_t(c.done);
    speaker_tones::recorder speaker;
    const double s = seconds_of(clock_step);
    // Ten unanswered rings of 774 Hz for 1.29 s each, with 2.4 s of listening after each.
    if (c.rings)
        EXPECT_GT(s, 30.0);
    else
        EXPECT_LT(s, 0.5);
    std::string rings;
    // Where no ring is due the expected text stays empty, so the speaker must have made no tone at
    // all.
    for (int i = 0; c.rings && i < 10; ++i)
        rings += (i ? ", " : "") + speaker_tones::square_tone_sound(180, 2000);
    EXPECT_EQ(speaker_tones::described(speaker_tones::tones(speaker.writes)), rings);
    EXPECT_EQ(game_state.phone_done, c.done) << "unanswered, it may ring again";
}

INSTANTIATE_TEST_SUITE_P(
    places, world_telephone,
    ::testing::Values(phone_case{"at_the_box", 58, 133, 2, 3, 0, true},
                      phone_case{"north_west_as_the_step_brings_14_00", 57, 132, 1, 59, 0, true},
                      phone_case{"south_east_at_14_07", 59, 134, 2, 6, 0, true},
                      phone_case{"not_as_the_step_brings_14_08", 58, 133, 2, 7, 0, false},
                      phone_case{"not_at_14_09", 58, 133, 2, 8, 0, false},
                      phone_case{"not_two_west", 56, 133, 2, 3, 0, false},
                      phone_case{"not_two_east", 60, 133, 2, 3, 0, false},
                      phone_case{"not_two_north", 58, 131, 2, 3, 0, false},
                      phone_case{"not_two_south", 58, 135, 2, 3, 0, false},
                      phone_case{"not_once_answered", 58, 133, 2, 3, 1, false}),
    [](const ::testing::TestParamInfo<phone_case>& i) { return std::string(i.param.name); });

// Unanswered, each ring is followed by eight listens for the A of three
// tenths each, read on the DOS clock: the first counts from the tenth the
// ring ends in (0.2 to 0.3 s), the others are whole, so 2.3 to 2.4 s go from
// the end of one ring to the start of the next, give or take one clock tick,
// and as long after the last ring before the step goes on.
TEST_F(world_clock, an_unanswered_ring_listens_eight_times_three_tenths) {
    at(58, 133);
    clock(2, 3);
    speaker_tones::recorder speaker;
    clock_step();
    const int64_t end = machine::now_ns();
    const std::vector<speaker_tones::tone> rings = speaker_tones::tones(speaker.writes);
    ASSERT_EQ(rings.size(), 10u);
    constexpr double tick = 0.055;
    for (size_t i = 0; i < rings.size(); ++i) {
        // The last ring has no successor; its listening is measured to the end of the step.
        const int64_t next = i + 1 < rings.size() ? rings[i + 1].start_ns : end;
        const double listening = (next - rings[i].end_ns) / 1e9;
        EXPECT_GE(listening, 2.3 - tick) << "after ring " << i + 1;
        EXPECT_LE(listening, 2.4 + tick) << "after ring " << i + 1;
    }
}

// Answers a call and returns the window's five rows, each 34 columns closed by a bar, so row n
// starts at 35 times n. The A comes at 2 s, after the first ring of 1.29 s and within the
// listening that follows; the answer and Enter come after it. The run is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value.
std::string typed_line(const char* answer) {
    day_start::at(58, 133);
    day_start::clock(2, 1);
    screen_test::key_typist typist;
    const double t = machine::now_ns() / 1e9;
    typist.key(t + 2.0, 'a');
    typist.text(t + 3.0, answer);
    typist.key(t + 3.5, keys::enter);
    EXPECT_TRUE(screen_test::run_with(typist, 60.0, [] { clock_step(); }));
    EXPECT_EQ(game_state.phone_done, 1);
    screen_test::glyph_shapes shapes;
    std::string window;
    for (int row = 20; row <= 24; ++row) window += shapes.text_at(6, row, 34) + "|";
    return window;
}

TEST_F(world_clock, answering_the_telephone_with_the_word_gives_the_callers_message) {
    std::string answer = puzzle->phone_answer;
    // The word is typed in small letters, which must be accepted as well.
    for (char& ch : answer) ch = char(std::tolower(ch));
    const std::string window = typed_line(answer.c_str());
    // The four-letter greeting and the 30 characters after it fill the first row exactly.
    const std::string first = std::string(puzzle->phone_greeting) + " cher ami ? Ici VEVIVARUZU je ";
    EXPECT_EQ(window.substr(0, 35), first + "|");
    // The fifth row starts at 140 and ends the message with the six-letter name and three dots.
    EXPECT_EQ(window.substr(35 * 4, 2 + 6 + 3), std::string("d'") + puzzle->phone_assumed_name + "...");
}

TEST_F(world_clock, a_wrong_answer_leaves_the_typed_line_and_ends_the_ringing) {
    const std::string window = typed_line("non");
    // The A that picked up the telephone stays on the line, in front of the typed word.
    EXPECT_EQ(window.substr(0, 5), "Anon ");
    EXPECT_EQ(window.substr(35, 34), std::string(34, ' '));
    // This step brings 14:03, with the player still at the box, so only the answered call keeps it
    // silent.
    EXPECT_LT(seconds_of(clock_step), 0.5) << "answered once: it rings no more";
}

}  // namespace
