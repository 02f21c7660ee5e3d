// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker renderer: band-limited edges through a leaky integrator.
#include "platform/speaker/audio_render.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int half = audio_kernel_half_width;
constexpr int64_t ring_mask = audio_ring - 1;
// Sample n starts at n * 125000 / 6 ns (48 kHz).
constexpr int64_t ns_unit = 125000, samples_per_unit = 6;
// The integrator's leak: a DC blocker at about 15 Hz.
constexpr double leak = 0.998;
// A full swing of the input: the DC-free square wave peaks near -12 dBFS.
constexpr float default_amplitude = 16384.0f;

int64_t floor_div(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// What std::lrint gives in the default rounding mode, for |v| < 2^51,
// without its library call: adding 1.5 * 2^52 leaves no fraction bits.
double round_even(double v) {
    constexpr double shift = 6755399441055744.0;
    return (v + shift) - shift;
}

// The first nanosecond of sample n.
int64_t sample_start_ns(int64_t n) { return floor_div(n * ns_unit + samples_per_unit - 1, samples_per_unit); }

// Adds a step of `delta` at t_ns as a band-limited impulse.
void deposit(audio_renderer& r, int64_t t_ns, float delta) {
    int64_t scaled = t_ns * samples_per_unit;
    int64_t first = floor_div(scaled, ns_unit);
    int64_t rest = scaled - first * ns_unit;  // 0 .. ns_unit-1
    double where = static_cast<double>(rest) * audio_kernel_phases / ns_unit;
    int phase = static_cast<int>(where);
    float blend = static_cast<float>(where - phase);
    const float* a = audio_kernel_row(phase);
    const float* b = a + audio_kernel_taps;  // the next phase's row
    first -= half - 1;
    if (first + audio_kernel_taps > r.pending_end) r.pending_end = first + audio_kernel_taps;
    // Each tap's share computed apart, then added in place: the same sums
    // in the same order, in loops the compiler makes vector code of.
    float share[audio_kernel_taps];
    for (int k = 0; k < audio_kernel_taps; ++k) share[k] = delta * (a[k] + blend * (b[k] - a[k]));
    int64_t start = first & ring_mask;
    if (first >= r.next_sample && start + audio_kernel_taps <= audio_ring) {
        float* slots = r.impulses + start;
        for (int k = 0; k < audio_kernel_taps; ++k) slots[k] += share[k];
        return;
    }
    for (int k = 0; k < audio_kernel_taps; ++k) {
        int64_t n = first + k;
        if (n < r.next_sample) continue;  // before the output began
        r.impulses[n & ring_mask] += share[k];
    }
}

// |v| < 1e-12, compared as bits: a branch, kept off the integrator's chain
// of dependent sums (a select there costs more than the sums).
constexpr double rest_level = 1e-12;
uint64_t magnitude_bits(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits & 0x7fffffffffffffffULL;
}
const uint64_t rest_bits = magnitude_bits(rest_level);

void move_to(audio_renderer& r, int64_t t_ns) {
    for (;;) {
        int64_t edge = speaker_next_edge(r.model, r.time_ns);
        if (edge > t_ns) break;
        r.time_ns = edge;
        bool level = speaker_input(r.model, edge);
        if (level != r.level) deposit(r, edge, level ? 1.0f : -1.0f);
        r.level = level;
    }
    r.time_ns = t_ns;
}

}  // namespace

int64_t audio_sample_at(int64_t t_ns) { return floor_div(t_ns * samples_per_unit, ns_unit); }

int64_t audio_sample_time_ns(int64_t n) { return n * ns_unit / samples_per_unit; }

void audio_renderer_init(audio_renderer& r, int volume, int64_t start_ns) {
    speaker_model_reset(r.model);
    r.model.origin_ns = start_ns;
    r.time_ns = start_ns;
    r.next_sample = audio_sample_at(start_ns);
    r.level = false;
    if (volume < 0) volume = 0;
    if (volume > 200) volume = 200;
    r.amplitude = default_amplitude * static_cast<float>(volume) / 100.0f;
    r.integrator = 0;
    r.pending_end = r.next_sample;
    for (float& v : r.impulses) v = 0;
    audio_kernel_row(0);  // builds the table now, not in an audio callback
}

