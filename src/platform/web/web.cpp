// SPDX-License-Identifier: GPL-2.0-or-later
// The web backend: pacing by sleeping through Asyncify, the screen into the
// page's canvas, the speaker into Web Audio, keys from the page's events.
//
// The game runs on the page's main thread. Where it busy-waits ahead of the
// wall clock, emscripten_sleep unwinds it and gives the browser its turn
// (events, audio, drawing) until the wall clock catches up; a game in a
// worker would need SharedArrayBuffer, which static servers rarely allow.
#include "platform/web/web.h"

#include <emscripten.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/machine/display_look.h"
#include "platform/machine/display_rgb.h"
#include "platform/machine/machine.h"
#include "platform/program/host_keys.h"
#include "platform/program/orderly_end.h"
#include "platform/program/pacing.h"
#include "platform/program/typed_text.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"
#include "platform/services/power_on.h"
#include "platform/speaker/audio_render.h"
#include "platform/text/utf8.h"

// The page's side (web/page.js): drawing, sound, visibility, test hooks.
EM_JS(void, page_present, (const uint8_t* rgb),
      { zambreloPage.present(HEAPU8.subarray(rgb, rgb + 192000)); });
// The samples come with the index of the first, so that the page keeps the
// silences between them, which are not rendered, and with the wall time
// (the page's clock, in ms) the first is due, so that it plays them with
// the picture however far the game ran ahead.
EM_JS(void, page_sound, (const int16_t* samples, int count, double first, double due_ms),
      { zambreloPage.sound(HEAP16.subarray(samples >> 1, (samples >> 1) + count), first, due_ms); });
EM_JS(int, page_hidden, (), { return zambreloPage.hidden() ? 1 : 0; });
// For the page's tests: a key entered the type-ahead buffer at reference time
// ref_ms, its event stamped stamp_ms; a picture drawn at reference time ref_ms.
EM_JS(void, page_key_entered, (double ref_ms, double stamp_ms, const char* name),
      { zambreloPage.keyEntered(ref_ms, stamp_ms, UTF8ToString(name)); });
EM_JS(void, page_presented_at, (double ref_ms), { zambreloPage.presentedAt(ref_ms); });
EM_JS(void, page_snapshot, (const char* name, const uint8_t* memory),
      { zambreloPage.snapshot(UTF8ToString(name), HEAPU8.slice(memory, memory + 16384)); });
EM_JS(void, page_ended, (int code), { zambreloPage.ended(code); });
// Unwinds the game to the browser until ms have passed or a key came.
EM_ASYNC_JS(void, page_sleep, (double ms), { await zambreloPage.sleep(ms); });

namespace {

constexpr int64_t check_ns = 1000000;  // reference time between looks at the wall clock
// The game runs ahead of the wall clock by this much at most (and by one
// service call's cost) before it sleeps, so that the time it has reached is
// always within a display frame of the wall clock's.
constexpr int64_t lead_ns = 8000000;
constexpr int64_t answer_ns = 50000000;  // reference time after a key when presents are not held back
constexpr double turn_ms = 16.0;         // the browser's turn at least this often
constexpr double frame_ms = 16.0;        // a picture at most this often, but for a key's answer
constexpr int64_t slack_ns = 4000000;    // a change shown this early at most
constexpr int64_t sound_step_ns = 20000000;

int64_t wall_now_ns() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }

struct web_backend : machine::backend, machine::speaker_sink {
    pacing pace{};
    bool paced = true;  // false while a test script drives the game
    int64_t last_spend_ns = -1;
    int64_t next_check_ns = 0;
    double last_turn_ms = 0;
    double last_present_ms = -1e9;
    // Keys of the page waiting for the reference time they enter at.
    struct arriving_key {
        int64_t due_ns;
        dos_key key;
        int64_t wall_ns;  // its event's time stamp
    };
    std::deque<arriving_key> arriving;
    int64_t answer_until_ns = -1;  // a key came: its answer is shown as soon as it is drawn
    uint64_t shown_changes = ~uint64_t{0};
    uint8_t rgb[display_rgb::width * display_rgb::height * 3];
    display_look::look look{};
    bool started = false;  // the machine is on: there is a screen to present

    audio_renderer sound;
    int64_t sound_due_ns = 0;
    bool sounding = false;  // the last samples rendered were not all silence
    int16_t samples[audio_render_max];

    script_player script;

    void after_spend() override {
        const int64_t now = machine::now_ns();
        if (now == last_spend_ns) return;
        last_spend_ns = now;
        if (!paced) {
            script_play(script, now, snap, this);
            if (!script_pending(script) && script.typing.empty()) hand_over(now);
        }
        enter_keys(now);
        if (now >= sound_due_ns) {
            render_sound(now);
            sound_due_ns = now + sound_step_ns;
        }
        if (now < next_check_ns) return;
        next_check_ns = now + check_ns;
        if (paced)
            pace_to_wall_clock(now);
        else if (emscripten_get_now() - last_turn_ms >= turn_ms)
            take_turn(now, 0);
    }

