// SPDX-License-Identifier: GPL-2.0-or-later
// Benchmarks of the speaker renderer: how much faster than real time it runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/speaker/audio_render.h"

namespace {

// Renders one audio callback's worth (1024 samples, 21 ms) per iteration.
// "audio_s_per_s" is seconds of sound rendered per second of wall time.
void render_callbacks(benchmark::State& state, audio_renderer& r) {
    std::vector<int16_t> out(1024);
    int64_t samples = 0;
    for (auto _ : state) {
        int64_t target = (r.next_sample + 1024 + audio_kernel_half_width) * 125000 / 6;
        int got = 0;
        while (got < 1024) got += audio_render(r, target, out.data() + got, 1024 - got);
        samples += got;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(samples / 48000.0, benchmark::Counter::kIsRate);
}

// The highest note, the renderer's busiest ordinary case.
void render_highest_note(benchmark::State& state) {
    static audio_renderer r;
    audio_renderer_init(r, 100, 0);
    audio_renderer_write(r, 0x61, 0x03);
    audio_renderer_write(r, 0x43, 0xB6);
    audio_renderer_write(r, 0x42, 604 & 0xFF);
    audio_renderer_write(r, 0x42, 604 >> 8);
    render_callbacks(state, r);
}
BENCHMARK(render_highest_note);

// Silence: what an idle game costs the callback.
void render_silence(benchmark::State& state) {
    static audio_renderer r;
    audio_renderer_init(r, 100, 0);
    render_callbacks(state, r);
}
BENCHMARK(render_silence);

}  // namespace
