// SPDX-License-Identifier: GPL-2.0-or-later
// The window backend: SDL2 set-up, pacing in after_spend, the orderly end.
#include "platform/window/window.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <SDL_syswm.h>

#include "platform/machine/machine.h"
#include "platform/program/options.h"
#include "platform/program/orderly_end.h"
#include "platform/program/pacing.h"
#include "platform/program/scope_guard.h"
#include "platform/program/stop_signals.h"
#include "platform/program/transcript.h"
#include "platform/program/wall_clock.h"
#include "platform/services/power_on.h"
#include "platform/window/audio.h"
#include "platform/window/resume.h"
#include "platform/window/session.h"
#include "platform/window/stats.h"
#include "platform/window/user_dirs.h"
#ifdef ZAMBRELO_SPEECH
#include "platform/window/speech.h"
#endif

namespace {

constexpr int64_t check_ns = 1000000;  // reference time between looks at the wall clock
constexpr int64_t slack_ns = 4000000;  // ahead by more than this with a frame to wait for: sleep
// The game runs ahead of the wall clock by this much at most (and by one
// service call's cost) before it sleeps: half a display frame, so that the
// time it has reached is always within a frame of the wall clock's.
constexpr int64_t lead_ns = 8000000;
constexpr int64_t nap_ns = 8000000;      // the longest sleep without the display's connection to wait on
constexpr int64_t serve_ns = 8000000;    // events taken at least this often while not sleeping
constexpr int64_t answer_ns = 50000000;  // reference time after a key during which presents are not held back
constexpr int pause_wait_ms = 250;       // paused: the longest wait for an event
constexpr int64_t hold_nap_ns =
    10000000;  // speak_wait: how often a held game looks whether the speech is heard out
constexpr int64_t replay_look_ns = 20000000;  // resuming: the window looked after this often (wall time)

// The display's connection, to sleep on: the server writes there when an
// event comes. -1 when the video driver has none we know.
int display_connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

// Sleeps until wall time `until` or, on the connection fd, until the display
// sends something; true when it did. A stop signal ends the sleep too.
bool sleep_until(int fd, int64_t until) {
    int64_t left = until - wall_clock_ns();
    if (left <= 0) return false;
    if (fd < 0 && left > nap_ns) left = nap_ns;
    timespec t = {static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
    if (fd < 0) {
        nanosleep(&t, nullptr);  // interrupted by a signal: the caller looks at it
        return true;             // no connection to tell: take the events after each nap
    }
    pollfd p = {fd, POLLIN, 0};
    int n = ppoll(&p, 1, &t, nullptr);
    return n != 0;  // readable, or a signal: the caller takes the events and looks
}

struct window_backend : machine::backend {
    window_session s;
    pacing pace{};
    int connection = -1;  // the display's connection
    int64_t last_spend_ns = -1;
    int64_t next_check_ns = 0;
    uint64_t looked_changes = 0;  // the screen's change count at the last look at the clock
    bool shown_once = false;      // the first picture was presented
    int64_t presented_ns = 0;     // the reference time of the last present
    int64_t last_serve_wall_ns = 0;
    int64_t answer_until_ns = -1;     // a key came: its answer is presented as it is drawn
    int64_t end_ns = -1;              // when the platform ended the run
    session_replay replay;            // --resume: the last session
    bool speak_after_replay = false;  // --speak with --resume: read aloud once the game is live
    int64_t next_replay_look_ns = 0;
    int64_t next_replay_wall_ns = 0;

    void after_spend() override {
        int64_t now = machine::now_ns();
        if (s.replaying && !replay_step(now)) return;
        // Keys enter and the run ends only where the clock moved: the first
        // service call at a reference time, where a headless replay acts too.
        if (now == last_spend_ns) return;
        last_spend_ns = now;
        if (!s.arriving.empty() && enter_keys(s, now) > 0) answer_until_ns = now + answer_ns;
        const uint64_t changes = machine::screen_state().changes;
        if (stats_on()) stats_keys_pending(machine::pending_keys(), changes);
        // The first change to a screen that has shown all it had for a
        // frame is looked at at once, to be presented at its own time: the
        // next look may be a whole key poll later, past the time it was
        // drawn at. Changes that follow closely wait for the next look.
        const bool first_change = changes != looked_changes && looked_changes == s.display.shown_changes &&
                                  now - presented_ns >= s.display.frame_ns;
        if (now < next_check_ns && !first_change) return;
        look(now);
    }

    // The clock against the wall clock at reference time now: sleeps while
    // the game is ahead, presents what is due, takes the events.
    void look(int64_t now) {
        next_check_ns = now + check_ns;
        looked_changes = machine::screen_state().changes;

        int64_t wall = wall_clock_ns();
#ifdef ZAMBRELO_SPEECH
        if (window_speech_holding()) {
            // speak_wait: the game stands still until the last text is heard
            // out, the window served meanwhile; then the pacing starts afresh.
            while (window_speech_holding()) {
                take_events(now, wall);
                display_serve(s.display, machine::screen_state(), wall, false);
                sleep_until(sleep_fd(), wall + hold_nap_ns);
                wall = wall_clock_ns();
            }
            start_pacing(now, wall);
        }
#endif
        // Empty polls of the day loop: nothing but a key can happen before
        // idle_until_ns, so the game sleeps through them at once, woken by
        // the display, and then runs the polls up to the key's own time (or
        // to the stretch's end) at full speed. While the speaker sounds,
        // only the tick routine can write it, at the next tick: the sleep
        // ends there, and the sound may play on up to it meanwhile.
        const bool idle = idle_until_ns > now;
        int64_t idle_to = idle_until_ns;
        if (idle && !window_audio_quiet(now)) {
            idle_to = std::min(idle_to, machine::next_tick_ns());
            window_audio_clock(idle_to);
        }
        for (;;) {
            int64_t ahead = idle ? pacing_gap(pace, now, wall) : pacing_ahead(pace, now, wall);
            window_audio_pacing(pacing_offset(pace));
            bool answer = now < answer_until_ns;
            int64_t until;  // wall time to sleep to
            if (display_pending(s.display, machine::screen_state())) {
                // A change is shown at its own reference time, a quarter of
                // a frame early at most (so the blink after the day loop's
                // sleep shows at once); a key's answer as soon as it is drawn.
                int64_t frame_wait = answer ? 0 : display_frame_wait(s.display, wall);
                if ((ahead <= slack_ns || answer) && frame_wait == 0) {
                    serve_events_now_and_then(now, wall);
                    display_serve(s.display, machine::screen_state(), wall, answer);
                    presented_ns = now;
                    // The game's time starts with its first picture: opening
                    // and mapping the window take a frame or so of the wall
                    // clock's, before anything shows.
                    if (s.display.presents == 1 && !shown_once) {
                        shown_once = true;
                        wall = wall_clock_ns();
                        start_pacing(now, wall);
                    }
                    break;
                }
                // Waiting for the frame: the game draws on meanwhile.
                if (ahead <= slack_ns && ahead < frame_wait) {
                    serve_events_now_and_then(now, wall);
                    break;
                }
                until = wall + (ahead > frame_wait ? ahead : frame_wait);
            } else if (idle) {
                // A key taken: the polls run on to its time; a key entered:
                // the next poll sees it.
                if (!s.arriving.empty() || machine::key_byte_pending()) break;
                until = wall + ahead + (idle_to - now);
                if (until <= wall) {
                    serve_events_now_and_then(now, wall);
                    break;
                }
            } else {
                if (ahead <= lead_ns) {
                    serve_events_now_and_then(now, wall);
                    break;
                }
                until = wall + ahead;
            }
            // Events are taken before the sleep: what the display sent since
            // is then on the connection, and wakes it.
            if (take_events(now, wall)) continue;
            bool woken = sleep_until(sleep_fd(), until);
            wall = wall_clock_ns();
            if (woken && take_events(now, wall)) continue;
            // Slept out on a silent connection: nothing came to take since
            // the events were taken before the sleep.
            if (!woken) last_serve_wall_ns = wall;
        }
        // Inside an idle stretch the game sits at its start, asleep; where
        // it ends (at its last poll, or at a key's own time) is looked at.
        if (stats_on() && !idle) stats_paced(now, wall, pacing_gap(pace, now, wall));
        window_audio_clock(now);
    }

    // The pacing from reference time now at wall time wall; keys taken
    // before (a pause, a held game) enter at once.
    void start_pacing(int64_t now, int64_t wall) {
        pacing_start(pace, now, wall);
        for (arriving_key& a : s.arriving) a.due_ns = now;
    }

    // Takes every pending event; true when a key came or the game was
    // paused (wall is then the time it resumed). A key enters at the
    // reference time of the wall time it came at, never moving the clock.
    bool take_events(int64_t now, int64_t& wall) {
        last_serve_wall_ns = wall;
        size_t before = s.arriving.size();
        int64_t last_due = s.arriving.empty() ? now : s.arriving.back().due_ns;
        s.key_due_ns = pacing_key_time(pace, now, wall, last_due);
        pump_events(s, now);
        bool paused = hold_paused(s.hold);
        if (paused) {
            hold_paused_game(now);
            wall = wall_clock_ns();
        }
        if (s.close_requested || stop_requested()) {
            end_ns = now;
            end_run_orderly();
        }
        window_audio_silence(hold_quiet(s.hold));
        window_audio_serve();
        update_title(s, wall);
        if (paused) return true;
        return s.arriving.size() > before;
    }

    // What a sleep waits on: the display's connection, unless an input
    // comes another way (-1: a short nap).
    int sleep_fd() const { return s.inputs_off_connection ? -1 : connection; }

    void serve_events_now_and_then(int64_t now, int64_t& wall) {
        if (wall - last_serve_wall_ns >= serve_ns) take_events(now, wall);
    }

    // Paused: the game stays inside this service call, its reference clock
    // stopped, the sound let go, nothing drawn but what the window needs
    // again (exposed, resized); the program only waits for events. The
    // clock then takes up exactly where it stopped: a recording of the
    // session knows nothing of the pause.
    void hold_paused_game(int64_t now) {
        window_audio_hold(true);
        while (hold_paused(s.hold) && !s.close_requested && !stop_requested()) {
            int64_t wall = wall_clock_ns();
            update_title(s, wall);
            display_serve(s.display, machine::screen_state(), wall, true);
            // Woken by an event, or to end a message or see a stop signal.
            SDL_WaitEventTimeout(nullptr, s.message.empty() ? pause_wait_ms : 100);
            pump_events(s, now);
        }
        window_audio_hold(false);
        start_pacing(now, wall_clock_ns());
    }

    // Resuming: the last session's keys at their reference times, as fast
    // as the game runs, nothing shown but the progress in the title; true
    // once the game is where that session was left, the pacing starting
    // from there.
    bool replay_step(int64_t now) {
        bool done = replay_due(replay, now, session_recorders(s));
        if (now >= next_replay_look_ns) {
            next_replay_look_ns = now + check_ns;
            window_audio_clock(now);
            int64_t wall = wall_clock_ns();
            if (wall >= next_replay_wall_ns) {
                next_replay_wall_ns = wall + replay_look_ns;
                pump_events(s, now);
                if (s.close_requested || stop_requested()) {
                    end_ns = now;
                    end_run_orderly();
                }
                update_title(s, wall, replay_percent(replay, now));
            }
        }
        if (!done) return false;
        s.replaying = false;
        if (s.keeping) keeper_live(s.keeper);  // it holds the whole session it took up
        s.hold.by_key = false;
        window_audio_hold(false);
#ifdef ZAMBRELO_SPEECH
        if (speak_after_replay) window_speech_toggle();
#endif
        start_pacing(now, wall_clock_ns());
        s.display.dirty = true;
        update_title(s, wall_clock_ns());
        return true;
    }

    void video_mode_set(int mode) override {
        if (mode == 2)
            display_show(s.display, false);
        else if (mode == 4) {
            display_show(s.display, true);
            // The game got past its start (its data is there): the session is on.
            if (s.recording) recorder_start(s.recorder);
            if (s.keeping && !s.replaying) keeper_live(s.keeper);
            // The screen was cleared now, before the mode set's own time is
            // spent: it is shown at its time, not once that has passed.
            if (!s.replaying) look(machine::now_ns());
        }
    }
};

// SDL falls back to drivers that draw nowhere when there is no display;
// only a user who asks for one by SDL_VIDEODRIVER gets it.
bool shows_a_window() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

bool is_directory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int window_run(const platform_options& given, void (*game)(int word_count)) {
    platform_options options = given;
    const std::string kept_dir = state_directory();
    session_replay replay;
    std::string resumed_from;
    if (options.resume) {
        // Read and checked whole before anything is played: never half a replay.
        std::string why, text;
        int dir_fd = kept_dir.empty() ? -1 : kept_folder_open(kept_dir, false, why);
        bool read = dir_fd >= 0 && kept_latest(dir_fd, kept_dir, resumed_from, text, why);
        if (dir_fd >= 0) close(dir_fd);
        if (!read) {
            std::fprintf(stderr, "zambrelo: no session to resume: %s\n",
                         kept_dir.empty() ? "HOME is not set" : why.c_str());
            return 1;
        }
        const std::string path = kept_dir + "/" + resumed_from;
        if (!parse_session(text, path, replay, why)) {
            std::fprintf(stderr, "zambrelo: %s\n", why.c_str());
            return 1;
        }
        std::string other = session_options_mismatch(replay, given);
        if (!other.empty()) {
            std::fprintf(stderr, "zambrelo: the last session (%s) cannot be resumed: %s\n", path.c_str(),
                         other.c_str());
            return 1;
        }
        // The session goes on in the edition and mode it was played in.
        options.language = replay.language;
        options.words.assign(static_cast<size_t>(replay.words), "demo");
    }
    if (options.list_audio_devices) {
        std::vector<std::string> names = window_audio_devices();
        for (const std::string& name : names) std::printf("%s\n", name.c_str());
        if (names.empty()) std::fprintf(stderr, "zambrelo: no sound device\n");
        return 0;
    }
    if (options.stats) stats_start();
    if (!options.data_dir.empty() && !is_directory(options.data_dir)) {
        std::fprintf(stderr, "zambrelo: --data %s: no such directory\n", options.data_dir.c_str());
        return 2;
    }
    // Ctrl-C and SIGTERM are ours: they end the run the orderly way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The software renderer: under a software GL it costs a tenth of the
    // memory and a third of the CPU, and it draws this small picture well
    // on any machine. SDL_RENDER_DRIVER in the environment still chooses.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Its window surface drawn straight to the window, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Without a runtime directory Wayland cannot connect, and trying it
    // prints a stray line before ours.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zambrelo: no display available (%s); use --headless to run without a window\n",
                     SDL_GetError());
        return 1;
    }
    // What is opened from here on is closed on every way out, in the reverse
    // order; the run's own end closes it itself, in its order.
    scope_guard sdl_started([] { SDL_Quit(); });
    if (!shows_a_window()) {
        std::fprintf(stderr,
                     "zambrelo: no display available (SDL found only its %s driver); use --headless to run "
                     "without a window\n",
                     SDL_GetCurrentVideoDriver());
        return 1;
    }
    window_backend backend;
    std::string error;
    backend.s.display.scaling = scaling_named(options.scaling);
    backend.s.display.square = options.aspect == "square";
    if (!display_open(backend.s.display, options.scale, options.fullscreen, error)) {
        std::fprintf(stderr,
                     "zambrelo: no window could be opened (%s); use --headless to run without a window\n",
                     error.c_str());
        return 1;
    }
    scope_guard display_opened([&] { display_close(backend.s.display); });
    stats_display(backend.s.display.frame_ns);
    backend.connection = display_connection(backend.s.display.window);
    // The option table let through only the names of looks.
    display_look::monitor_named(options.monitor, backend.s.display.look.shown_on);
    display_look::colours_named(options.colours, backend.s.display.look.set);
    backend.s.display.scanlines = options.scanlines;
    backend.s.screenshot_look = options.screenshot_look;
    backend.s.screenshot_game = options.screenshot_size == "game";
    if (!options.record.empty()) {
        const std::string edition = options.language == "fr" ? "" : " --language " + options.language;
        if (!recorder_open(backend.s.recorder, options.record, error, edition)) {
            std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
            return 1;
        }
        backend.s.recording = true;
    }
    if (options.keep_session && !kept_dir.empty()) {
        // Kept only for the player: the folder and its files are theirs alone.
        std::string why;
        const std::string edition = options.language == "fr" ? "" : " --language " + options.language;
        const std::string identity =
            session_identity(options.language, static_cast<int>(options.words.size()), options.data_dir);
        int dir_fd = kept_folder_open(kept_dir, true, why);
        if (dir_fd >= 0 && keeper_open(backend.s.keeper, dir_fd, kept_dir, edition, identity, why)) {
            backend.s.keeper.resumed_from = resumed_from;
            backend.s.keeping = true;
        } else {
            std::fprintf(stderr, "zambrelo: this session is not kept for --resume: %s\n", why.c_str());
        }
    }
    // Closed at time 0 should the run not start.
    scope_guard recorders_opened([&] {
        if (backend.s.recording) recorder_close(backend.s.recorder, 0, error);
        if (backend.s.keeping) {
            backend.s.keeper.live = false;
            keeper_close(backend.s.keeper, 0, error);
        }
    });
    if (!transcript_open(options.transcript, error)) {
        std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
        return 1;
    }
    recorders_opened.release();
    SDL_StartTextInput();
    if (options.controller &&
        !window_pad_open(backend.s.pad, options.controller_mapping, options.controller_dead_zone, error)) {
        std::fprintf(stderr, "zambrelo: no game controllers (%s); playing on with the keyboard\n",
                     error.c_str());
        error.clear();
    }

