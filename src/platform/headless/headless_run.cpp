// SPDX-License-Identifier: GPL-2.0-or-later
// The headless backend: script commands at their reference times, the trace, the outputs.
#include "platform/headless/headless_run.h"
#include "platform/headless/audio_wav.h"
#include "platform/headless/frame_hashes.h"
#include "platform/headless/run_outputs.h"
#include "platform/machine/machine.h"
#include "platform/output/out_file.h"
#include "platform/output/snapshot.h"
#include "platform/program/orderly_end.h"
#include "platform/program/scope_guard.h"
#include "platform/program/stop_signals.h"
#include "platform/program/transcript.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"
#include "platform/services/power_on.h"
#ifdef ZAMBRELO_SPEECH
#include "platform/speech/speech_track.h"
#endif

#include <sys/stat.h>
#include <cstdio>
#include <vector>

namespace {

// The sound is rendered as the run goes, this often, so the end of a run
// (a signal included) has little left to do.
constexpr int64_t audio_step_ns = 50'000'000;
// A script that is over, the game looking for a key all this time: no key
// will ever come, so the run ends rather than idle on without end.
constexpr int64_t idle_end_ns = 10'000'000'000;

struct script_backend : machine::backend {
    script_player script;
    int64_t until_ns = -1;
    int64_t audio_due_ns = 0;
    int64_t script_over_ns = -1;  // when the script's last command and wait were done
    std::string out_dir;
    frame_hashes* frames = nullptr;   // --frames
    std::vector<std::string> errors;  // outputs that could not be written

    void after_spend() override { pump(); }

    // Runs after every service call: the common case (nothing due) is kept
    // to a few comparisons.
    void pump() {
        int64_t now = machine::now_ns();
        if ((now >= script.resume_ns && script_pending(script)) || !script.typing.empty())
            script_play(script, now, snap, this);
        if (now >= audio_due_ns) {
            if (audio_wav_advance(now))
                std::fprintf(stderr,
                             "zambrelo: %s/audio.wav is full: it holds the first %.3f s of sound, "
                             "the most a WAV file can; the run goes on without it\n",
                             out_dir.c_str(), audio_wav_longest_s());
            audio_due_ns = now + audio_step_ns;
        }
        if (frames) frame_hashes_look(*frames, now, machine::screen_state());
        if (until_ns >= 0 && now >= until_ns) throw machine::run_end{0};
        if (stop_requested()) throw machine::run_end{0};
        const int64_t idle_end = idle_end_due(now);
        if (idle_end >= 0 && now >= idle_end) {
            std::fprintf(
                stderr,
                "zambrelo: the script is over and the game has waited %.0f s for a key: the run ends "
                "here (--until runs it on)\n",
                idle_end_ns / 1e9);
            throw machine::run_end{0};
        }
        // Nothing is due before the next command, the next piece of sound
        // (which also looks for a stop) or the time limit; typed text is fed
        // as the game reads it.
        int64_t due = audio_due_ns;
        if (script_pending(script) && script.resume_ns < due) due = script.resume_ns;
        if (until_ns >= 0 && until_ns < due) due = until_ns;
        if (idle_end >= 0 && idle_end < due) due = idle_end;
        if (frames && frame_hashes_due_ns(*frames) < due) due = frame_hashes_due_ns(*frames);
        quiet_until_ns = script.typing.empty() ? due : 0;
    }

    // When the run ends for a game waiting for a key that no script will
    // give; -1 while the script goes on, --until is given, or a key is read.
    int64_t idle_end_due(int64_t now) {
        if (until_ns >= 0 || script_pending(script) || !script.typing.empty() || now < script.resume_ns)
            return -1;
        if (script_over_ns < 0) script_over_ns = now;
        const int64_t idle = machine::keyboard_idle_since_ns();
        if (idle < 0) return -1;
        return (idle > script_over_ns ? idle : script_over_ns) + idle_end_ns;
    }

