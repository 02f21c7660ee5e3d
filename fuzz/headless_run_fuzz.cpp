// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: a whole headless run of the game on the built island, from a
// fuzzed script, with its trace, sound and snapshots written. It must end
// (at the script's end or a minute of reference time), and leave a trace of
// whole lines and a WAV file whose header counts what it holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "fuzz_support.h"
#include "platform/headless/headless_run.h"
#include "platform/program/options.h"

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

uint32_t le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path scratch = fuzz::start_directory();
    const fs::path script = scratch / "run.script", out = scratch / "out";
    {
        std::ofstream f(script, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::error_code ignored;
    fs::remove_all(out, ignored);
    const std::string script_arg = script.string(), out_arg = out.string(), data_arg = scratch.string();
    const char* argv[] = {"zambrelo",         "--headless", "--data",        data_arg.c_str(), "--script",
                          script_arg.c_str(), "--out",      out_arg.c_str(), "--until",        "60"};
    platform_options options;
    std::string error;
    if (!parse_options(static_cast<int>(std::size(argv)), argv, options, error)) fuzz::finding(error);
    // The run starts the machine, and the game its own state, as a new
    // process has them: a finding replays alone.
    const int status = headless_run(options, game_main);
    if (status == 2) return 0;  // the script was refused before the run
    if (status != 0) fuzz::finding("the run ended with status " + std::to_string(status));

    const std::string trace = read_all(out / "trace.txt");
    // A run that ends before its first event has an empty trace, whole all the same.
    if (!trace.empty() && trace.back() != '\n') fuzz::finding("the trace does not end with a whole line");
    const std::string wav = read_all(out / "audio.wav");
    if (wav.size() < 44 || le32(wav, 40) != wav.size() - 44 || le32(wav, 4) != wav.size() - 8)
        fuzz::finding("audio.wav's header does not count what it holds");
    return 0;
}
