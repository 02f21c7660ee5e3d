// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a kept session, checking who recorded it, and replaying it to where it was left.
#include "platform/window/resume.h"

#include <sys/stat.h>
#include <cstdio>
#include <sstream>

#include "platform/machine/machine.h"
#include "platform/program/input_file.h"
#include "platform/program/options.h"
#include "platform/program/user_text.h"

// Reads a kept session whole, refuses it with a reason unless its identity and script both hold
// up, then feeds its keys back as the clock advances. load_session fills the commands and the time
// where play stopped; replay_due moves next and due_ns through them, and replay_percent measures
// against left_ns. session_identity writes the line that load_session takes apart, so the two must
// change together.
const char* const session_left_by_the_game = "# left by the game's own exit";

namespace {

// 11 characters long, a length load_session uses as a plain number when it matches and cuts the
// line.
const char* const identity_start = "# session: ";

// The most words a session's heading may count: far more than any command
// line gives the game, which only asks whether there is one.
constexpr int words_limit = 4096;

// Two names of one directory: the same text, or the same directory.
bool same_data(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa, sb;
    return !a.empty() && !b.empty() && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

// The data directory comes last because a path may contain spaces and commas: load_session takes
// all that follows ", data " as the path.
std::string session_identity(const std::string& language, int words, const std::string& data_dir) {
    return std::string(identity_start) + "zambrelo " + platform_version() + ", island " +
           platform_island_build() + ", language " + language + ", words " + std::to_string(words) +
           (data_dir.empty() ? "" : ", data " + printable(data_dir));
}

std::string session_data_mismatch(const session_replay& r, const std::string& data_dir) {
    const std::string now = data_dir.empty() ? "" : printable(data_dir);
    if (now.empty() == r.data_dir.empty() && same_data(now, r.data_dir)) return "";
    return r.data_dir.empty()
               ? "it was played without --data; resume it without --data"
               : "it was played with --data " + r.data_dir + "; resume it with the same --data";
}

std::string session_options_mismatch(const session_replay& r, const platform_options& given) {
    // The edition and the words are the session's own: a command line that
    // names others would be dropped without a word.
    auto from = given.origins.find("language");
    if (from != given.origins.end() && from->second == "command line" && given.language != r.language)
        return "it was played with --language " + r.language + "; resume it without --language";
    if (!given.words.empty()) return "a session is resumed with the words it was played with; give none";
    return session_data_mismatch(r, given.data_dir);
}

bool load_session(const std::string& path, session_replay& r, std::string& error) {
    std::string text, reason;
    if (!read_input_file(path, script_size_limit, text, reason)) {
        r = session_replay{};
        error = "no session to resume: " + path + " cannot be read (" + reason + ")";
        return false;
    }
    return parse_session(text, path, r, error);
}

bool parse_session(const std::string& text, const std::string& path, session_replay& r, std::string& error) {
    r = session_replay{};
    const std::string refused = "the last session (" + path + ") cannot be resumed: ";
    // Who recorded it: the line after the heading's comments.
    std::istringstream lines(text);
    std::string identity;
    for (std::string line; std::getline(lines, line) && !line.empty() && line[0] == '#';)
        if (line.compare(0, 11, identity_start) == 0) identity = line;
    if (identity.empty()) {
        error = refused + "it is not a session this game kept";
        return false;
    }
    const std::string ours = session_identity("", 0);
    const std::string build = ours.substr(0, ours.find(", language"));
    const size_t language_at = identity.find(", language ");
    if (language_at == std::string::npos || identity.compare(0, language_at, build) != 0) {
        error = refused + "it was recorded by " + identity.substr(11, language_at - 11) + ", and this is " +
                build.substr(11);
        return false;
    }
    std::string tail = identity.substr(language_at + 11);
    const size_t data_at = tail.find(", data ");
    if (data_at != std::string::npos) {
        r.data_dir = tail.substr(data_at + 7);
        tail = tail.substr(0, data_at);
    }
    std::istringstream rest(tail);
    std::string language, words_word, extra;
    int words = -1;
    if (!(rest >> language >> words_word >> words) || (rest >> extra) || language.empty() ||
        language.back() != ',' || !known_language(language.substr(0, language.size() - 1)) ||
        words_word != "words" || words < 0 || words > words_limit ||
        (data_at != std::string::npos && r.data_dir.empty())) {
        error = refused + "it is damaged (its heading)";
        return false;
    }
    r.language = language.substr(0, language.size() - 1);
    r.words = words;
    // Written line by line: a last line without its end was cut short.
    if (text.empty() || text.back() != '\n') {
        error = refused + "it is damaged (its last line is cut short)";
        return false;
    }
    std::vector<script_command> commands;
    std::string why;
    if (!parse_script(text, path, commands, why)) {
        error = refused + "it is damaged (" + why + ")";
        return false;
    }
    size_t end = commands.size();
    for (size_t i = 0; i < commands.size(); ++i) {
        // The recorder writes keys one by one, never typed text.
        if (commands[i].kind == script_command::type) {
            error = refused + "it is damaged (line " + std::to_string(commands[i].line) + " types text)";
            return false;
        }
        if (commands[i].kind == script_command::end) {
            if (i + 1 != commands.size()) {
                error = refused + "it is damaged (line " + std::to_string(commands[i + 1].line) +
                        " comes after its end)";
                return false;
            }
            end = i;
        }
    }
    commands.resize(end);
    // Left by the game's quit key: the session goes on from just before it.
    if (text.find(std::string("\n") + session_left_by_the_game + "\n") != std::string::npos) {
        while (!commands.empty() && commands.back().kind != script_command::key) commands.pop_back();
        if (!commands.empty()) commands.pop_back();
    }
    for (const script_command& c : commands)
        if (c.kind == script_command::wait) r.left_ns += c.wait_ns;
    r.commands = commands;
    return true;
}

bool replay_due(session_replay& r, int64_t now_ns, const std::vector<key_recorder*>& again) {
    // As the headless run does it: every command due by now, in order.
    while (r.next < r.commands.size() && now_ns >= r.due_ns) {
        const script_command& c = r.commands[r.next++];
        if (c.kind == script_command::wait) {
            // Added to the previous due time, not to now_ns, so a late call does not push back the
            // keys that follow.
            r.due_ns += c.wait_ns;
        } else if (c.kind == script_command::key) {
            for (const dos_key& k : c.keys) {
                machine::push_key(k.extended, k.code);
                for (key_recorder* rec : again) recorder_key(*rec, now_ns, k);
            }
        }
        // A snapshot was the player's screenshot: it is not taken again.
    }
    // Running out of commands is not enough: a final wait must also have passed, or the game would
    // be handed over too early.
    return r.next >= r.commands.size() && now_ns >= r.due_ns;
}

int replay_percent(const session_replay& r, int64_t now_ns) {
    if (r.left_ns <= 0 || now_ns >= r.left_ns) return 100;
    if (now_ns <= 0) return 0;
    // Its waits may add up to centuries: a hundred times that is past int64_t.
    return static_cast<int>(static_cast<__int128>(now_ns) * 100 / r.left_ns);
}
