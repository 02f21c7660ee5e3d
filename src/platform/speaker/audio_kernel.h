// SPDX-License-Identifier: GPL-2.0-or-later
// The band-limited step: a windowed-sinc impulse table with sub-sample phases.
#pragma once

constexpr int audio_kernel_half_width = 16;  // taps on each side
constexpr int audio_kernel_taps = 2 * audio_kernel_half_width;
constexpr int audio_kernel_phases = 256;

// The impulse for an edge at fraction `phase / audio_kernel_phases` of a
// sample past sample i, spread over samples i - half_width + 1 .. i +
// half_width; phase runs 0..audio_kernel_phases. Each row sums to 1, and
// the row of phase + 1 follows it in memory.
const float* audio_kernel_row(int phase);
