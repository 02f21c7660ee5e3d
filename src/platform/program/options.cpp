// SPDX-License-Identifier: GPL-2.0-or-later
// The command-line option table, its parser, its help and the start directory.
#include "platform/program/options.h"
#include "platform/program/pad_mapping.h"
#include "platform/program/user_text.h"

#include "platform/machine/host_names.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <deque>

#ifndef ZAMBRELO_VERSION
// One table of options drives the parser, the help text and the list of settings keys, so that a
// new row reaches all three. parse_options finds the row for each word, checks the value by the
// row's kind and rules, and lets the row's apply store it in platform_options, noting the origin
// of options that have a settings key. The defaults shown in the help are read from a fresh
// platform_options. Once the options are final, country_for and start_directory_for work out the
// country and the directory from them; the latter looks at the disk at the time of the call.
#define ZAMBRELO_VERSION "0"
#endif
#ifndef ZAMBRELO_BUILD_DATA_DIR
#define ZAMBRELO_BUILD_DATA_DIR ""
#endif
#ifndef ZAMBRELO_INSTALL_DATA_DIR
#define ZAMBRELO_INSTALL_DATA_DIR ""
#endif
#ifndef ZAMBRELO_INSTALL_DATA_FROM_BIN
// Must be a relative path: data_beside_executable appends it to the directory the executable lies
// in.
#define ZAMBRELO_INSTALL_DATA_FROM_BIN "../share/games/zambrelo"
#endif