    install_stop_signals();
    services::start_machine({start_directory_for(options), country_for(options), 1.0, nullptr, &backend});
    pacing_start(backend.pace, machine::now_ns(), wall_clock_ns());
    backend.s.hold.inactive = options.inactive;
    backend.s.screenshot_dir = options.screenshot_dir;
#ifdef ZAMBRELO_SPEECH
    // Reading aloud goes through the speaker's device: with --mute the
    // device still opens for it, the speaker silent.
    const bool for_speech = options.speak && options.mute;
    window_audio_open(for_speech ? 0 : options.volume, options.mute && !for_speech, options.audio_device);
    window_speech_setup(spoken_forms_for(options.language), options.speak_voice, options.speak_rate,
                        options.speak_volume, options.speak_wait);
    // A resumed session is read aloud from where the player takes it up,
    // not through the replay of what was already heard.
    if (options.speak && !options.resume) window_speech_toggle();
    backend.speak_after_replay = options.speak && options.resume;
#else
    window_audio_open(options.volume, options.mute, options.audio_device);
#endif
    if (options.resume) {
        backend.replay = replay;
        backend.s.replaying = true;
        window_audio_hold(true);  // silent until the game is live
        update_title(backend.s, wall_clock_ns(), 0);
    }

    int status = run_to_end([&] { game(static_cast<int>(options.words.size())); }, error);
    int64_t ended_ns = backend.end_ns >= 0 ? backend.end_ns : machine::now_ns();
    machine::set_backend(nullptr);
    remove_stop_signals();
#ifdef ZAMBRELO_SPEECH
    if (options.stats) {
        // As --stats prints its own figures: each text's start to its first speech sample.
        std::string list;
        for (int64_t ns : window_speech_latencies_ns()) list += std::to_string(ns / 1e6) + " ";
        if (!list.empty()) std::fprintf(stderr, "stats: speech-latency-list %sms\n", list.c_str());
    }
    window_speech_close();
#endif
    window_audio_close();
    window_pad_close(backend.s.pad);
    display_opened.done();
    sdl_started.done();

    if (backend.s.keeping) {
        // The game ended itself (its quit key): a resume leaves that key out.
        if (backend.end_ns < 0) recorder_note(backend.s.keeper.rec, session_left_by_the_game);
        std::string keep_error;
        if (!keeper_close(backend.s.keeper, ended_ns, keep_error))
            std::fprintf(stderr, "zambrelo: this session is not kept for --resume: %s\n", keep_error.c_str());
    }
    if (backend.s.recording) {
        std::string record_error;
        if (!recorder_close(backend.s.recorder, ended_ns, record_error)) {
            if (error.empty()) error = record_error;
            status = 1;
        }
    }
    std::string transcript_error;
    if (!transcript_close(transcript_error)) {
        if (error.empty()) error = transcript_error;
        status = 1;
    }
    if (!error.empty()) std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
    if (options.stats) std::fputs(stats_summary().c_str(), stderr);
    return status;
}