int audio_render(audio_renderer& r, int64_t t_ns, int16_t* out, int max) {
    if (max > audio_render_max) max = audio_render_max;
    if (max <= 0) return 0;
    // Impulses reach half samples past their edge, so the ring holds what
    // the next max + 2 * half samples need.
    int64_t limit = sample_start_ns(r.next_sample + max + half - 1);
    if (t_ns > limit) t_ns = limit;
    if (t_ns > r.time_ns) move_to(r, t_ns);
    // Samples up to half before the current time get nothing more.
    int64_t settled = audio_sample_at(r.time_ns) - half + 1;
    // The loop's state in locals: the compiler cannot keep struct fields in
    // registers across the stores into the ring.
    int64_t n = r.next_sample;
    int count = static_cast<int>(settled - n);
    if (count > max) count = max;
    if (count < 0) count = 0;
    double integrator = r.integrator;
    const double amplitude = r.amplitude;
    float* ring = r.impulses;
    for (int i = 0; i < count; ++i, ++n) {
        float& slot = ring[n & ring_mask];
        if (slot == 0) {
            // Silence stays exactly 0: much of a run is silent, so skip the sums.
            if (integrator == 0) {
                out[i] = 0;
                continue;
            }
            integrator *= leak;  // what adding the empty slot gives, exactly
        } else {
            integrator = integrator * leak + slot;
            slot = 0;
        }
        if (magnitude_bits(integrator) < rest_bits) integrator = 0;  // silence is exact
        double v = integrator * amplitude;
        if (v > 32767) v = 32767;
        if (v < -32768) v = -32768;
        out[i] = static_cast<int16_t>(round_even(v));
    }
    r.next_sample = n;
    r.integrator = integrator;
    return count;
}

int64_t audio_render_silence(audio_renderer& r, int64_t t_ns) {
    // Every slot before pending_end has been given out and cleared, so the
    // ring is empty; with the integrator at 0 each sample is 0 until an edge.
    if (r.integrator != 0 || r.next_sample < r.pending_end || t_ns <= r.time_ns) return 0;
    int64_t settled = audio_sample_at(t_ns) - half + 1;
    if (settled <= r.next_sample || speaker_next_edge(r.model, r.time_ns) <= t_ns) return 0;
    r.time_ns = t_ns;
    int64_t count = settled - r.next_sample;
    r.next_sample = settled;
    return count;
}

void audio_renderer_write(audio_renderer& r, uint16_t port, uint8_t value) {
    speaker_model_write(r.model, r.time_ns, port, value);
    bool level = speaker_input(r.model, r.time_ns);
    if (level != r.level) deposit(r, r.time_ns, level ? 1.0f : -1.0f);
    r.level = level;
}

void audio_renderer_jump(audio_renderer& r, int64_t t_ns) {
    if (t_ns <= r.time_ns) return;
    // The model keeps its ports; its square wave simply runs on.
    r.time_ns = t_ns;
    r.level = speaker_input(r.model, t_ns);
    r.next_sample = audio_sample_at(t_ns) - half + 1;
    r.pending_end = r.next_sample;
    for (float& v : r.impulses) v = 0;
    // Output resumes from the level the speaker now has, without a step.
    r.integrator = 0;
}

int audio_fit(const int16_t* in, int have, int16_t* out, int want) {
    if (want <= 0) return -1;
    if (have <= 0) {
        std::memset(out, 0, static_cast<size_t>(want) * sizeof *out);
        return -1;
    }
    int at = -1;
    if (have == want + 1 || have == want - 1) {
        // Dropping in[k] joins in[k - 1] to in[k + 1]; doubling it sits
        // between the same two: either way their difference is the step.
        // Too short to have both neighbours, the last sample goes.
        at = have - 1;
        int flattest = -1;
        for (int k = 1; k + 1 < have && k + 1 < want; ++k) {
            const int step = std::abs(in[k + 1] - in[k - 1]);
            if (flattest < 0 || step < flattest) {
                flattest = step;
                at = k;
            }
        }
    }
    for (int i = 0; i < want; ++i) {
        int from = i;
        if (at >= 0 && have > want && i >= at) from = i + 1;
        if (at >= 0 && have < want && i > at) from = i - 1;
        out[i] = in[from < have ? from : have - 1];
    }
    return at;
}