namespace {

// none: a flag, which also has its --no-NAME; action: a flag without one.
enum class value_kind { none, action, text, seconds, count, language, choice };

// The values a number may take (seconds for seconds); a row gives its
// largest alone when the smallest is 0.
struct bounds {
    // Both ends are allowed values. For seconds the bound is in whole seconds, although apply
    // receives nanoseconds.
    int64_t min = 0, max = 0;
    // Left implicit so that a row can write a bare number: 64 means 0 to 64, and 0 fills the place
    // in rows that take no number.
    constexpr bounds(int64_t largest = 0) : max(largest) {}
    constexpr bounds(int64_t smallest, int64_t largest) : min(smallest), max(largest) {}
};

// One option: its parsing, its help and, for the options a player may want
// to keep, its key in the settings file. A count's help, its settings
// meaning and its refusal are made from its bounds and its default (the
// value a fresh platform_options holds).
struct option_row {
    // Holds the leading dashes, since find_option compares it whole with what was typed; the help
    // skips these two characters to build the --no- form.
    const char* name;
    value_kind kind;
    // The placeholder for the value, used in the help and in the messages for a missing or invalid
    // one.
    const char* value_name;
    bounds range;
    const char* help;
    // number: nanoseconds for seconds, the value for a count, 1 or 0 for a flag
    void (*apply)(platform_options&, const std::string& text, int64_t number);
    // Also the key under which parse_options records the origin; a row without one is left out of
    // settings_keys.
    const char* setting = nullptr;                           // the settings file's key, if it has one
    const char* setting_value = nullptr;                     // what that key wants, for warnings and the docs
    // Called on a fresh platform_options too, which is how count_bounds learns the default without
    // a second copy of it in the table.
    std::string (*show)(const platform_options&) = nullptr;  // the key's value in settings form
    const char* choices = nullptr;                           // a choice's words, "|" between them
    // Clearing calls apply with an empty text, which the ordinary path refuses for a text option.
    bool clearable = false;                                  // a text whose --no-NAME sets it back to none
    // Runs before apply, so a refused text is never stored; why then becomes part of the error
    // message.
    bool (*check)(const std::string& text, std::string& why) = nullptr;  // a text's own rules
};

std::string flag_text(bool on) { return on ? "true" : "false"; }

// A TOML basic string. A name starting "~/" names a directory called ~
// (the settings file reads "~/" as the home directory): written "./~/".
std::string quoted(const std::string& text) {
    // The name ~/x comes out as "./~/x", the same place seen from the current directory but no
    // longer beginning with the home directory's sign.
    std::string out = text.compare(0, 2, "~/") == 0 ? "\"./" : "\"";
    // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then pass
    // for a control character below 0x20. As it is, UTF-8 text goes through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04X", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// The order of the rows is the order of the help and of settings_keys; lookups go by name. The
// functions capture nothing, as they must convert to plain pointers. --windowed stores the
// opposite of its number, so it and --fullscreen write the same field and the later one on the
// command line wins. The counts' bounds all lie well within an int, which the casts rely on. The
// last row is there for the help: parse_options handles the bare -- before any lookup.
const option_row option_table[] = {
    {"--help", value_kind::action, "", 0, "list the options and end (also -h)",
     [](platform_options& o, const std::string&, int64_t n) { o.help = n != 0; }},
    {"--version", value_kind::action, "", 0, "print the version and the island built, and end (also -V)",
     [](platform_options& o, const std::string&, int64_t n) { o.version = n != 0; }},
    {"--data", value_kind::text, "DIR", 0, "start as if in DIR (where data.bin or roziz/ is)",
     [](platform_options& o, const std::string& t, int64_t) { o.data_dir = t; }},
    {"--language", value_kind::language, "LANG", 0,
     "fr (the default) or en: the game's texts and its island in that language",
     [](platform_options& o, const std::string& t, int64_t) { o.language = t; }, "language",
     "\"fr\" or \"en\"", [](const platform_options& o) { return quoted(o.language); }},
    {"--headless", value_kind::none, "", 0, "run without a window, on reference time, from a script",
     [](platform_options& o, const std::string&, int64_t n) { o.headless = n != 0; }},
    {"--script", value_kind::text, "FILE", 0,
     "headless: the keys, waits and snapshots to run (a regular file, 8 MiB at most)",
     [](platform_options& o, const std::string& t, int64_t) { o.script = t; }},
    {"--out", value_kind::text, "DIR", 0, "headless: where snapshots, trace.txt and audio.wav go (default .)",
     [](platform_options& o, const std::string& t, int64_t) { o.out_dir = t; }},
    {"--until", value_kind::seconds, "SECONDS", 1000000000,
     "headless: end the run at this reference time (audio.wav holds the first 44739 s at most; without it, "
     "a run whose script is over ends 10 s into the game's wait for a key)",
     [](platform_options& o, const std::string&, int64_t n) { o.until_ns = n; }},
    {"--frames", value_kind::none, "", 0,
     "headless: also write frames.txt, a hash of each change of the screen at 60 frames a second",
     [](platform_options& o, const std::string&, int64_t n) { o.frames = n != 0; }},
    {"--transcript", value_kind::text, "FILE", 0,
     "append the texts of the game's window to FILE, headed by the game clock",
     [](platform_options& o, const std::string& t, int64_t) { o.transcript = t; }, "transcript",
     "a file name in quotes", [](const platform_options& o) { return quoted(o.transcript); }, nullptr, true},
    {"--fullscreen", value_kind::none, "", 0, "window: start in fullscreen (Alt+Enter or F11 toggles)",
     [](platform_options& o, const std::string&, int64_t n) { o.fullscreen = n != 0; }, "fullscreen",
     "true or false", [](const platform_options& o) { return flag_text(o.fullscreen); }},
    {"--windowed", value_kind::action, "", 0, "window: start in a window (the same as --no-fullscreen)",
     [](platform_options& o, const std::string&, int64_t n) { o.fullscreen = n == 0; }},
    {"--scale", value_kind::count, "N", 64, "window: N times 320x240, 0 fitting the screen",
     [](platform_options& o, const std::string&, int64_t n) { o.scale = static_cast<int>(n); }, "scale",
     "a whole number", [](const platform_options& o) { return std::to_string(o.scale); }},
    {"--scaling", value_kind::choice, "KIND", 0,
     "window: sharp (the default: whole pixels, edges blended), integer (whole multiples only) or nearest",
     [](platform_options& o, const std::string& t, int64_t) { o.scaling = t; }, "scaling",
     "\"sharp\", \"integer\" or \"nearest\"", [](const platform_options& o) { return quoted(o.scaling); },
     "sharp|integer|nearest"},
    {"--aspect", value_kind::choice, "SHAPE", 0,
     "window: 4:3 (the default: the picture of a 4:3 monitor) or square (320x200 pixels 1:1)",
     [](platform_options& o, const std::string& t, int64_t) { o.aspect = t; }, "aspect",
     "\"4:3\" or \"square\"", [](const platform_options& o) { return quoted(o.aspect); }, "4:3|square"},
    {"--inactive", value_kind::choice, "WHAT", 0,
     "window: what losing the focus does: run, mute (the default) or pause; minimised always pauses",
     [](platform_options& o, const std::string& t, int64_t) { o.inactive = t; }, "inactive",
     "\"run\", \"mute\" or \"pause\"", [](const platform_options& o) { return quoted(o.inactive); },
     "run|mute|pause"},
    {"--volume", value_kind::count, "N", 100, "sound volume in percent",
     [](platform_options& o, const std::string&, int64_t n) { o.volume = static_cast<int>(n); }, "volume",
     "a whole number", [](const platform_options& o) { return std::to_string(o.volume); }},
    {"--mute", value_kind::none, "", 0, "window: no sound",
     [](platform_options& o, const std::string&, int64_t n) { o.mute = n != 0; }, "mute", "true or false",
     [](const platform_options& o) { return flag_text(o.mute); }},
    {"--audio-device", value_kind::text, "NAME", 0,
     "window: play on this sound device (default: the system's)",
     [](platform_options& o, const std::string& t, int64_t) { o.audio_device = t; }, "audio_device",
     "a device's name in quotes", [](const platform_options& o) { return quoted(o.audio_device); }},
    {"--list-audio-devices", value_kind::action, "", 0, "list the sound devices by name, and end",
     [](platform_options& o, const std::string&, int64_t n) { o.list_audio_devices = n != 0; }},
    {"--screenshot-dir", value_kind::text, "DIR", 0,
     "window: where F12 writes its PNG files (default: the pictures directory's zambrelo/)",
     [](platform_options& o, const std::string& t, int64_t) { o.screenshot_dir = t; }, "screenshot_dir",
     "a directory's name in quotes", [](const platform_options& o) { return quoted(o.screenshot_dir); }},
    {"--monitor", value_kind::choice, "LOOK", 0,
     "window: colour (the default), or the green, amber or white monochrome monitor",
     [](platform_options& o, const std::string& t, int64_t) { o.monitor = t; }, "monitor",
     "\"colour\", \"green\", \"amber\" or \"white\"",
     [](const platform_options& o) { return quoted(o.monitor); }, "colour|green|amber|white"},
    {"--scanlines", value_kind::none, "", 0,
     "window: a faint line structure as on a CRT, at 3 times 320x240 and more",
     [](platform_options& o, const std::string&, int64_t n) { o.scanlines = n != 0; }, "scanlines",
     "true or false", [](const platform_options& o) { return flag_text(o.scanlines); }},
    {"--colours", value_kind::choice, "SET", 0,
     "window: cga (the default), or contrast: white, orange and blue, distinct for every eye",
     [](platform_options& o, const std::string& t, int64_t) { o.colours = t; }, "colours",
     "\"cga\" or \"contrast\"", [](const platform_options& o) { return quoted(o.colours); }, "cga|contrast"},
    {"--screenshot-look", value_kind::none, "", 0,
     "window: F12 screenshots as the window shows them (default: the CGA's colours)",
     [](platform_options& o, const std::string&, int64_t n) { o.screenshot_look = n != 0; },
     "screenshot_look", "true or false",
     [](const platform_options& o) { return flag_text(o.screenshot_look); }},
    {"--screenshot-size", value_kind::choice, "SIZE", 0,
     "window: F12 at the picture's size in the window, as shown (window, the default), or the 320x200 "
     "screen with the shape of its pixels noted (game)",
     [](platform_options& o, const std::string& t, int64_t) { o.screenshot_size = t; }, "screenshot_size",
     "\"window\" or \"game\"", [](const platform_options& o) { return quoted(o.screenshot_size); },
     "window|game"},
    {"--record", value_kind::text, "FILE", 0, "window: write the session's keys as a headless script",
     [](platform_options& o, const std::string& t, int64_t) { o.record = t; }},
    {"--keep-session", value_kind::none, "", 0, "window: record the session for --resume (the default)",
     [](platform_options& o, const std::string&, int64_t n) { o.keep_session = n != 0; }, "keep_session",
     "true or false", [](const platform_options& o) { return flag_text(o.keep_session); }},
    {"--resume", value_kind::action, "", 0,
     "window: replay the last session (8 MiB at most) at full speed, then play on from where it ended",
     [](platform_options& o, const std::string&, int64_t n) { o.resume = n != 0; }},
    {"--controller", value_kind::none, "", 0,
     "window: game controllers play (the default): the d-pad or left stick, A Space, B Escape, X f, Y i, "
     "RB a, LB d; with a trigger held A h, B m, X c, Y p, RB e, LB the letter picker; Start pause, Back "
     "twice quit",
     [](platform_options& o, const std::string&, int64_t n) { o.controller = n != 0; }, "controller",
     "true or false", [](const platform_options& o) { return flag_text(o.controller); }},
    {"--controller-mapping", value_kind::text, "MAPPING", 0,
     "window: change the controller's buttons, \"BUTTON = KEY\" entries between commas or lines "
     "(layer+BUTTON for a trigger held)",
     [](platform_options& o, const std::string& t, int64_t) { o.controller_mapping = t; },
     "controller_mapping", "BUTTON = KEY entries in quotes",
     [](const platform_options& o) { return quoted(o.controller_mapping); }, nullptr, true,
     [](const std::string& t, std::string& why) {
         // The entries are tried on a scratch mapping that starts from the default one, just to
         // learn whether they are accepted. The mapping is then dropped, and the option keeps the
         // text itself.
         pad_mapping m = default_pad_mapping();
         return apply_pad_mapping(t, m, why);
     }},
    {"--controller-dead-zone", value_kind::count, "N", 90,
     "window: the stick gives no direction within N percent of its travel",
     [](platform_options& o, const std::string&, int64_t n) { o.controller_dead_zone = static_cast<int>(n); },
     "controller_dead_zone", "a whole number, 0 to 90",
     [](const platform_options& o) { return std::to_string(o.controller_dead_zone); }},
    {"--stats", value_kind::none, "", 0,
     "window: print key latency, start-up, pacing and sound figures at exit",
     [](platform_options& o, const std::string&, int64_t n) { o.stats = n != 0; }},
#ifdef ZAMBRELO_SPEECH
    {"--speak", value_kind::none, "", 0,
     "say the texts of the game's window in the edition's language (F9 toggles; headless: into audio.wav, "
     "listed in speech.txt)",
     [](platform_options& o, const std::string&, int64_t n) { o.speak = n != 0; }, "speak", "true or false",
     [](const platform_options& o) { return flag_text(o.speak); }},
    {"--speak-rate", value_kind::count, "N", bounds(80, 450), "reading aloud: words a minute",
     [](platform_options& o, const std::string&, int64_t n) { o.speak_rate = static_cast<int>(n); },
     "speak_rate", "a whole number", [](const platform_options& o) { return std::to_string(o.speak_rate); }},
    {"--speak-voice", value_kind::text, "NAME", 0,
     "reading aloud: espeak-ng's voice (default: fr for the French edition, en-gb for the English)",
     [](platform_options& o, const std::string& t, int64_t) { o.speak_voice = t; }, "speak_voice",
     "a voice's name in quotes", [](const platform_options& o) { return quoted(o.speak_voice); }},
    {"--speak-volume", value_kind::count, "N", 100, "reading aloud: volume in percent",
     [](platform_options& o, const std::string&, int64_t n) { o.speak_volume = static_cast<int>(n); },
     "speak_volume", "a whole number",
     [](const platform_options& o) { return std::to_string(o.speak_volume); }},
    {"--speak-wait", value_kind::none, "", 0, "window: a new text waits until the last one is heard out",
     [](platform_options& o, const std::string&, int64_t n) { o.speak_wait = n != 0; }, "speak_wait",
     "true or false", [](const platform_options& o) { return flag_text(o.speak_wait); }},
#endif
    {"--settings", value_kind::text, "FILE", 0,
     "window: read the settings from FILE instead of the usual file (a regular file, 64 KiB at most)",
     [](platform_options& o, const std::string& t, int64_t) { o.settings_file = t; }},
    {"--no-settings", value_kind::action, "", 0, "window: read no settings file",
     [](platform_options& o, const std::string&, int64_t n) { o.no_settings = n != 0; }},
    {"--print-settings", value_kind::action, "", 0,
     "print the settings in force and where each came from, and end",
     [](platform_options& o, const std::string&, int64_t n) { o.print_settings = n != 0; }},
    {"--", value_kind::action, "", 0, "the words after it are the game's, even those that begin with --",
     nullptr},
};

// The words of a choice's row, "|" between them.
bool is_choice(const option_row& row, const std::string& word) {
    // Bars at both ends make the search match whole words: in "|run|mute|pause|" the word run is
    // found as "|run|", while ru is not. The row must have choices, so callers test its kind
    // first.
    std::string list = std::string("|") + row.choices + "|";
    // A word with a bar inside, such as run|mute, would otherwise match across two neighbouring
    // entries.
    return !word.empty() && word.find('|') == std::string::npos &&
           list.find("|" + word + "|") != std::string::npos;
}

std::string choice_list(const option_row& row) {
    std::string list = row.choices;
    // Turns "4:3|square" into "4:3, square". Each search starts again from the front, and the loop
    // ends because the replacement contains no bar.
    for (std::string::size_type at; (at = list.find('|')) != std::string::npos;) list.replace(at, 1, ", ");
    return list;
}

// Each edition: the DOS country the game reads its texts by, and where its
// island's data directory lies under a directory of islands (the French
// island is the game's own roziz/).
struct language_row {
    const char* name;
    int country;
    // Appended to a directory after a slash; when the row names none, the directory itself is
    // searched.
    const char* island;
};

// country_for falls back on the first row. The help of --language, its settings meaning and the
// refusal in parse_options spell the languages out by hand, so a new row needs those texts changed
// as well.
const language_row languages[] = {
    {"fr", 33, ""},
    {"en", 44, "roziz-en"},
};

// The match is exact, case included. The pointer leads into the constant table and stays good for
// the whole run; null means an unknown name.
const language_row* find_language(const std::string& name) {
    for (const language_row& l : languages)
        if (name == l.name) return &l;
    return nullptr;
}

// Takes full names only, with no abbreviations: --vol does not find --volume. The result may be a
// row whose apply is null, so callers that use apply must rule that out.
const option_row* find_option(const std::string& name) {
    for (const option_row& spec : option_table)
        if (name == spec.name) return &spec;
    return nullptr;
}

bool read_number(const option_row& spec, const std::string& text, int64_t& number) {
    // The largest value of --until, 1000000000 s, makes 10^18 ns, which an int64_t still holds
    // (its limit is about 9.2 x 10^18).
    if (spec.kind == value_kind::seconds) return parse_seconds(text, spec.range.max, number);
    // The parser is given just the largest value, so the smallest is tested here: with bounds of
    // 80 to 450, a parsed 79 is refused by the second half.
    return parse_whole(text, spec.range.max, number) && number >= spec.range.min;
}

// "80 to 450 (default 175)": a count's bounds and its default.
std::string count_bounds(const option_row& row) {
    std::string text = std::to_string(row.range.min) + " to " + std::to_string(row.range.max);
    // A count without a show function gets its bounds alone, as there is no way to ask for its
    // default.
    if (row.show) text += " (default " + row.show(platform_options()) + ")";
    return text;
}

// The short options every user types; any other word stays the game's.
const char* long_name(const std::string& word) {
    // Compared whole, so -hV and -h=1 are not short options and go to the game as words.
    if (word == "-h") return "--help";
    if (word == "-V") return "--version";
    return nullptr;
}

// Names ignoring case, as the game's files are found; whatever the entry is
// (a FIFO, an unreadable file), the game then reports it for what it is
// rather than starting from another directory.
bool holds_data(const std::string& dir) {
    struct stat st;
    // lstat does not follow links, so a symbolic link named data.bin counts as present even when
    // its target is missing. An empty name is refused first, so it is never tried as a path.
    return !dir.empty() && (lstat(host_entry(dir, "data.bin").c_str(), &st) == 0 ||
                            lstat(host_entry(host_entry(dir, "roziz"), "data.bin").c_str(), &st) == 0);
}

// The installed data beside this executable, wherever the installed tree
// was moved or unpacked (a package's prefix need not be the configured one).
std::string data_beside_executable() {
    char exe[4096];
    // readlink writes no terminator, so the string below is built from the length it returns.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // Where the link cannot be read, the result is empty, and start_directory_for passes over an
    // empty candidate.
    if (n <= 0) return "";
    std::string path(exe, static_cast<size_t>(n));
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // The slash is kept: /opt/z/bin/zambrelo with the default suffix gives
    // /opt/z/bin/../share/games/zambrelo. Whether anything lies there is left to holds_data.
    return path.substr(0, slash + 1) + ZAMBRELO_INSTALL_DATA_FROM_BIN;
}

}  // namespace

// Adds to what options already holds, without resetting it. Words are taken from left to right, so
// a later option overrides an earlier one. The first error ends the parsing with false, and
// whatever came before it stays applied.
bool parse_options(int argc, const char* const* argv, platform_options& options, std::string& error) {
    // Starts at 1, since argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--") {
            // The words after -- are stored as they are, even -h or another --, and the -- itself
            // is not kept.
            for (++i; i < argc; ++i) options.words.push_back(argv[i]);
            break;
        }
        // From here on the short form is treated as the long one, lookup and messages included.
        if (const char* name = long_name(word)) word = name;
        // Anything without two leading dashes belongs to the game, a lone - or an unknown -x
        // included. Options may still follow such a word.
        if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
            options.words.push_back(word);
            continue;
        }
        std::string name = word, value;
        bool inline_value = false;
        // The first = splits the word, so the value may hold others: --controller-mapping=A=f
        // gives the value A=f.
        std::string::size_type eq = word.find('=');
        if (eq != std::string::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            inline_value = true;
        }
        const option_row* spec = find_option(name);
        int64_t flag_value = 1;
        // Reached only when the whole name has no row. Thus --no-settings finds its own row and is
        // not taken for the negative of --settings.
        if (!spec && name.compare(0, 5, "--no-") == 0) {
            // The negative of a flag clears it, so that the command line can
            // undo what a settings file set.
            spec = find_option("--" + name.substr(5));
            // A clearable text has no flag to turn off, so --no-transcript stores an empty text
            // and is done. Written with a value, as --no-transcript=x, it goes on and ends as an
            // unknown option.
            if (spec && spec->clearable && !inline_value) {
                spec->apply(options, "", 0);
                // Clearing counts as a choice made on the command line, the same as giving a
                // value.
                if (spec->setting) options.origins[spec->setting] = "command line";
                continue;
            }
            // Just the plain flags have a negative: --no-help and --no-volume become unknown
            // options here.
            if (spec && spec->kind != value_kind::none) spec = nullptr;
            flag_value = 0;
        }
        // The row for -- has no apply. The word --=x finds that row, and is refused here instead
        // of calling a null pointer.
        if (!spec || !spec->apply) {
            error = "unknown option " + printable(name) + " (see --help)";
            return false;
        }
        if (spec->kind == value_kind::none || spec->kind == value_kind::action) {
            // A flag given as --mute=1 or --mute=false is refused, so nobody can think that the
            // value was read.
            if (inline_value) {
                error = name + " takes no value";
                return false;
            }
            // The number is 1 for the option itself and 0 for its --no- form; the empty text goes
            // unused by these rows.
            spec->apply(options, "", flag_value);
            if (spec->setting) options.origins[spec->setting] = "command line";
            continue;
        }
        if (!inline_value) {
            // The next word is taken as the value whatever it looks like: --out --frames makes
            // --frames the directory's name. An error comes only when no word is left.
            if (i + 1 >= argc) {
                error = name + " needs " + spec->value_name;
                return false;
            }
            value = argv[++i];
        }
        int64_t number = 0;
        // Catches --out= and a quoted empty argument alike. Choices and languages need no such
        // test, as an empty word is in neither list.
        if (spec->kind == value_kind::text && value.empty()) {
            error = name + " needs " + spec->value_name;
            return false;
        }
        std::string why;
        // The row's own rules come before apply, so options keeps its former value when they
        // refuse the text.
        if (spec->check && !spec->check(value, why)) {
            error = name + ": " + printable(why);
            return false;
        }
        if (spec->kind == value_kind::language && !find_language(value)) {
            error = name + ": '" + printable(value) + "' is not one of the game's languages (fr, en)";
            return false;
        }
        // The kind is tested first because the other kinds have no list of choices for is_choice
        // to read.
        if (spec->kind == value_kind::choice && !is_choice(*spec, value)) {
            error = name + ": '" + printable(value) + "' is not one of " + choice_list(*spec);
            return false;
        }
        // Fills number for the two numeric kinds. For the others it stays 0, and their apply
        // functions ignore it.
        if ((spec->kind == value_kind::seconds || spec->kind == value_kind::count) &&
            !read_number(*spec, value, number)) {
            // The bounds come from the row, so the message follows the table: for --until it ends
            // in "(decimal seconds, 0 to 1000000000)".
            error = name + ": '" + printable(value) + "' is not a valid " + spec->value_name + " (" +
                    (spec->kind == value_kind::seconds
                         ? "decimal seconds, 0 to " + std::to_string(spec->range.max)
                         : "a whole number, " + count_bounds(*spec)) +
                    ")";
            return false;
        }
        // All checks are behind, so apply has only to store: the text kinds take value, the
        // numeric ones number.
        spec->apply(options, value, number);
        if (spec->setting) options.origins[spec->setting] = "command line";
    }
    return true;
}

