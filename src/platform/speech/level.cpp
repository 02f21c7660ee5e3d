// SPDX-License-Identifier: GPL-2.0-or-later
// The reading level and a linear resampler (speech has little above 8 kHz).
#include "platform/speech/level.h"

#include <cmath>

float speech_gain(int volume) {
    // The voice peaks near full scale; a quarter of it sits below the
    // speaker's tones (about -12 dBFS) so that both are heard.
    constexpr float at_full = 0.25f;
    return at_full * static_cast<float>(volume < 0 ? 0 : volume > 100 ? 100 : volume) / 100.0f;
}

std::vector<int16_t> resampled(const std::vector<int16_t>& samples, int from, int to, float gain) {
    std::vector<int16_t> out;
    if (samples.empty() || from <= 0 || to <= 0) return out;
    const int64_t count = static_cast<int64_t>(samples.size()) * to / from;
    out.reserve(static_cast<size_t>(count));
    for (int64_t j = 0; j < count; ++j) {
        const int64_t scaled = j * from;  // position times `to`
        const size_t i = static_cast<size_t>(scaled / to);
        const float frac = static_cast<float>(scaled % to) / static_cast<float>(to);
        const float a = samples[i], b = i + 1 < samples.size() ? samples[i + 1] : samples[i];
        out.push_back(static_cast<int16_t>(std::lround((a + (b - a) * frac) * gain)));
    }
    return out;
}

int16_t mix_sample(int16_t a, int16_t b) {
    const int sum = a + b;
    return static_cast<int16_t>(sum > 32767 ? 32767 : sum < -32768 ? -32768 : sum);
}

int lead_in(const int16_t* samples, int count) {
    constexpr int quiet = 64;  // -54 dBFS
    int n = 0;
    while (n < count && samples[n] > -quiet && samples[n] < quiet) ++n;
    return n;
}
