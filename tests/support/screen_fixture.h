// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: a fixture that starts each test on a fresh screen in graphics mode.
#pragma once
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/services/power_on.h"
#include "screen/console.h"
#include "screen/framebuffer.h"
#include "state/game_state.h"

namespace screen_test {

// The machine at power-on, the game's state and console reset, the screen
// in graphics mode.
struct graphics_screen : ::testing::Test {
    void SetUp() override {
        services::power_on();
        reset_game_state();
        reset_console();
        enter_graphics_mode();
    }
};

}  // namespace screen_test