std::string options_help() {
    std::string text =
        "usage: zambrelo [OPTIONS] [WORDS...]\n"
        "Without words the game starts; any word but -h and -V starts the demonstration.\n\n"
        "options:\n";
    for (const option_row& spec : option_table) {
        std::string left = std::string("  ") + spec.name;
        if (*spec.value_name) left += std::string(" ") + spec.value_name;
        // Names and values are padded to 22 columns: "  --script FILE" has 15 and gets 7 spaces. "
        // --list-audio-devices" fills all 22, so it takes the other branch and is set off by two
        // spaces.
        if (left.size() < 22)
            left.resize(22, ' ');
        else
            left += "  ";
        std::string help = spec.help;
        // The bounds and the default are added here, so a count's help in the table should not
        // repeat them.
        if (spec.kind == value_kind::count) help += ", " + count_bounds(spec);
        // Skipping the two dashes turns --mute into --no-mute. Actions get no such note, as
        // parse_options refuses their negative.
        if (spec.kind == value_kind::none) help += std::string("; --no-") + (spec.name + 2) + " undoes it";
        if (spec.clearable) help += std::string("; --no-") + (spec.name + 2) + " keeps none";
        text += left + help + "\n";
    }
    return text;
}

const std::vector<settings_key>& settings_keys() {
    // Built by the first call and shared by all later ones, so the returned reference stays good
    // while the program runs.
    static const std::vector<settings_key> keys = [] {
        std::vector<settings_key> list;
        // A deque does not move its strings when more are added at the end, so the pointers taken
        // from them below stay good; a vector could move them. Being static, it outlives the
        // function that fills it, and as it is complete before the list is, it is also destroyed
        // after it.
        static std::deque<std::string> meanings;  // a count's, with its bounds
        for (const option_row& row : option_table) {
            // Options without a key, such as --headless and --script, can be given on the command
            // line alone.
            if (!row.setting) continue;
            const char* meaning = row.setting_value;
            // A count's meaning gets its bounds and default appended, so it needs storage of its
            // own; the other kinds point straight at the table's text.
            if (row.kind == value_kind::count)
                meaning =
                    meanings.emplace_back(std::string(row.setting_value) + ", " + count_bounds(row)).c_str();
            // Texts, languages and choices are all listed as words; what tells them apart stays in
            // the table.
            const settings_key::kind_t kind = row.kind == value_kind::none    ? settings_key::flag
                                              : row.kind == value_kind::count ? settings_key::count
                                                                              : settings_key::word;
            list.push_back({row.setting, row.name, meaning, kind});
        }
        return list;
    }();
    return keys;
}

