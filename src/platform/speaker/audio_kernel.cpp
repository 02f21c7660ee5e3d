// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed-sinc impulse table, built once from plain arithmetic so that
// every machine computes the same bits (a host libm may round differently).
#include "platform/speaker/audio_kernel.h"

namespace {

// Builds one row of taps per sub-sample phase and hands out pointers into the table. impulse
// multiplies a sinc by a Kaiser window, using the fixed-length series and iterations here; the
// table constructor samples it and scales the rows. The first audio_kernel_row call builds the
// table, which stays constant afterwards.
constexpr double pi = 3.14159265358979323846;
constexpr double cutoff = 19000.0 / 48000.0 * 2;  // of the Nyquist frequency
constexpr double kaiser_beta = 7.0;

double plain_sin(double x) {
    // Takes off whole turns so the series starts near 0 and converges: 3 pi is 1.5 turns, whole
    // becomes 2, and x becomes -pi.
    double turns = x / (2 * pi);
    long whole = static_cast<long>(turns + (turns >= 0 ? 0.5 : -0.5));
    x -= whole * 2 * pi;
    double term = x, sum = x;
    for (int n = 1; n < 30; ++n) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double plain_sqrt(double v) {  // Newton's steps from 1; v in [0, 1]
    if (v <= 0) return 0;
    double r = 1;
    for (int i = 0; i < 60; ++i) r = 0.5 * (r + v / r);
    return r;
}

double bessel_i0(double x) {
    double term = 1, sum = 1;
    for (int k = 1; k < 60; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

double impulse(double x) {
    double edge = x / audio_kernel_half_width;
    if (edge <= -1 || edge >= 1) return 0;
    double window = bessel_i0(kaiser_beta * plain_sqrt(1 - edge * edge)) / bessel_i0(kaiser_beta);
    double y = cutoff * x;
    double sinc = y == 0 ? 1 : plain_sin(pi * y) / (pi * y);
    return cutoff * sinc * window;
}

struct table {
    float rows[audio_kernel_phases + 1][audio_kernel_taps];
    table() {
        // The end is included: row audio_kernel_phases lets a caller blend the last phase with the
        // row after it.
        for (int p = 0; p <= audio_kernel_phases; ++p) {
            double frac = static_cast<double>(p) / audio_kernel_phases;
            double v[audio_kernel_taps], sum = 0;
            for (int k = 0; k < audio_kernel_taps; ++k) {
                // At phase 0 the peak falls on tap 15 (15 - 16 + 1 = 0); at phase 256 it has moved
                // to tap 16.
                v[k] = impulse(k - audio_kernel_half_width + 1 - frac);
                sum += v[k];
            }
            for (int k = 0; k < audio_kernel_taps; ++k) rows[p][k] = static_cast<float>(v[k] / sum);
        }
    }
};

const table& kernel() {
    static const table t;
    return t;
}

}  // namespace

const float* audio_kernel_row(int phase) { return kernel().rows[phase]; }