    // The keys due by now into the type-ahead buffer; their answer is shown
    // as soon as it is drawn.
    void enter_keys(int64_t now) {
        bool entered = false;
        for (; !arriving.empty() && arriving.front().due_ns <= now; entered = true) {
            const arriving_key a = arriving.front();
            arriving.pop_front();
            machine::push_key(a.key.extended, a.key.code);
            page_key_entered(now / 1e6, a.wall_ns / 1e6, script_key_name(a.key).c_str());
        }
        if (entered) answer_until_ns = now + answer_ns;
    }

    // A key of the page seen at wall time wall_ns: it enters at its own
    // reference time, the clock left where it is.
    void key_came(const dos_key& key, int64_t wall_ns) {
        const int64_t now = machine::now_ns();
        const int64_t after = arriving.empty() ? now : arriving.back().due_ns;
        arriving.push_back({pacing_key_time(pace, now, wall_ns, after), key, wall_ns});
    }

    // The game keeps within a few milliseconds ahead of the wall clock, then
    // sleeps; a change is shown at its own reference time (a quarter of a
    // frame early at most), once a frame, a key's answer as soon as it is
    // drawn: a picture for every change would cost the page more than the
    // game's time while it draws. Through the day loop's empty polls, with nothing
    // sounding, it sleeps at once until they end or a key comes, then runs
    // them up to the key's own time.
    void pace_to_wall_clock(int64_t now) {
        const bool idle = idle_until_ns > now && !sounding;
        const int64_t ahead =
            idle ? pacing_gap(pace, now, wall_now_ns()) : pacing_ahead(pace, now, wall_now_ns());
        const bool changed = machine::screen_state().changes != shown_changes;
        const bool frame_due = emscripten_get_now() - last_present_ms >= frame_ms;
        if (changed && (now < answer_until_ns || (frame_due && ahead <= slack_ns))) present();
        const bool showing = machine::screen_state().changes != shown_changes && frame_due;
        if (idle && arriving.empty() && !machine::key_byte_pending() && !showing &&
            ahead + (idle_until_ns - now) > 0)
            take_turn(now, ahead + (idle_until_ns - now));
        else if (ahead > (showing ? slack_ns : lead_ns))
            take_turn(now, ahead);
        else if (emscripten_get_now() - last_turn_ms >= turn_ms)
            take_turn(now, 0);
    }

    // Sleeps, the browser running meanwhile, until the wall clock has
    // caught up or a key came; then shows what is due. A hidden page keeps
    // the game asleep, and the clock starts again from where it stood when
    // the page comes back.
    void take_turn(int64_t now, int64_t ahead_ns) {
        render_sound(now);
        const size_t keys_before = arriving.size();
        page_sleep(static_cast<double>(ahead_ns) / 1e6);
        if (page_hidden()) {
            while (page_hidden()) page_sleep(250);
            pacing_start(pace, now, wall_now_ns());
            for (arriving_key& a : arriving) a.due_ns = now;
        }
        last_turn_ms = emscripten_get_now();
        if (!paced || (arriving.size() == keys_before && last_turn_ms - last_present_ms >= frame_ms))
            present();
    }

    // A script that ends without `end` leaves the game to the page's keys,
    // from where it stands, on the wall clock.
    void hand_over(int64_t now) {
        paced = true;
        pacing_start(pace, now, wall_now_ns());
    }

    void present() {
        const machine::display& d = machine::screen_state();
        if (d.changes == shown_changes) return;
        last_present_ms = emscripten_get_now();
        shown_changes = d.changes;
        if (display_look::plain(look)) {
            display_rgb::to_rgb(d, rgb);
        } else {
            uint32_t row[display_rgb::width];
            for (int y = 0; y < display_rgb::height; ++y) {
                display_look::row_pixels(d, look, y, row);
                for (int x = 0; x < display_rgb::width; ++x) {
                    uint8_t* p = rgb + (y * display_rgb::width + x) * 3;
                    p[0] = static_cast<uint8_t>(row[x] >> 16);
                    p[1] = static_cast<uint8_t>(row[x] >> 8);
                    p[2] = static_cast<uint8_t>(row[x]);
                }
            }
        }
        page_present(rgb);
        page_presented_at(machine::now_ns() / 1e6);
    }

