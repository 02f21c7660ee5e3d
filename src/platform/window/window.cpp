// The window backend: SDL2 set-up, pacing in after_spend, the orderly end.
#include "platform/window/window.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "platform/machine/machine.h"
#include "platform/program/options.h"
#include "platform/program/orderly_end.h"
#include "platform/program/stats.h"
#include "platform/program/stop_signals.h"
#include "platform/program/transcript.h"
#include "platform/services/power_on.h"
#include "platform/window/audio.h"
#include "platform/window/pacing.h"
#include "platform/window/session.h"

namespace {

constexpr int64_t check_ns = 1000000;    // reference time between looks at the wall clock
constexpr int64_t slack_ns = 4000000;    // ahead by more than this: sleep
constexpr int64_t nap_ns = 8000000;      // the longest sleep, so events and frames are served
constexpr int64_t serve_ns = 8000000;    // events taken at least this often while not sleeping

int64_t wall_now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleep_ns(int64_t ns) {
    timespec t = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
        if (stop_requested()) return;
    }
}

struct window_backend : machine::backend {
    window_session s;
    pacing pace{};
    int64_t last_spend_ns = -1;
    int64_t next_check_ns = 0;
    int64_t last_serve_wall_ns = 0;
    int64_t end_ns = -1;   // when the platform ended the run

    void after_spend() override {
        int64_t now = machine::now_ns();
        // Keys enter and the run ends only where the clock moved: the first
        // service call at a reference time, where a headless replay acts too.
        if (now == last_spend_ns) return;
        last_spend_ns = now;
        if (stats_on()) stats_keys_pending(machine::pending_keys(), machine::screen_state().changes);
        if (now < next_check_ns) return;
        next_check_ns = now + check_ns;

        int64_t wall = wall_now_ns();
        int64_t ahead = pacing_ahead(pace, now, wall);
        if (ahead > slack_ns) {
            // The game busy-waits ahead of real time: show it, then sleep.
            while (ahead > 0) {
                serve(now, wall);
                sleep_ns(ahead < nap_ns ? ahead : nap_ns);
                wall = wall_now_ns();
                ahead = pacing_ahead(pace, now, wall);
            }
        } else if (wall - last_serve_wall_ns >= serve_ns) {
            serve(now, wall);
        }
        if (stats_on()) stats_paced(now, wall);
        window_audio_clock(now);
    }

    void serve(int64_t now, int64_t wall) {
        last_serve_wall_ns = wall;
        pump_events(s, now);
        if (s.close_requested || stop_requested()) {
            end_ns = now;
            end_run_orderly();
        }
        display_serve(s.display, machine::screen_state(), wall);
    }

    void video_mode_set(int mode) override {
        if (mode == 2) display_show(s.display, false);
        else if (mode == 4) {
            display_show(s.display, true);
            // The game got past its start (its data is there): the session is on.
            if (s.recording) recorder_start(s.recorder);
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

int window_run(const platform_options& options, void (*game)(int word_count)) {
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
    if (!shows_a_window()) {
        std::fprintf(stderr, "zambrelo: no display available (SDL found only its %s driver); use --headless to run "
                     "without a window\n", SDL_GetCurrentVideoDriver());
        SDL_Quit();
        return 1;
    }
    window_backend backend;
    std::string error;
    if (!display_open(backend.s.display, options.scale, options.fullscreen, error)) {
        std::fprintf(stderr, "zambrelo: no window could be opened (%s); use --headless to run without a window\n",
                     error.c_str());
        SDL_Quit();
        return 1;
    }
    stats_display(backend.s.display.frame_ns);
    if (!options.record.empty()) {
        const std::string edition = options.language == "fr" ? "" : " --language " + options.language;
        if (!recorder_open(backend.s.recorder, options.record, error, edition)) {
            std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
            display_close(backend.s.display);
            SDL_Quit();
            return 1;
        }
        backend.s.recording = true;
    }
    if (!transcript_open(options.transcript, error)) {
        std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
        if (backend.s.recording) recorder_close(backend.s.recorder, 0, error);
        display_close(backend.s.display);
        SDL_Quit();
        return 1;
    }
    SDL_StartTextInput();

    install_stop_signals();
    machine::set_start_directory(start_directory_for(options));
    machine::set_country(country_for(options));
    machine::set_speed(1.0);
    machine::set_trace_sink(nullptr);
    services::power_on();
    pacing_start(backend.pace, machine::now_ns(), wall_now_ns());
    machine::set_backend(&backend);
    window_audio_open(options.volume, options.mute);

    int status = run_to_end([&] { game(static_cast<int>(options.words.size())); }, error);
    int64_t ended_ns = backend.end_ns >= 0 ? backend.end_ns : machine::now_ns();
    machine::set_backend(nullptr);
    remove_stop_signals();
    window_audio_close();
    display_close(backend.s.display);
    SDL_Quit();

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
