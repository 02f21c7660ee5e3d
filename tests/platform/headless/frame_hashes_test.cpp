// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of frames.txt: one line per change of the screen a 60 Hz display would present.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/headless/frame_hashes.h"
#include "platform/machine/machine.h"
#include "platform/services/dos.h"
#include "platform/services/video_bios.h"
#include "platform/services/video_memory.h"
#include "support/harness_fixture.h"

namespace {

class headless_frames : public harness_test::platform_harness {};

// A screen at power-on with byte 0 of video memory set, and the mode given.
std::string hash_of(uint8_t first_byte, int mode = 2, int background = 0) {
    machine::display screen{};
    screen.mode = mode;
    screen.background = background;
    screen.memory[0] = first_byte;
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(screen_hash(screen)));
    return text;
}

// Changes of the screen at known reference times.
void painter(int) {
    video_memory::write(0, 1);
    machine::spend(100'000'000);
    // A change undone before the next boundary shows nothing new.
    video_memory::write(0, 2);
    video_memory::write(0, 1);
    machine::spend(50'000'000);
    // The background register is part of the picture.
    video_bios::set_background(4);
    machine::spend(20'000'000);
    // Shown only at the end of the run, at the boundary that would present it.
    video_memory::write(0, 3);
    machine::spend(1'000'000);
    dos::exit_process(0);
}

TEST_F(headless_frames, each_change_is_one_line_at_the_first_boundary_that_sees_it) {
    ASSERT_EQ(run_headless({"--frames", "--out", dir}, painter), 0);
    EXPECT_EQ(read_file(dir + "/frames.txt"), "0.000 " + hash_of(0) + "\n16.666 " + hash_of(1) + "\n" +
                                                  "166.666 " + hash_of(1, 2, 4) + "\n183.333 " +
                                                  hash_of(3, 2, 4) + "\n");
}

TEST_F(headless_frames, frames_are_written_only_when_asked_for) {
    ASSERT_EQ(run_headless({"--out", dir}, painter), 0);
    EXPECT_EQ(read_file(dir + "/frames.txt"), "<missing>");
}

TEST_F(headless_frames, a_snapshot_may_not_replace_frames_txt) {
    write_file(dir + "/s.txt", "snap frames\nend\n");
    EXPECT_EQ(run_headless({"--frames", "--script", dir + "/s.txt", "--out", dir}, painter), 2);
    EXPECT_EQ(run_headless({"--script", dir + "/s.txt", "--out", dir}, painter), 0);
}

TEST(headless_frame_times, the_boundaries_are_sixty_a_second_rounded_up) {
    EXPECT_EQ(frame_time_ns(0), 0);
    EXPECT_EQ(frame_time_ns(1), 16'666'667);
    EXPECT_EQ(frame_time_ns(3), 50'000'000);
    EXPECT_EQ(frame_time_ns(60 * 3600), 3600'000'000'000);
}

}  // namespace