    // Text mode shows what was there at once; the graphics mode's cleared
    // screen is shown at its own time, before the mode set's time is spent.
    void video_mode_set(int mode) override {
        if (mode == 2)
            present();
        else if (paced && started)
            pace_to_wall_clock(machine::now_ns());
    }

    void render_sound(int64_t t_ns) {
        while (sound.time_ns < t_ns) {
            int64_t n = audio_render_silence(sound, t_ns);
            if (n > 0) {  // silence: the page plays nothing
                sounding = false;
                continue;
            }
            const int64_t first = sound.next_sample;
            n = audio_render(sound, t_ns, samples, audio_render_max);
            const double due_ms =
                static_cast<double>(audio_sample_time_ns(first) - pacing_offset(pace)) / 1e6;
            if (n > 0) page_sound(samples, static_cast<int>(n), static_cast<double>(first), due_ms);
            sounding = true;
        }
    }

    void port_written(int64_t t_ns, uint16_t port, uint8_t value) override {
        render_sound(t_ns);
        audio_renderer_write(sound, port, value);
    }

    // A test script plays as a headless run plays it; a snapshot hands the
    // video memory to the page.
    static void snap(void* context, const std::string& name) {
        static_cast<web_backend*>(context)->present();
        page_snapshot(name.c_str(), machine::screen_state().memory);
    }
};

web_backend backend;

}  // namespace

int web_run(const web_options& options, void (*game)(int word_count)) {
    std::string error;
    if (options.has_script) {
        if (!parse_script_within_limit(options.script, "script", backend.script.commands, error)) {
            std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
            page_ended(2);
            return 2;
        }
        backend.paced = false;
    }
    services::start_machine({options.start_directory, options.country, 1.0, nullptr, &backend});
    audio_renderer_init(backend.sound, audio_default_volume, machine::now_ns());
    machine::set_speaker_sink(&backend);
    pacing_start(backend.pace, machine::now_ns(), wall_now_ns());
    backend.started = true;
    const int status = run_to_end(
        [&] {
            backend.after_spend();  // what a script does at time 0
            game(options.word_count);
        },
        error);
    machine::set_backend(nullptr);
    machine::set_speaker_sink(nullptr);
    backend.present();
    if (!error.empty()) std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
    page_ended(status);
    return status;
}

// ---- the page's calls ---------------------------------------------------------

namespace {

char key_name[64];

// A key of the page as the window takes one: the keys of the one host key
// table by their code, every other key by the one character it types.
bool web_key_for(const std::string& code, const std::string& text, bool num_lock, dos_key& key) {
    if (host_key_for_name(code, num_lock, key)) return true;
    uint32_t character = 0;
    size_t at = 0;
    if (decode_utf8(text.data(), text.size(), at, character) != static_cast<int>(text.size())) return false;
    const int cp437 = cp437_for_text(character);
    if (cp437 <= 0) return false;
    key = {false, static_cast<uint8_t>(cp437)};
    return true;
}

}  // namespace

extern "C" {

// Where the page writes the key's DOM code and its text ("ArrowUp", "é").
EMSCRIPTEN_KEEPALIVE char* web_key_buffer() { return key_name; }

// A key pressed at the page's time at_ms (its event's time stamp): the page
// has written "CODE\tTEXT" into the buffer. Gives 1 when it is a key the
// game knows (it enters the type-ahead buffer at its own reference time,
// or is dropped there when 15 are pending), so the page keeps it from the
// browser.
EMSCRIPTEN_KEEPALIVE int web_key(int num_lock, double at_ms) {
    key_name[sizeof key_name - 1] = 0;
    const std::string both = key_name;
    const size_t tab = both.find('\t');
    const std::string code = both.substr(0, tab);
    const std::string text = tab == std::string::npos ? "" : both.substr(tab + 1);
    if (!backend.paced) return 0;  // a test script's keys only
    dos_key key;
    if (!web_key_for(code, text, num_lock != 0, key)) return 0;
    backend.key_came(key, static_cast<int64_t>(at_ms * 1e6));
    return 1;
}

// The look the screen is shown in: the monitor (colour, green, amber,
// white) and the colours (cga, contrast) by their order in display_look.
// Only what is shown changes, never video memory.
EMSCRIPTEN_KEEPALIVE void web_set_look(int monitor, int colours) {
    if (monitor < 0 || monitor > 3 || colours < 0 || colours > 1) return;
    backend.look = {static_cast<display_look::monitor>(monitor), static_cast<display_look::colours>(colours)};
    // Drawn again at once, even while the game sleeps or a hidden page
    // holds it, once there is a screen to draw.
    backend.shown_changes = ~uint64_t{0};
    if (backend.started) backend.present();
}

// The 16 KB of video memory, for the page's test hook.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_video_memory() { return machine::screen_state().memory; }

}  // extern "C"
