// The headless backend: script commands at their reference times, the trace, the outputs.
#include "platform/headless/headless_run.h"
#include "platform/headless/audio_wav.h"
#include "platform/headless/script.h"
#include "platform/headless/snapshot.h"
#include "platform/machine/machine.h"
#include "platform/program/orderly_end.h"
#include "platform/program/stop_signals.h"
#include "platform/services/power_on.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <deque>
#include <sys/stat.h>
#include <vector>

namespace {

struct file_trace : machine::trace_sink {
    std::FILE* file = nullptr;
    bool failed = false;
    void line(const std::string& text) override {
        if (file && (std::fputs(text.c_str(), file) < 0 || std::fputc('\n', file) == EOF)) failed = true;
    }
};

struct script_backend : machine::backend {
    std::vector<script_command> commands;
    size_t next = 0;
    int64_t resume_ns = 0;        // when the next command is due
    int64_t until_ns = -1;
    std::deque<uint8_t> typing;   // typed text, each key when the last was read
    std::string out_dir;
    std::string error;            // an output that could not be written

    void after_spend() override { pump(); }

    // Runs after every service call: the common case (nothing due) is kept
    // to a few comparisons.
    void pump() {
        int64_t now = machine::now_ns();
        if (now >= resume_ns)
            while (next < commands.size() && now >= resume_ns) run(commands[next++]);
        if (!typing.empty()) feed_typing();
        if (until_ns >= 0 && now >= until_ns) throw machine::run_end{0};
        if (stop_requested()) throw machine::run_end{0};
    }

    void feed_typing() {
        if (!typing.empty() && machine::pending_keys() == 0) {
            machine::push_char(typing.front());
            typing.pop_front();
        }
    }

    void run(const script_command& c) {
        switch (c.kind) {
        case script_command::wait:
            resume_ns += c.wait_ns;
            break;
        case script_command::key:
            for (const dos_key& k : c.keys) machine::push_key(k.extended, k.code);
            break;
        case script_command::type:
            for (const dos_key& k : c.keys) typing.push_back(k.code);
            feed_typing();
            break;
        case script_command::snap:
            if (!write_snapshot(machine::screen_state(), out_dir, c.name, error)) throw machine::run_end{1};
            break;
        case script_command::end:
            throw machine::run_end{0};
        }
    }
};

bool is_directory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "zambrelo: %s\n", message.c_str());
    return status;
}

}  // namespace

int headless_run(const platform_options& options, void (*game)(int word_count)) {
    script_backend backend;
    std::string error;
    if (!options.script.empty() && !load_script(options.script, backend.commands, error)) return fail(error, 2);
    if (!options.data_dir.empty() && !is_directory(options.data_dir))
        return fail("--data " + options.data_dir + ": no such directory", 2);
    backend.out_dir = options.out_dir.empty() ? "." : options.out_dir;
    if (!is_directory(backend.out_dir) && mkdir(backend.out_dir.c_str(), 0777) != 0)
        return fail("--out " + backend.out_dir + ": cannot be created", 2);
    if (options.until >= 0) backend.until_ns = std::llround(options.until * 1e9);

    file_trace trace;
    std::string trace_path = backend.out_dir + "/trace.txt";
    trace.file = std::fopen(trace_path.c_str(), "wb");
    if (!trace.file) return fail(trace_path + ": cannot be written", 1);

    install_stop_signals();
    machine::set_start_directory(start_directory_for(options));
    machine::set_country(country_for(options));
    machine::set_speed(1.0);
    machine::set_trace_sink(&trace);
    machine::set_backend(&backend);
    services::power_on();

    // Sound: the speaker's timeline goes to audio.wav from here on ...
    bool sound = audio_wav_open(backend.out_dir + "/audio.wav", options.mute ? 0 : options.volume);

    const int status = run_to_end([&] {
        backend.pump();   // what the script does at time 0
        game(static_cast<int>(options.words.size()));
    }, error);
    machine::set_backend(nullptr);
    remove_stop_signals();

    // ... and is rendered up to the end of the run here.
    if (sound && !audio_wav_close(machine::now_ns()) && error.empty())
        error = backend.out_dir + "/audio.wav: cannot be written";

    machine::set_trace_sink(nullptr);
    bool trace_ok = !trace.failed && std::fclose(trace.file) == 0;
    if (!trace_ok && error.empty()) error = trace_path + ": cannot be written";
    if (!backend.error.empty()) error = backend.error;
    if (!error.empty()) return fail(error, 1);
    return status;
}
