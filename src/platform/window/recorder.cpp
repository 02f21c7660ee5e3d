// Writing a window session as a headless script of waits, keys and snapshots.
#include "platform/window/recorder.h"

namespace {

void put(key_recorder& r, const std::string& line) {
    if (!r.file || r.failed) return;
    if (std::fputs(line.c_str(), r.file) < 0 || std::fputc('\n', r.file) == EOF) r.failed = true;
}

// Waits are written to the nanosecond, so that their sum is exactly the
// time of the next command and the replay runs it at the same service call.
void wait_until(key_recorder& r, int64_t t_ns) {
    if (t_ns <= r.written_ns) return;
    int64_t d = t_ns - r.written_ns;
    char text[48];
    std::snprintf(text, sizeof text, "wait %lld.%09lld", static_cast<long long>(d / 1000000000),
                  static_cast<long long>(d % 1000000000));
    put(r, text);
    r.written_ns = t_ns;
}

}  // namespace

bool recorder_open(key_recorder& r, const std::string& path, std::string& error) {
    r = key_recorder{};
    r.path = path;
    r.file = std::fopen(path.c_str(), "wb");
    if (!r.file) {
        error = "--record " + path + ": cannot be written";
        return false;
    }
    put(r, "# A session played in the window: its keys at their reference times.");
    put(r, "# Replay: zambrelo --headless --script " + path + " (with the same words and --data)");
    return true;
}

void recorder_key(key_recorder& r, int64_t t_ns, const dos_key& key) {
    std::string name = script_key_name(key);
    wait_until(r, t_ns);
    // A key the script cannot name is kept as a note, so the gap shows.
    if (name.empty()) put(r, "# scan code " + std::to_string(key.code) + " (no script name)");
    else put(r, "key " + name);
}

void recorder_snap(key_recorder& r, int64_t t_ns, const std::string& name) {
    wait_until(r, t_ns);
    put(r, "snap " + name);
}

bool recorder_close(key_recorder& r, int64_t t_ns, std::string& error) {
    if (!r.file) return true;
    wait_until(r, t_ns);
    put(r, "end");
    bool ok = !r.failed && std::fclose(r.file) == 0;
    r.file = nullptr;
    if (!ok) error = "--record " + r.path + ": cannot be written";
    return ok;
}
