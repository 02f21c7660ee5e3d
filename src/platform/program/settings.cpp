// The settings file: TOML keys checked by the command line's own option table.
#include "platform/program/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

#include <toml++/toml.h>

#include "platform/text/toml_depth.h"

namespace {

enum class key_kind { flag, count, word };

struct key_rule {
    settings_key doc;
    key_kind kind;
    void (*clear)(platform_options&);  // a flag set to false
};

const key_rule key_rules[] = {
    {{"scale", "--scale", "a whole number, 0 (fit the screen) to 64"}, key_kind::count, nullptr},
    {{"fullscreen", "--fullscreen", "true or false"}, key_kind::flag,
     [](platform_options& o) { o.fullscreen = false; }},
    {{"volume", "--volume", "a whole number, 0 to 100"}, key_kind::count, nullptr},
    {{"mute", "--mute", "true or false"}, key_kind::flag, [](platform_options& o) { o.mute = false; }},
    {{"language", "--language", "\"fr\" or \"en\""}, key_kind::word, nullptr},
    {{"transcript", "--transcript", "a file name in quotes"}, key_kind::word, nullptr},
};

const key_rule* find_rule(const std::string& key) {
    for (const key_rule& rule : key_rules)
        if (key == rule.doc.key) return &rule;
    return nullptr;
}

std::string key_list() {
    std::string list;
    for (const key_rule& rule : key_rules) list += std::string(list.empty() ? "" : ", ") + rule.doc.key;
    return list;
}

// The value through the option table, so the file accepts exactly what the
// command line accepts.
bool apply_value(const key_rule& rule, const toml::node& value, platform_options& options) {
    std::string word = rule.doc.option;
    if (rule.kind == key_kind::flag) {
        const toml::value<bool>* flag = value.as_boolean();
        if (!flag) return false;
        if (!flag->get()) {
            rule.clear(options);
            return true;
        }
    } else if (rule.kind == key_kind::word) {
        const toml::value<std::string>* text = value.as_string();
        if (!text) return false;
        // "~/" at the start of a file's name stands for the home directory, as in a shell.
        const char* home = std::getenv("HOME");
        const std::string& name = text->get();
        if (name.compare(0, 2, "~/") == 0 && home && *home) word += "=" + std::string(home) + name.substr(1);
        else word += "=" + name;
    } else {
        const toml::value<int64_t>* number = value.as_integer();
        if (!number) return false;
        word += "=" + std::to_string(number->get());
    }
    const char* argv[] = {"zambrelo", word.c_str()};
    platform_options trial = options;
    std::string error;
    if (!parse_options(2, argv, trial, error)) return false;
    options = trial;
    return true;
}

// The whole file, or false with the reason; a missing file is reported by
// errno ENOENT so the caller can take it as no settings.
bool read_whole(const std::string& path, std::string& text, std::string& reason) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        reason = "not a regular file";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        errno = EIO;
        reason = "read error";
    }
    return !failed;
}

}  // namespace

std::string settings_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base
    // directory rules say.
    if (config && config[0] == '/') return std::string(config) + "/zambrelo/settings.toml";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/zambrelo/settings.toml";
    return "";
}

const std::vector<settings_key>& settings_keys() {
    static const std::vector<settings_key> keys = [] {
        std::vector<settings_key> list;
        for (const key_rule& rule : key_rules) list.push_back(rule.doc);
        return list;
    }();
    return keys;
}

void read_settings(const std::string& path, platform_options& options, std::vector<std::string>& warnings) {
    if (path.empty()) return;
    std::string text, reason;
    errno = 0;
    if (!read_whole(path, text, reason)) {
        if (errno != ENOENT) warnings.push_back(path + ": cannot be read: " + reason + " (settings ignored)");
        return;
    }
    int line = 0, column = 0;
    if (!toml_depth_ok(text, line, column)) {
        warnings.push_back(path + ":" + std::to_string(line) + ": a key or value nests deeper than " +
                           std::to_string(toml_depth_limit) + " levels (settings ignored)");
        return;
    }
    toml::table table;
    try {
        table = toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        warnings.push_back(path + ":" + std::to_string(e.source().begin.line) + ": not valid TOML: " +
                           std::string(e.description()) + " (settings ignored)");
        return;
    }
    for (auto&& [key, value] : table) {
        std::string where = path + ":" + std::to_string(key.source().begin.line) + ": ";
        std::string name(key.str());
        const key_rule* rule = find_rule(name);
        if (!rule) {
            warnings.push_back(where + "unknown key '" + name + "' (ignored); the keys are " + key_list());
            continue;
        }
        if (!apply_value(*rule, value, options)) {
            std::ostringstream shown;
            value.visit([&](auto&& node) { shown << node; });
            warnings.push_back(where + name + " = " + shown.str() + " is not " + rule->doc.meaning +
                               " (ignored)");
        }
    }
}

bool parse_options_with_settings(int argc, const char* const* argv, const std::string& settings_file,
                                 platform_options& options, std::string& error,
                                 std::vector<std::string>& warnings) {
    platform_options plain;
    if (!parse_options(argc, argv, plain, error)) return false;
    if (plain.headless || plain.help || plain.version) {
        options = plain;
        return true;
    }
    platform_options merged;
    read_settings(settings_file, merged, warnings);
    // The command line once more, over the file: it has parsed once already.
    if (!parse_options(argc, argv, merged, error)) return false;
    options = merged;
    return true;
}
