// SPDX-License-Identifier: GPL-2.0-or-later
// SDL2 audio: a lock-free ring of stamped port writes, rendered in the callback.
#include "platform/window/audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/machine/machine.h"
#include "platform/program/wall_clock.h"
#include "platform/speaker/audio_render.h"
#include "platform/window/stats.h"

namespace {

constexpr int64_t behind_ns = 20000000;              // how far the sound trails the game
constexpr int64_t opening_margin_ns = 1000000000;    // longer than any device's buffer
constexpr int64_t drift_samples = audio_rate / 100;  // 10 ms: nudge back in step
constexpr int64_t lost_samples = audio_rate / 10;    // 100 ms: the game stalled, jump
constexpr int device_samples = 1024;                 // 21 ms: the thread wakes half as often as at 512
constexpr int64_t device_buffer_ns = int64_t{device_samples} * 1000000000 / audio_rate;
constexpr int64_t quiet_after_ns = 200000000;  // no tone and no write for this long: the output is at rest
constexpr int64_t rest_after_ns = 2000000000;  // quiet this long: the device is let go until the next write
constexpr uint32_t ring_size = 1 << 14;        // writes in flight
constexpr int wait_full_ms = 250;

struct stamped_write {
    int64_t t_ns;
    uint16_t port;
    uint8_t value;
};

// One producer (the game's thread), one consumer (the audio callback).
stamped_write ring[ring_size];
std::atomic<uint32_t> ring_head{0};  // next slot the game fills
std::atomic<uint32_t> ring_tail{0};  // next slot the callback reads
std::atomic<int64_t> game_clock{0};
// The reference time due at wall time w is w + pacing_offset; unset, the
// sound follows the game's clock alone.
constexpr int64_t no_offset = INT64_MIN;
std::atomic<int64_t> pacing_offset{no_offset};

// The ports as the game last wrote them, on the game's thread: whether the
// speaker is quiet.
speaker_model ports;
int64_t last_write_ns = 0;

// Owned by the callback once the device runs.
audio_renderer renderer;
int16_t scratch[audio_render_max + 1];

SDL_AudioDeviceID device = 0;
std::atomic<bool> silenced{false};  // silence out, the timeline kept
std::atomic<void (*)(int16_t*, int)> extra_sound{nullptr};
std::atomic<uint64_t> corrections{0};
// Samples a newly opened device holds before the timeline goes on, where
// the timeline was already past the start of its first buffer.
std::atomic<int> lead_in{0};

const stamped_write* peek() {
    uint32_t tail = ring_tail.load(std::memory_order_relaxed);
    if (tail == ring_head.load(std::memory_order_acquire)) return nullptr;
    return &ring[tail % ring_size];
}

void pop() { ring_tail.store(ring_tail.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

bool stalled = false;  // the device stopped draining: the game must not wait on it

void push(const stamped_write& w) {
    uint32_t head = ring_head.load(std::memory_order_relaxed);
    // Full: wait for the callback to drain rather than lose a write.
    for (int waited = 0; head - ring_tail.load(std::memory_order_acquire) >= ring_size; ++waited) {
        if (stalled || waited >= wait_full_ms) {
            stalled = true;
            return;
        }
        SDL_Delay(1);
    }
    stalled = false;
    ring[head % ring_size] = w;
    ring_head.store(head + 1, std::memory_order_release);
}

bool resting = false;  // let go during a long silence; taken again at the next write
void wake_device();

struct ring_sink : machine::speaker_sink {
    void port_written(int64_t t_ns, uint16_t port, uint8_t value) override {
        speaker_model_write(ports, t_ns, port, value);
        last_write_ns = t_ns;
        push({t_ns, port, value});
        if (t_ns > game_clock.load(std::memory_order_relaxed))
            game_clock.store(t_ns, std::memory_order_release);
        if (resting) wake_device();
    }
} sink;

// Applies, without sound, every write up to t_ns and moves the output there.
void jump_to(int64_t t_ns) {
    while (const stamped_write* w = peek()) {
        if (w->t_ns > t_ns) break;
        if (w->t_ns > renderer.time_ns) renderer.time_ns = w->t_ns;
        audio_renderer_write(renderer, w->port, w->value);
        pop();
    }
    audio_renderer_jump(renderer, t_ns);
}

// Renders `count` samples of the timeline into scratch; late writes sound at once.
void render(int count) {
    int64_t end = renderer.next_sample + count + audio_kernel_half_width;
    int64_t needed = audio_sample_time_ns(end);
    int got = 0;
    while (got < count) {
        const stamped_write* w = peek();
        int64_t until = (w && w->t_ns < needed) ? w->t_ns : needed;
        if (w && w->t_ns <= renderer.time_ns) {
            audio_renderer_write(renderer, w->port, w->value);
            pop();
            continue;
        }
        int n = audio_render(renderer, until, scratch + got, count - got);
        got += n;
        if (n == 0 && renderer.time_ns >= needed) break;  // cannot happen; never spin
    }
    for (; got < count; ++got) scratch[got] = got > 0 ? scratch[got - 1] : 0;
}

// Where the sound should be: the reference time due now, never past what
// the game has reached (it may run ahead of the wall clock, or trail it).
int64_t sound_clock_ns() {
    int64_t game = game_clock.load(std::memory_order_acquire);
    int64_t offset = pacing_offset.load(std::memory_order_acquire);
    if (offset == no_offset) return game;
    int64_t due = wall_clock_ns() + offset;
    return due < game ? due : game;
}

// Nothing sounds from the renderer's time up to t_ns: no impulse pending,
// the integrator below half a unit of output, no edge of the speaker's own.
bool at_rest_until(int64_t t_ns) {
    if (renderer.next_sample < renderer.pending_end) return false;
    if (renderer.integrator * renderer.amplitude > 0.5 || renderer.integrator * renderer.amplitude < -0.5)
        return false;
    const stamped_write* w = peek();
    if (w && w->t_ns <= t_ns) return false;
    return speaker_next_edge(renderer.model, renderer.time_ns) > t_ns;
}

// One piece of the device's buffer, `after` samples of which follow it:
// the whole buffer ends where the sound is due.
void fill(int16_t* out, int count, int after) {
    int held = lead_in.exchange(0, std::memory_order_relaxed);
    if (held > 0) {
        if (held > count) lead_in.store(held - count, std::memory_order_relaxed);
        const int timeline = held < count ? count - held : 1;
        render(timeline);
        for (int i = 0; i < count; ++i) out[i] = scratch[i < count - timeline ? 0 : i - (count - timeline)];
        return;
    }
    int64_t target = audio_sample_at(sound_clock_ns() - behind_ns) - after;
    int64_t lag = target - (renderer.next_sample + count);
    // Far behind (the game stalled), or behind over silence (the pacing gave
    // up a lead): catch up at once, where nothing is lost.
    if (lag > lost_samples || (lag > drift_samples && at_rest_until(audio_sample_time_ns(target - count)))) {
        jump_to(audio_sample_time_ns(target - count));
        lag = 0;
    }
    // Drift between the device's clock and the game's: one sample more or
    // less per piece brings them back in step without a sound.
    int timeline = count + (lag > drift_samples ? 1 : lag < -drift_samples ? -1 : 0);
    if (timeline != count) corrections.fetch_add(1, std::memory_order_relaxed);
    render(timeline);
    audio_fit(scratch, timeline, out, count);
}

void SDLCALL callback(void*, Uint8* stream, int bytes) {
    constexpr int piece = 1024;
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    for (int left = bytes / 2; left > 0;) {
        int count = left < piece ? left : piece;
        fill(out, count, left - count);
        if (auto mix = extra_sound.load(std::memory_order_acquire)) mix(out, count);
        // Out of focus with "mute": the timeline goes on, unheard.
        if (silenced.load(std::memory_order_relaxed)) std::memset(out, 0, static_cast<size_t>(count) * 2);
        out += count;
        left -= count;
    }
}

// The sound library's own complaints (ALSA's lines about a missing card)
// are kept off standard error while it looks for a device: the program
// says in one line of its own what came of it.
struct quiet_stderr {
    int saved = -1;
    quiet_stderr() {
        std::fflush(stderr);
        saved = dup(2);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~quiet_stderr() {
        if (saved < 0) return;
        dup2(saved, 2);
        close(saved);
    }
};

std::string wanted_name;  // "" the system's default
bool wanted = false;      // sound asked for: a lost device is looked for again
bool held = false;        // paused: no device, by choice
int64_t next_try_wall_ns = 0;
constexpr int64_t retry_ns = 250000000;  // a lost device is tried again this often

// A device let go at rest, closing on a thread of its own: SDL lets the
// device's thread drain two buffers before it ends (about 40 ms), which the
// game must not wait for. Until it is done, the callback may still run:
// nothing but the ring's writing end is touched, nor the sound library
// called. Whatever way the program ends, it ends after the close.
struct closing_device {
    std::thread thread;
    void finish() {
        if (thread.joinable()) thread.join();
    }
    ~closing_device() { finish(); }
} closing;

void finish_closing() { closing.finish(); }

void close_device() {
    finish_closing();
    if (!device) return;
    SDL_CloseAudioDevice(device);  // the callback has ended when this returns
    device = 0;
}

void close_device_aside() {
    finish_closing();
    if (!device) return;
    const SDL_AudioDeviceID going = device;
    device = 0;
    closing.thread = std::thread([going] { SDL_CloseAudioDevice(going); });
}

// Opens the device asked for, else the default one; the renderer's state
// (the speaker's ports as the game left them) is kept across devices.
bool open_device() {
    SDL_AudioSpec want{};
    want.freq = audio_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = device_samples;
    want.callback = callback;
    SDL_AudioSpec have{};
    finish_closing();
    quiet_stderr silent;
    const char* name = wanted_name.empty() ? nullptr : wanted_name.c_str();
    device = SDL_OpenAudioDevice(name, 0, &want, &have, 0);  // SDL converts if it must
    if (!device && name) device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) return false;
    // Whatever the game played while there was no device has passed. The
    // first buffer ends where the sound is due, as every buffer does after
    // a catch-up: the drift is measured from there, and starts in step.
    // Where the timeline is already past the buffer's start (the game
    // stood still, paused), the buffer holds the level up to it.
    const int64_t first = audio_sample_at(sound_clock_ns() - behind_ns) - have.samples;
    jump_to(audio_sample_time_ns(first));
    const int64_t ahead = renderer.next_sample - first;
    lead_in.store(ahead <= 0 ? 0 : ahead < have.samples ? static_cast<int>(ahead) : have.samples);
    stalled = false;
    SDL_PauseAudioDevice(device, 0);
    stats_audio(have.samples, have.freq, behind_ns);
    return true;
}

// The write that ends a rest is in the ring: the device, opened again, plays
// it at its time (the game usually runs ahead of the sound by more than the
// opening takes), from the level the speaker has, so without a click.
void wake_device() {
    resting = false;
    if (device) return;
    if (!open_device()) next_try_wall_ns = 0;  // looked for again by window_audio_serve
}

// Nothing sounded for a long while, nothing is mixed in: the device and
// its thread are let go, and the thread stops waking for silence.
void rest_if_quiet(int64_t now_ns) {
    if (!device || held || resting || extra_sound.load(std::memory_order_acquire)) return;
    if (speaker_tone(ports) != 0 || now_ns - last_write_ns < rest_after_ns) return;
    close_device_aside();
    resting = true;
}

}  // namespace

bool window_audio_open(int volume, bool mute, const std::string& device_name) {
    if (mute || wanted) return false;
    bool started;
    {
        quiet_stderr silent;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!started) {
        std::fprintf(stderr, "zambrelo: no sound device: playing silently\n");
        return false;
    }
    int64_t now = machine::now_ns();
    game_clock.store(now);
    ring_head.store(0);
    ring_tail.store(0);
    pacing_offset.store(no_offset);
    stalled = false;
    held = false;
    resting = false;
    silenced.store(false);
    corrections.store(0);
    speaker_model_reset(ports);
    last_write_ns = now;
    // Started well before the first buffer, which the opening jumps to: a
    // jump only goes forward.
    audio_renderer_init(renderer, volume, now - behind_ns - opening_margin_ns);
    wanted_name = device_name;
    if (!open_device()) {
        std::fprintf(stderr, "zambrelo: no sound device: playing silently\n");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (!device_name.empty()) {
        // Said only when the named device could not be had: the default plays.
        bool named = false;
        for (const std::string& n : window_audio_devices()) named = named || n == device_name;
        if (!named)
            std::fprintf(stderr, "zambrelo: no sound device named '%s': playing on the default one\n",
                         device_name.c_str());
    }
    wanted = true;
    machine::set_speaker_sink(&sink);
    return true;
}

void window_audio_clock(int64_t now_ns) {
    if (!wanted || now_ns <= game_clock.load(std::memory_order_relaxed)) return;
    game_clock.store(now_ns, std::memory_order_release);
    rest_if_quiet(now_ns);
    // No device (lost, or paused): the timeline is followed here, so the
    // ring never fills and the ports are right when one comes back, up to
    // where a device's first buffer would start (a jump only goes forward).
    // At rest nothing is written, and the device's opening catches up.
    if (!device && !resting) jump_to(sound_clock_ns() - behind_ns - device_buffer_ns);
}

void window_audio_pacing(int64_t offset_ns) {
    if (wanted) pacing_offset.store(offset_ns, std::memory_order_release);
}

bool window_audio_quiet(int64_t now_ns) {
    return !device || (speaker_tone(ports) == 0 && now_ns - last_write_ns >= quiet_after_ns);
}

void window_audio_hold(bool hold) {
    if (!wanted || hold == held) return;
    held = hold;
    resting = false;  // back from a pause, the device is opened and may rest again
    if (hold)
        close_device();
    else if (!open_device())
        next_try_wall_ns = 0;  // looked for again by window_audio_serve
}

void window_audio_silence(bool on) { silenced.store(on, std::memory_order_relaxed); }

void window_audio_device_removed(uint32_t which) {
    if (!wanted || !device || which != device) return;
    close_device();
    next_try_wall_ns = 0;
}

uint32_t window_audio_device() { return device; }

bool window_audio_lost() { return wanted && !held && !resting && !device; }

uint64_t window_audio_corrections() { return corrections.load(std::memory_order_relaxed); }

void window_audio_serve() {
    if (!window_audio_lost()) return;
    int64_t wall = wall_clock_ns();
    if (wall < next_try_wall_ns) return;
    next_try_wall_ns = wall + retry_ns;
    open_device();
}

std::vector<std::string> window_audio_devices() {
    std::vector<std::string> names;
    finish_closing();
    bool started = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    {
        quiet_stderr silent;
        if (!started && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
    }
    int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.push_back(name);
    if (!started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}

bool window_audio_set_mix(void (*mix)(int16_t* out, int count)) {
    if (!wanted) return false;
    finish_closing();
    // Under the device's lock: once it is taken away, the callback no longer runs it.
    if (device) SDL_LockAudioDevice(device);
    extra_sound.store(mix, std::memory_order_release);
    if (device) SDL_UnlockAudioDevice(device);
    return true;
}

void window_audio_close() {
    if (!wanted) return;
    extra_sound.store(nullptr);
    machine::set_speaker_sink(nullptr);
    close_device();
    wanted = false;
    held = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
