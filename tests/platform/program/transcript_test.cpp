// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of --transcript and --speak: the program's headless runs on a small
// island, the file as a player reads it, a run killed mid-way, files that
// cannot be written, and the speech in audio.wav.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/speech/spoken.h"
#include "support/frame_island.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The credits and the prologue end a second after a key; the day then
// begins with a look around at the harbour.
const char* const to_the_day = "key Space\nwait 2\nkey Space\nwait 3\n";

class platform_transcript : public frame_test::small_island {
protected:
    void SetUp() override {
        small_island::SetUp();
        content.sightings.push_back(
            {3, 136, 62, day_first_slot, day_end_slot, 35, 0, "Le quai. La mer ~tes si bleue."});
        content.sightings.push_back({1, 136, 62, day_first_slot, day_end_slot, 2, 42, ""});
        content.testimonies = {{42, "Il est parti @ 17H45,#apr}s le d{jeuner."}};
        write_island();
    }

    // The built program, headless, on the island; gives its exit status.
    int run(const std::string& script, const std::string& options, std::string* err = nullptr,
            const std::string& environment = "") {
        write_file(dir / "script.txt", script);
        const std::string cmd = environment + std::string(ZAMBRELO_BUILD_DIR) +
                                "/zambrelo --headless --data '" + dir.string() + "' --script '" +
                                (dir / "script.txt").string() + "' " + options + " 2>'" +
                                (dir / "stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        if (err) *err = read_file(dir / "stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out(const std::string& name) { return "--out '" + (dir / name).string() + "'"; }
};

// A question answered with a pause in the middle (Space, Space), then a
// search that finds nothing.
std::string question_and_search_then(const std::string& after) {
    return std::string(to_the_day) +
           "key i\nwait 1.5\nkey Space\nwait 1\nkey Space\nwait 6\nkey f\nwait 1\n" + after + "end\n";
}
const std::string question_and_search = question_and_search_then("");
const double search_ms = 13500;  // the key F of question_and_search

TEST_F(platform_transcript, holds_each_line_of_the_window_headed_by_the_clock) {
    ASSERT_EQ(run(question_and_search, out("run") + " --transcript '" + (dir / "notes.txt").string() + "'"),
              0)
        << read_file(dir / "stderr");
    EXPECT_EQ(read_file(dir / "notes.txt"),
              "11:00 Le quai. La mer êtes si bleue.\n"
              "11:00 Il y a un embarcadère.\n"
              "11:00 FIGURE 2\n"
              "11:00 Il est parti à 17H45,\n"
              "11:00 après le déjeuner.\n"
              "11:00 FIGURE 2\n"
              "11:00 Il n'y a rien.\n");
}

// Before the day, a disk message shows in the window: its lines are headed "--".
TEST_F(platform_transcript, texts_before_the_day_are_headed_with_dashes) {
    fs::remove(dir / "roziz" / "titre.pix");
    ASSERT_EQ(run(std::string(to_the_day) + "key Space\nwait 1\nend\n",
                  out("run") + " --transcript '" + (dir / "notes.txt").string() + "'"),
              0);
    const std::string notes = read_file(dir / "notes.txt");
    EXPECT_EQ(notes.substr(0, notes.find("11:00")), "-- ERREUR DISQUE\n-- Appuyez sur la touche ESPACE\n");
    EXPECT_NE(notes.find("11:00 Le quai."), std::string::npos) << notes;
}

// Every run writes the same bytes, appended after what the file held; the
// other outputs are those of a run without a transcript.
TEST_F(platform_transcript, appends_the_same_bytes_on_every_run_and_changes_no_other_output) {
    write_file(dir / "notes.txt", "mes notes\n");
    const std::string transcript = " --transcript '" + (dir / "notes.txt").string() + "'";
    ASSERT_EQ(run(question_and_search, out("a") + transcript), 0);
    ASSERT_EQ(run(question_and_search, out("b") + transcript), 0);
    ASSERT_EQ(run(question_and_search, out("plain")), 0);
    const std::string notes = read_file(dir / "notes.txt");
    ASSERT_EQ(notes.compare(0, 10, "mes notes\n"), 0);
    const std::string once = notes.substr(10, (notes.size() - 10) / 2);
    EXPECT_NE(once.find("Il n'y a rien."), std::string::npos);
    EXPECT_EQ(notes, "mes notes\n" + once + once);
    for (const char* output : {"trace.txt", "audio.wav"}) {
        SCOPED_TRACE(output);
        const std::string plain = read_file(dir / "plain" / output);
        EXPECT_FALSE(plain.empty());
        EXPECT_TRUE(read_file(dir / "a" / output) == plain);
    }
}

// Each line reaches the file as it is given: a run killed meanwhile keeps
// all of them, the line shown last (the game waiting) included.
TEST_F(platform_transcript, a_run_killed_midway_keeps_every_line_given) {
    const fs::path notes = dir / "notes.txt";
    write_file(dir / "script.txt", std::string(to_the_day) + "key f\nwait 100000\n");
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string program = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo";
        const std::string data = dir.string(), script = (dir / "script.txt").string(),
                          out_dir = (dir / "run").string();
        execl(program.c_str(), program.c_str(), "--headless", "--data", data.c_str(), "--script",
              script.c_str(), "--out", out_dir.c_str(), "--transcript", notes.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    const std::string last = "11:00 Il n'y a rien.\n";
    std::string text;
    for (int waited = 0; waited < 600 && text.find(last) == std::string::npos; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        text = read_file(notes);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    EXPECT_EQ(read_file(notes),
              "11:00 Le quai. La mer êtes si bleue.\n11:00 Il y a un embarcadère.\n11:00 FIGURE 2\n" + last);
}

struct unwritable_case {
    const char* name;
    const char* path;  // below the test's directory
};

class platform_transcript_unwritable : public platform_transcript,
                                       public ::testing::WithParamInterface<unwritable_case> {};

// The run does not start: the error names the file.
TEST_P(platform_transcript_unwritable, is_a_clear_error_at_start) {
    fs::create_directories(dir / "a directory");
    const std::string path = (dir / GetParam().path).string();
    std::string err;
    EXPECT_EQ(run("end\n", out("run") + " --transcript '" + path + "'", &err), 1);
    EXPECT_NE(err.find("zambrelo: --transcript " + path + ": cannot be written ("), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "run" / "trace.txt")) << "a trace: the run started";
}

const unwritable_case unwritable_cases[] = {
    {"in_a_missing_directory", "no such directory/notes.txt"},
    {"a_directory", "a directory"},
};

INSTANTIATE_TEST_SUITE_P(files, platform_transcript_unwritable, ::testing::ValuesIn(unwritable_cases),
                         [](const ::testing::TestParamInfo<unwritable_case>& info) {
                             return std::string(info.param.name);
                         });

void PrintTo(const unwritable_case& c, std::ostream* out) { *out << c.name; }

// The WAV header's data size, and the bytes the file holds after its header.
std::pair<int64_t, int64_t> wav_sizes(const fs::path& path) {
    const std::string bytes = read_file(path);
    if (bytes.size() < 44) return {-1, -1};
    int64_t counted = 0;
    for (int i = 3; i >= 0; --i) counted = counted << 8 | static_cast<uint8_t>(bytes[40 + i]);
    return {counted, static_cast<int64_t>(bytes.size()) - 44};
}

// Forty searches: text in the window for a while after the first line.
std::string searches() {
    std::string script = to_the_day;
    for (int i = 0; i < 40; ++i) script += "key f\nwait 2\n";
    return script + "end\n";
}

// A reader that takes the first byte and leaves (as `| head -1` does):
// the transcript stops with one line naming it and why, the game plays on
// to its end, and every other output is whole.
TEST_F(platform_transcript, a_pipe_whose_reader_leaves_stops_the_transcript_alone) {
    const fs::path pipe_path = dir / "notes.fifo";
    ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
    const int reader = open(pipe_path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    write_file(dir / "script.txt", searches());
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string program = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo";
        const std::string data = dir.string(), script = (dir / "script.txt").string(),
                          out_dir = (dir / "run").string();
        const std::string err = (dir / "stderr").string();
        close(reader);
        if (!freopen(err.c_str(), "w", stderr)) _exit(126);
        execl(program.c_str(), program.c_str(), "--headless", "--data", data.c_str(), "--script",
              script.c_str(), "--out", out_dir.c_str(), "--transcript", pipe_path.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    pollfd p = {reader, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 30000), 1) << "no line came";
    char first = 0;
    EXPECT_EQ(read(reader, &first, 1), 1);
    close(reader);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_file(dir / "stderr"), "zambrelo: --transcript " + pipe_path.string() +
                                             ": stopped (Broken pipe); the game goes on without it\n");
    // The game went on: its trace has the last search's key, and the WAV
    // header counts what the file holds.
    const std::string trace = read_file(dir / "run" / "trace.txt");
    ASSERT_EQ(run(searches(), out("plain")), 0);
    EXPECT_TRUE(trace == read_file(dir / "plain" / "trace.txt"));
    const auto [counted, held] = wav_sizes(dir / "run" / "audio.wav");
    EXPECT_GT(held, 0);
    EXPECT_EQ(counted, held);
    EXPECT_TRUE(read_file(dir / "run" / "audio.wav") == read_file(dir / "plain" / "audio.wav"));
}

// A pipe nobody reads is refused at once; waiting for a reader would hold
// the start for good.
TEST_F(platform_transcript, a_pipe_nobody_reads_is_refused_without_waiting) {
    const fs::path pipe_path = dir / "notes.fifo";
    ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
    std::string err;
    EXPECT_EQ(run("end\n", out("run") + " --transcript '" + pipe_path.string() + "'", &err), 1);
    EXPECT_EQ(err, "zambrelo: --transcript " + pipe_path.string() +
                       ": cannot be written (no program reads that pipe)\n");
}

// A full disk: the message names the option and the reason, once, and the
// run's own outputs are whole.
TEST_F(platform_transcript, a_full_disk_stops_it_with_the_option_and_the_reason) {
    std::string err;
    EXPECT_EQ(run(question_and_search, out("run") + " --transcript /dev/full", &err), 1);
    EXPECT_EQ(
        err,
        "zambrelo: --transcript /dev/full: stopped (No space left on device); the game goes on without it\n");
    ASSERT_EQ(run(question_and_search, out("plain")), 0);
    EXPECT_TRUE(read_file(dir / "run" / "trace.txt") == read_file(dir / "plain" / "trace.txt"));
    EXPECT_TRUE(read_file(dir / "run" / "audio.wav") == read_file(dir / "plain" / "audio.wav"));
}

// The window's looks and the reading options change nothing a run writes
// but the speech: the trace, the screen's memory, its picture and its text
// are those of a run without them, and so is the sound without --speak.
TEST_F(platform_transcript, every_look_and_reading_option_leaves_the_run_as_it_was) {
    const std::string script = question_and_search_then("snap after\n");
    std::string looks = " --monitor green --colours contrast --scanlines --screenshot-look";
    ASSERT_EQ(run(script, out("plain")), 0) << read_file(dir / "stderr");
    ASSERT_EQ(run(script, out("looks") + looks), 0) << read_file(dir / "stderr");
    for (const char* output : {"trace.txt", "audio.wav", "after.bin", "after.png", "after.txt"}) {
        SCOPED_TRACE(output);
        EXPECT_TRUE(read_file(dir / "looks" / output) == read_file(dir / "plain" / output));
    }
#ifdef ZAMBRELO_SPEECH
    looks += " --speak --speak-wait --speak-rate 400 --speak-volume 30";
    ASSERT_EQ(run(script, out("every") + looks), 0) << read_file(dir / "stderr");
    for (const char* output : {"trace.txt", "after.bin", "after.png", "after.txt"}) {
        SCOPED_TRACE(output);
        EXPECT_TRUE(read_file(dir / "every" / output) == read_file(dir / "plain" / output));
    }
    EXPECT_FALSE(read_file(dir / "every" / "audio.wav") == read_file(dir / "plain" / "audio.wav"));
#endif
}

#ifdef ZAMBRELO_SPEECH
// The samples of a mono 16-bit WAV file as the harness writes it.
std::vector<int16_t> wav_samples(const fs::path& path) {
    const std::string bytes = read_file(path);
    std::vector<int16_t> samples;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    return samples;
}

// Without the voice's library at run time (here a file of that name that is
// no library, found first), one line says so and the run is the one it
// would have been without --speak.
TEST_F(platform_transcript, speech_without_its_library_is_one_line_and_the_run_goes_on) {
    fs::create_directories(dir / "lib");
    write_file(dir / "lib" / "libespeak-ng.so.1", "not a library\n");
    const std::string script = question_and_search_then("");
    ASSERT_EQ(run(script, out("plain")), 0) << read_file(dir / "stderr");
    std::string err;
    ASSERT_EQ(
        run(script, out("none") + " --speak", &err, "LD_LIBRARY_PATH='" + (dir / "lib").string() + "' "), 0);
    EXPECT_EQ(err,
              "zambrelo: reading aloud is not available: espeak-ng could not be loaded (is libespeak-ng.so.1 "
              "installed?)\n");
    for (const char* output : {"trace.txt", "audio.wav"}) {
        SCOPED_TRACE(output);
        EXPECT_TRUE(read_file(dir / "none" / output) == read_file(dir / "plain" / output));
    }
    EXPECT_FALSE(fs::exists(dir / "none" / "speech.txt"));
}

// A voice espeak-ng has no data for: one line names it, and the run is
// the one it would have been without --speak.
TEST_F(platform_transcript, a_voice_without_its_data_is_one_line_and_the_run_goes_on) {
    const std::string script = question_and_search_then("");
    ASSERT_EQ(run(script, out("plain")), 0) << read_file(dir / "stderr");
    std::string err;
    ASSERT_EQ(run(script, out("none") + " --speak --speak-voice zz-nowhere", &err), 0);
    EXPECT_EQ(err,
              "zambrelo: reading aloud is not available: espeak-ng has no voice \"zz-nowhere\" (is "
              "espeak-ng-data installed?)\n");
    EXPECT_TRUE(read_file(dir / "none" / "audio.wav") == read_file(dir / "plain" / "audio.wav"));
    EXPECT_FALSE(fs::exists(dir / "none" / "speech.txt"));
}

// The reference time (ms) of the first line of speech.txt at or after from_ms
// whose words start with `words`; -1 when none.
double said_at(const std::string& said, double from_ms, const std::string& words) {
    std::istringstream lines(said);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        const double ms = std::atof(line.substr(0, space).c_str());
        if (ms >= from_ms && line.compare(space + 1, words.size(), words) == 0) return ms;
    }
    return -1;
}

// F 10 s into the script finds figure 2 and nothing: its lines are said
// within 100 ms of reference time of their text, over the speaker's sound,
// which stays as it was; every other output is unchanged, and the same
// speech comes out on every run. speech.txt tells what was said and when
// its text began, the game's notations in words.
TEST_F(platform_transcript, speech_follows_its_text_in_audio_wav_and_changes_nothing_else) {
    const std::string script = question_and_search_then("snap after\n");
    ASSERT_EQ(run(script, out("plain")), 0) << read_file(dir / "stderr");
    ASSERT_EQ(run(script, out("a") + " --speak"), 0) << read_file(dir / "stderr");
    ASSERT_EQ(run(script, out("b") + " --speak"), 0) << read_file(dir / "stderr");
    for (const char* output : {"trace.txt", "after.bin", "after.png", "after.txt"}) {
        SCOPED_TRACE(output);
        EXPECT_TRUE(read_file(dir / "a" / output) == read_file(dir / "plain" / output));
    }
    EXPECT_TRUE(read_file(dir / "a" / "audio.wav") == read_file(dir / "b" / "audio.wav"));
    const std::string said = read_file(dir / "a" / "speech.txt");
    EXPECT_EQ(said, read_file(dir / "b" / "speech.txt"));
    EXPECT_FALSE(fs::exists(dir / "plain" / "speech.txt"));
    EXPECT_NE(said.find(" Il est parti à dix-sept heures quarante-cinq,\n"), std::string::npos) << said;
    EXPECT_NE(said.find(" après le déjeuner.\n"), std::string::npos) << said;

    const double text_ms = said_at(said, search_ms, "FIGURE 2");
    ASSERT_GE(text_ms, search_ms) << said;
    EXPECT_GE(said_at(said, text_ms, "Il n'y a rien."), text_ms) << said;
    const std::vector<int16_t> plain = wav_samples(dir / "plain" / "audio.wav");
    const std::vector<int16_t> spoken = wav_samples(dir / "a" / "audio.wav");
    ASSERT_EQ(spoken.size(), plain.size());
    const size_t text = static_cast<size_t>(text_ms * 48);
    // What was said before has ended: quiet from the key to the text.
    size_t first = static_cast<size_t>(search_ms * 48);
    while (first < spoken.size() && spoken[first] == plain[first]) ++first;
    EXPECT_GE(first, text) << "speech before its text";
    EXPECT_LT(first, text + 48000 / 10) << "speech " << (first - text) / 48.0 << " ms after its text";
    double energy = 0;
    for (size_t i = first; i < first + 48000 / 2 && i < spoken.size(); ++i) {
        const double d = double(spoken[i]) - double(plain[i]);
        energy += d * d;
    }
    EXPECT_GT(std::sqrt(energy / 24000), 300.0) << "too little speech in the half second after its start";
}

// The words of a text, split at every byte that is no letter (a UTF-8
// letter's bytes stay in its word), in lower case.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words(1);
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80))
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!words.back().empty())
            words.emplace_back();
    }
    return words;
}