// Goes through the same apply as the command line, but leaves origins alone, so a caller that
// wants the origin known must record it. A key whose option is not a plain flag is ignored without
// notice.
void set_flag_option(const settings_key& key, bool on, platform_options& options) {
    const option_row* row = find_option(key.option);
    if (row && row->kind == value_kind::none) row->apply(options, "", on ? 1 : 0);
}

std::string setting_value_text(const settings_key& key, const platform_options& options) {
    const option_row* row = find_option(key.option);
    // Words come back with their TOML quotes, flags and counts bare. An option that is unknown or
    // has no show function gives an empty text.
    return row && row->show ? row->show(options) : "";
}

const char* platform_version() { return ZAMBRELO_VERSION; }

bool known_language(const std::string& name) { return find_language(name) != nullptr; }

int country_for(const platform_options& options) {
    const language_row* l = find_language(options.language);
    // An unknown language is no error here: it gets the first row's country, 33.
    return l ? l->country : languages[0].country;
}

std::string start_directory_for(const platform_options& options) {
    const language_row* l = find_language(options.language);
    // Carries its own leading slash, so it can be added to any directory; where the language names
    // no island it is empty and changes nothing.
    const std::string island = l && *l->island ? std::string("/") + l->island : "";
    // A directory the player gave is final, even when no data is found in it, and the candidates
    // below are not tried. With --data /games and English, the result is /games/roziz-en if that
    // holds data, else /games.
    if (!options.data_dir.empty())
        return !island.empty() && holds_data(options.data_dir + island) ? options.data_dir + island
                                                                        : options.data_dir;
    // In order of preference: the current directory comes first, so data lying there wins over
    // installed data.
    const std::string candidates[] = {".", data_beside_executable(), ZAMBRELO_BUILD_DATA_DIR,
                                      ZAMBRELO_INSTALL_DATA_DIR};
    // The island is part of what is tested, so for English a candidate that holds just the French
    // data is passed over and the search goes on.
    for (const std::string& dir : candidates)
        if (!dir.empty() && holds_data(dir + island)) return dir + island;  // no "/roziz-en" at the root
    // Nothing was found, so the game starts where it is; the result does not tell this from data
    // found in the current directory.
    return ".";
}
