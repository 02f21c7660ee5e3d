// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file: TOML keys checked by the command line's own option table.
#include "platform/program/settings.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <toml++/toml.h>

#include "platform/program/input_file.h"
#include "platform/program/user_text.h"
#include "platform/text/toml_depth.h"
#include "platform/text/utf8.h"

namespace {

// text with each byte that is not part of a UTF-8 character as \xNN; ""
// when every byte is.
std::string utf8_escaped(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    bool escaped = false;
    uint32_t code = 0;
    for (size_t at = 0; at < text.size();) {
        int length = decode_utf8(text.data(), text.size(), at, code);
        if (length > 0) {
            shown.append(text, at, static_cast<size_t>(length));
            at += static_cast<size_t>(length);
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[at++]);
        shown += "\\x";
        shown += hex[c >> 4];
        shown += hex[c & 15];
        escaped = true;
    }
    return escaped ? shown : "";
}

// A file of many wrong lines is told in a screenful, not line by line.
constexpr size_t settings_warnings_shown = 20;

const settings_key* find_key(const std::string& name) {
    for (const settings_key& key : settings_keys())
        if (name == key.key) return &key;
    return nullptr;
}

std::string key_list() {
    std::string list;
    for (const settings_key& key : settings_keys()) list += std::string(list.empty() ? "" : ", ") + key.key;
    return list;
}

// The value through the option table, so the file accepts exactly what the
// command line accepts.
bool apply_value(const settings_key& key, const toml::node& value, platform_options& options) {
    std::string word = key.option;
    if (key.kind == settings_key::flag) {
        const toml::value<bool>* flag = value.as_boolean();
        if (!flag) return false;
        if (!flag->get()) {
            set_flag_option(key, false, options);
            return true;
        }
    } else if (key.kind == settings_key::word) {
        const toml::value<std::string>* text = value.as_string();
        if (!text) return false;
        // "~/" at the start of a file's name stands for the home directory, as in a shell.
        const char* home = std::getenv("HOME");
        const std::string& name = text->get();
        if (name.compare(0, 2, "~/") == 0 && home && *home)
            word += "=" + std::string(home) + name.substr(1);
        else
            word += "=" + name;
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
    return read_input_file(path, settings_size_limit, text, reason);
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
        warnings.push_back(path + ":" + std::to_string(e.source().begin.line) +
                           ": not valid TOML: " + std::string(e.description()) + " (settings ignored)");
        return;
    }
    // In the file's order, as the player reads it (the table keeps its keys sorted).
    std::vector<std::pair<const toml::key*, const toml::node*>> entries;
    for (auto&& [key, value] : table) entries.push_back({&key, &value});
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const toml::source_position pa = a.first->source().begin, pb = b.first->source().begin;
        return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
    });
    bool keys_listed = false;
    size_t shown_from = warnings.size();
    for (const auto& [key, value] : entries) {
        std::string where = path + ":" + std::to_string(key->source().begin.line) + ": ";
        std::string name(key->str());
        const settings_key* setting = find_key(name);
        std::string warning;
        if (!setting) {
            // The name as the file has it may hold control characters: shown escaped.
            warning = where + "unknown key '" + printable(name) + "' (ignored)";
            if (!keys_listed) warning += "; the keys are " + key_list();
            keys_listed = true;
        } else if (apply_value(*setting, *value, options)) {
            options.origins[name] = path + ":" + std::to_string(key->source().begin.line);
        } else {
            std::ostringstream shown;
            value->visit([&](auto&& node) { shown << node; });
            warning =
                where + name + " = " + printable(shown.str()) + " is not " + setting->meaning + " (ignored)";
        }
        if (warning.empty()) continue;
        if (warnings.size() - shown_from < settings_warnings_shown)
            warnings.push_back(warning);
        else if (warnings.size() - shown_from == settings_warnings_shown)
            warnings.push_back(path + ": more lines that are ignored; only the first " +
                               std::to_string(settings_warnings_shown) + " are told");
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
    std::string file = plain.no_settings              ? ""
                       : !plain.settings_file.empty() ? plain.settings_file
                                                      : settings_file;
    if (!plain.no_settings && !plain.settings_file.empty()) {
        // A file asked for by name must be there: silence would hide a typing slip.
        struct stat st;
        if (stat(file.c_str(), &st) != 0) {
            // The name as typed may hold control characters: shown escaped, as other refusals do.
            error = "--settings " + printable(file) + ": " + std::strerror(errno);
            return false;
        }
    }
    read_settings(file, merged, warnings);
    // The command line once more, over the file: it has parsed once already.
    if (!parse_options(argc, argv, merged, error)) return false;
    merged.settings_read = file;
    options = merged;
    return true;
}

std::string settings_report(const platform_options& options) {
    std::string text;
    // Names are shown escaped: a name holding a line's end would else add a
    // line of its own to what is read back.
    if (options.settings_read.empty())
        text = "# no settings file read\n";
    else {
        struct stat st;
        text = "# settings file " + printable(options.settings_read) +
               (stat(options.settings_read.c_str(), &st) == 0 ? "" : " (there is none)") + "\n";
    }
    for (const settings_key& key : settings_keys()) {
        const std::string value = setting_value_text(key, options);
        std::string line;
        const std::string escaped = utf8_escaped(value);
        if (!escaped.empty())
            // A settings file is UTF-8 throughout: a name of other bytes cannot be kept in it.
            line = std::string("# ") + key.key + " = " + escaped + " (not UTF-8: cannot be kept here)";
        else
            // An empty name is no value the file takes: shown, but as a comment.
            line = std::string(value == "\"\"" ? "# " : "") + key.key + " = " + value;
        if (line.size() < 32)
            line.resize(32, ' ');
        else
            line += "  ";
        auto from = options.origins.find(key.key);
        text += line + "# " +
                (from == options.origins.end() ? std::string("default") : printable(from->second)) + "\n";
    }
    return text;
}
