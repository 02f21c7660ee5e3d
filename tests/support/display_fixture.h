// SPDX-License-Identifier: GPL-2.0-or-later
// A screen in mode 4, palette 0, with pixels 0 to 3 of row 1 in colours 0 to 3.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/services/video_bios.h"
#include "support/test_backend.h"

class platform_display : public ::testing::Test {
protected:
    void SetUp() override {
        test_backend::reset();
        video_bios::set_mode(4);
        video_bios::set_palette(0);
        // Row 1 (odd: the second bank), pixels 0-3 in colours 0, 1, 2, 3.
        machine::screen_state().memory[8192] = 0x1B;
    }
    void TearDown() override { machine::set_backend(nullptr); }
    static uint32_t rgb_at(const std::vector<uint8_t>& rgb, int x, int y) {
        const uint8_t* p = &rgb[(y * 320 + x) * 3];
        return uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
    }
};
