// SPDX-License-Identifier: GPL-2.0-or-later
// The demonstration's pause: a key ends the demonstration only after the
// whole pause, and only a key that read_input_code maps.
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/services/keys.h"
#include "presentation/presentation.h"
#include "support/screen_fixture.h"
#include "support/screen_keys.h"

namespace {

using screen_test::key_typist;
using screen_test::run_with;

struct presentation_demo_pause : screen_test::graphics_screen {
    void TearDown() override { machine::set_backend(nullptr); }
};

TEST_F(presentation_demo_pause, a_mapped_key_ends_the_demonstration_after_the_pause) {
    key_typist typist;
    typist.key(0.5, 'x');
    const int64_t start = machine::now_ns();
    bool ended = false;
    ASSERT_TRUE(run_with(typist, 10, [&] { ended = demo_pause(20); }));
    EXPECT_TRUE(ended);
    EXPECT_GE(machine::now_ns() - start, 1'800'000'000);  // after the pause, not at the key
    EXPECT_EQ(machine::pending_keys(), 0);
}

TEST_F(presentation_demo_pause, goes_on_without_a_key_or_with_an_unmapped_one) {
    key_typist typist;
    typist.extended(0.2, keys::f1);  // input code 9
    bool first = true, second = true;
    ASSERT_TRUE(run_with(typist, 10, [&] {
        first = demo_pause(5);
        second = demo_pause(5);
    }));
    EXPECT_FALSE(first);   // F1 was waiting: read and passed over
    EXPECT_FALSE(second);  // nothing waiting
    EXPECT_EQ(machine::pending_keys(), 0);
}

}  // namespace