    // A snapshot the script asks for; a file that cannot be written ends the run.
    static void snap(void* context, const std::string& name) {
        script_backend& b = *static_cast<script_backend*>(context);
        std::string error;
        if (!write_snapshot(machine::screen_state(), b.out_dir, name, error)) {
            b.errors.push_back(error);
            throw machine::run_end{1};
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
    if (!options.script.empty() && !load_script(options.script, backend.script.commands, error))
        return fail(error, 2);
    if (!options.data_dir.empty() && !is_directory(options.data_dir))
        return fail("--data " + options.data_dir + ": no such directory", 2);
    backend.out_dir = options.out_dir.empty() ? "." : options.out_dir;
    const std::string start_dir = start_directory_for(options);
    const std::string trace_path = backend.out_dir + "/trace.txt",
                      audio_path = backend.out_dir + "/audio.wav";
    std::vector<std::string> own_files = {trace_path, audio_path};
    if (!options.script.empty()) own_files.push_back(options.script);
    if (!options.transcript.empty()) own_files.push_back(options.transcript);
    const std::string speech_path = backend.out_dir + "/speech.txt";
    if (options.speak) own_files.push_back(speech_path);
    const std::string frames_path = backend.out_dir + "/frames.txt";
    if (options.frames) own_files.push_back(frames_path);
    if (!make_out_dir(backend.out_dir, error)) return fail(error, 2);
    // The player's own files are never the run's outputs.
    std::vector<std::string> written = {trace_path, audio_path};
    if (options.speak) written.push_back(speech_path);
    if (options.frames) written.push_back(frames_path);
    const std::pair<const char*, std::string> inputs[] = {{"--script", options.script},
                                                          {"--transcript", options.transcript}};
    for (const auto& [option, path] : inputs) {
        if (path.empty()) continue;
        std::string output = output_named_by(path, written);
        if (!output.empty())
            return fail(
                std::string(option) + " " + path + ": the run would write over it (it is " + output + ")", 2);
        if (option == std::string("--script")) written.push_back(path);
    }
    for (const script_command& c : backend.script.commands) {
        if (c.kind != script_command::snap) continue;
        std::string clash = snapshot_clash(backend.out_dir, c.name, own_files, start_dir);
        if (!clash.empty())
            return fail(options.script + ":" + std::to_string(c.line) + ": snap " + c.name + ": " + clash, 2);
    }
    // Each output opened is closed on every way out; the run's own end
    // closes them itself, in its order, to hear how each went.
    int hold = -1;
    if (!hold_out_dir(backend.out_dir, hold, error)) return fail(error, 1);
    scope_guard held([&] { release_out_dir(hold); });
    backend.until_ns = options.until_ns;

    if (!transcript_open(options.transcript, error)) return fail(error, 1);
    std::string transcript_error;
    scope_guard transcript_opened([&] { transcript_close(transcript_error); });
    trace_file trace;
    if (!trace_open(trace, trace_path)) return fail(out_failure(trace.file), 1);
    scope_guard trace_opened([&] { trace_close(trace); });
    frame_hashes frames;
    if (options.frames && !frame_hashes_open(frames, frames_path))
        return fail(out_failure(frames.file.file), 1);
    scope_guard frames_opened([&] {
        if (options.frames) frame_hashes_close(frames, machine::screen_state());
    });
    if (options.frames) backend.frames = &frames;
    // Sound: the speaker's timeline goes to audio.wav from here on.
    if (!audio_wav_open(audio_path, options.mute ? 0 : options.volume, error)) return fail(error, 1);

#ifdef ZAMBRELO_SPEECH
    // Reading aloud goes into audio.wav, over the speaker.
    static const audio_wav_source speech{speech_track_next, speech_track_mix};
    bool speaking = false;
    if (options.speak) {
        std::string why;
        speaking = speech_track_open(spoken_forms_for(options.language), options.speak_voice,
                                     options.speak_rate, options.speak_volume, why);
        if (speaking)
            audio_wav_mix(&speech);
        else
            std::fprintf(stderr, "zambrelo: reading aloud is not available: %s\n", why.c_str());
    }
#endif

    // The signals stay caught until every output is complete: a second
    // Ctrl-C while they are written must not leave them cut.
    install_stop_signals();
    services::start_machine({start_dir, country_for(options), 1.0, &trace, &backend});

    const int status = run_to_end(
        [&] {
            backend.pump();  // what the script does at time 0
            game(static_cast<int>(options.words.size()));
        },
        error);
    machine::set_backend(nullptr);
    if (!error.empty()) backend.errors.insert(backend.errors.begin(), error);

    std::string sound_error;
    if (!audio_wav_close(machine::now_ns(), sound_error)) backend.errors.push_back(sound_error);
#ifdef ZAMBRELO_SPEECH
    audio_wav_mix(nullptr);
    if (speaking) {
        // speech.txt: what was said and when its text began.
        out_file said;
        const std::string& log = speech_track_said();
        if (!out_open(said, speech_path) || !out_write(said, log.data(), log.size()) || !out_close(said))
            backend.errors.push_back(out_failure(said));
        speech_track_close();
    }
#endif
    frames_opened.release();
    if (options.frames && !frame_hashes_close(frames, machine::screen_state()))
        backend.errors.push_back(out_failure(frames.file.file));
    bool short_output = false;  // an output stopped mid-way and said so then
    transcript_opened.release();
    if (!transcript_close(transcript_error)) {
        if (transcript_error.empty())
            short_output = true;
        else
            backend.errors.push_back(transcript_error);
    }
    machine::set_trace_sink(nullptr);
    trace_opened.release();
    if (!trace_close(trace)) backend.errors.push_back(out_failure(trace.file));
    held.done();
    remove_stop_signals();
    for (const std::string& e : backend.errors) fail(e, 1);
    return backend.errors.empty() && !short_output ? status : 1;
}