// The English edition on its own island: the harbour's search (a clue
// mark, two hours) and the fisherman's welcome are said with English
// words, none of the French spoken forms, and their samples are in
// audio.wav over the speaker's.
TEST(platform_transcript_english, speech_is_english_words_in_audio_wav) {
    scratch_dir made{"speech-en"};
    const fs::path dir = made.path;
    std::string script;
    for (int i = 0; i < 12; ++i) script += "wait " + std::string(i ? "3" : "1") + "\nkey 0\n";
    script += "wait 8\nkey F\nwait 3\nkey I\nwait 12\nend\n";
    write_file(dir / "script.txt", script);
    const auto run = [&](const std::string& name, const std::string& options) {
        const std::string cmd = "cd '" + dir.string() + "' && '" + ZAMBRELO_BUILD_DIR +
                                "/zambrelo' --headless --language en --script script.txt --out '" + name +
                                "' " + options + " 2>'" + name + ".err'";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(run("plain", ""), 0) << read_file(dir / "plain.err");
    ASSERT_EQ(run("spoken", "--speak"), 0) << read_file(dir / "spoken.err");
    EXPECT_EQ(read_file(dir / "spoken.err"), "");
    const std::string said = read_file(dir / "spoken" / "speech.txt");
    EXPECT_NE(said.find("Le Bihan, nine hundred hours to ten fifteen, two"), std::string::npos) << said;
    EXPECT_NE(said.find("clue nineteen"), std::string::npos) << said;

    // French number words that are English words too are no sign of French.
    std::vector<std::string> french = {"indice", "heure", "heures"};
    for (int n = 0; n <= 100; ++n)
        for (const std::string& w : words_of(french_number(n)))
            if (!w.empty() && w != "six" && w != "seize") french.push_back(w);
    for (const std::string& w : words_of(said))
        EXPECT_EQ(std::find(french.begin(), french.end(), w), french.end()) << "French word said: " << w;

    const double found_ms = said_at(said, 0, "You find:");
    ASSERT_GT(found_ms, 0) << said;
    const std::vector<int16_t> plain = wav_samples(dir / "plain" / "audio.wav");
    const std::vector<int16_t> spoken = wav_samples(dir / "spoken" / "audio.wav");
    ASSERT_EQ(spoken.size(), plain.size());
    double energy = 0;
    const size_t first = static_cast<size_t>(found_ms * 48);
    for (size_t i = first; i < first + 48000 && i < spoken.size(); ++i) {
        const double d = double(spoken[i]) - double(plain[i]);
        energy += d * d;
    }
    EXPECT_GT(std::sqrt(energy / 48000), 300.0) << "too little speech in the second after the search's text";
}
#endif

}  // namespace
