// SPDX-License-Identifier: GPL-2.0-or-later
// An island written over its base: the base's world with the words replaced.
#include "content/overlay.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace {

// Lays a translation's words over its base island's world table and checks that the answers of
// both still agree. base_directory finds the base, overlaid_world takes the base's parsed table
// and returns it with words and whole tables replaced, and answer_drift compares the two tables as
// they were read. Problems are appended to a list instead of thrown, so one run can report many of
// them. Messages about an entry take line and column from the parsed node, so they need nodes that
// still carry their source place.
std::string at(const std::string& file, const toml::node& n) {
    return file + ":" + std::to_string(n.source().begin.line) + ":" +
           std::to_string(n.source().begin.column) + ": ";
}

// The entries of an array of tables by their "number".
std::map<int64_t, const toml::table*> by_number(const toml::node* array) {
    // The map points into the array's own tables, so the parsed document must outlive it. Entries
    // without an integer number are passed over, a later entry replaces an earlier one of the same
    // number, and a null array gives an empty map.
    std::map<int64_t, const toml::table*> out;
    if (const toml::array* a = array ? array->as_array() : nullptr)
        for (const toml::node& n : *a)
            if (const toml::table* t = n.as_table())
                if (const toml::value<int64_t>* v = t->get_as<int64_t>("number")) out[v->get()] = t;
    return out;
}

// Writes the word `key` of each [[kind]] entry of `over` into the base's
// entry of that number; every base entry that has the word must get one.
void overlay_entries(toml::table& world, const toml::table& over, const char* kind, const char* key,
                     const std::string& file, std::vector<std::string>& problems) {
    // Points into `world` itself, so the assignments below change the caller's table directly.
    toml::array* base = world[kind].as_array();
    std::map<int64_t, const toml::table*> words = by_number(over.get(kind));
    // Numbers whose word found a place in the base. What is left over in `words` at the end is
    // reported as unknown to the base.
    std::set<int64_t> done;
    if (const toml::array* a = over[kind].as_array())
        for (const toml::node& n : *a) {
            const toml::table* t = n.as_table();
            // With both fields present, a size of 2 proves that there is no third. A figure entry
            // with number, name and size has 3 fields and is reported.
            if (!t || !t->get_as<int64_t>("number") || !t->get(key) || t->size() != 2)
                problems.push_back(at(file, n) + "[[" + kind +
                                   "]] of a translation holds its number and its " + key + ", nothing else");
        }
    if (!base) return;
    for (toml::node& n : *base) {
        toml::table* t = n.as_table();
        // Base entries without this word need no translation, for example a portrait that has
        // caption_codes instead of a caption. Their number does not enter `done`, so a translation
        // that supplies the word anyway is reported below.
        if (!t || !t->get(key) || !t->get_as<int64_t>("number")) continue;
        const int64_t number = t->get_as<int64_t>("number")->get();
        auto w = words.find(number);
        if (w == words.end()) {
            problems.push_back(file + ": " + kind + " " + std::to_string(number) + " has no " + key +
                               " in this translation");
            continue;
        }
        t->insert_or_assign(key, *w->second->get(key));
        done.insert(number);
    }
    // The check in the other direction: a translated figure 40 where the base names no figure 40
    // is reported at its own line.
    for (const auto& w : words)
        if (!done.count(w.first))
            problems.push_back(at(file, *w.second) + kind + " " + std::to_string(w.first) + " has no " + key +
                               " in the base island");
}

// An answer's shape: what must stay the same from one language to the other.
enum class answer_kind { hour, coordinates, number, words };

// Sorts by characters alone, without checking ranges: "12H30" is an hour, "3.14" coordinates,
// "1984" a number. "H30" falls through to words because the H may not come first or last. Testing
// for exactly one H or dot before front() and back() also keeps those calls away from an empty
// string, which ends as words.
answer_kind kind_of(const std::string& a) {
    size_t digits = 0, h = 0, dot = 0;
    for (char c : a) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else if (c == 'H')
            ++h;
        else if (c == '.')
            ++dot;
    }
    if (digits + h == a.size() && h == 1 && a.front() != 'H' && a.back() != 'H') return answer_kind::hour;
    if (digits + dot == a.size() && dot == 1 && a.front() != '.' && a.back() != '.')
        return answer_kind::coordinates;
    if (digits == a.size() && digits > 0) return answer_kind::number;
    return answer_kind::words;
}

// Words per name, name by name of a list.
std::vector<int> words_per_name(const std::string& a) {
    // Starts at one name of one word, then a slash opens a new name and a space adds a word to the
    // current one. "RED HOUSE/MILL" gives {2, 1}. Spaces are counted one by one, so a double space
    // or one beside a slash changes the result.
    std::vector<int> out(1, 1);
    for (char c : a) {
        if (c == '/')
            out.push_back(1);
        else if (c == ' ')
            ++out.back();
    }
    return out;
}

// Brings a constant to one comparable text whether it is written as a string or as a list of
// integers. The list [3, 1, 4] becomes "3 1 4 ", with a space after each number so that [31, 4]
// stays different. A missing key gives empty text, and list elements that are not integers are
// left out.
std::string string_at(const toml::table& t, const char* table, const char* key) {
    const toml::table* s = t[table].as_table();
    const toml::node* n = s ? s->get(key) : nullptr;
    if (!n) return "";
    if (const toml::value<std::string>* v = n->as_string()) return v->get();
    std::string text;
    if (const toml::array* a = n->as_array())
        for (const toml::node& e : *a)
            if (const toml::value<int64_t>* v = e.as_integer()) text += std::to_string(v->get()) + " ";
    return text;
}

}  // namespace

std::string base_directory(const toml::table& over, const std::string& over_directory) {
    // A `base` that is not a string counts as absent here.
    const toml::value<std::string>* base = over.get_as<std::string>("base");
    if (!base) return "";
    // The base is relative to the translation's directory: "content/english" with "../roziz" gives
    // "content/roziz". An absolute base replaces the directory altogether. The path is tidied as
    // text, without looking at the disk.
    return (std::filesystem::path(over_directory) / base->get()).lexically_normal().string();
}

// The base is taken whole, not copied, so that its nodes keep the places
// they were read from (a copy of a node has none).
toml::table overlaid_world(toml::table world, const toml::table& over, const std::string& file,
                           std::vector<std::string>& problems) {
    for (const auto& kv : over) {
        const std::string key(kv.first.str());
        // These keys are legal but handled elsewhere: `base` by base_directory, the others further
        // down, where they are matched word by word.
        if (key == "base" || key == "texts" || key == "figure" || key == "portrait") continue;
        if (key == "puzzle" || key == "questionnaire" || key == "credits") {
            // The whole table is replaced, not merged key by key, so a key that the translation
            // leaves out is not filled in from the base.
            world.insert_or_assign(key, kv.second);
            continue;
        }
        problems.push_back(at(file, kv.second) + "'" + key +
                           "' is the base island's: a translation holds only texts, names, captions, "
                           "[puzzle], [questionnaire] and [credits]");
    }
    // A missing table is reported, but the base's own one stays in the returned world.
    for (const char* key : {"puzzle", "questionnaire", "credits"})
        if (!over.get(key))
            problems.push_back(file + ": a translation has its own [" + std::string(key) + "]");

    toml::table* texts = world["texts"].as_table();
    const toml::table* words = over["texts"].as_table();
    if (texts) {
        // The names are copied out first so that no iteration over the table is under way while
        // its entries are assigned.
        std::vector<std::string> names;
        for (const auto& kv : *texts) names.emplace_back(kv.first.str());
        for (const std::string& name : names) {
            const toml::node* w = words ? words->get(name) : nullptr;
            if (!w)
                problems.push_back(file + ": text '" + name + "' has no translation");
            else
                texts->insert_or_assign(name, *w);
        }
    }
    // The reverse check catches translated texts with no counterpart in the base, which the loop
    // above cannot see.
    if (words)
        for (const auto& kv : *words)
            if (!texts || !texts->get(kv.first.str()))
                problems.push_back(at(file, kv.second) + "text '" + std::string(kv.first.str()) +
                                   "' is not a text of the base island");
    overlay_entries(world, over, "figure", "name", file, problems);
    overlay_entries(world, over, "portrait", "caption", file, problems);
    // The table is returned even when problems were found, so the caller has to look at the list
    // before using it. Returning the by-value parameter moves it, which keeps the nodes' source
    // places.
    return world;
}

// `base` has to be the base's world as it was read. After overlaid_world it holds the
// translation's own questionnaire and puzzle, and nothing would appear to have drifted.
std::vector<std::string> answer_drift(const toml::table& base, const toml::table& over,
                                      const std::string& file) {
    std::vector<std::string> out;
    const toml::array* b = base["questionnaire"]["answers"].as_array();
    const toml::array* o = over["questionnaire"]["answers"].as_array();
    // Answers are paired by position, so lists of different lengths, or a missing list, are not
    // compared here.
    if (b && o && b->size() == o->size()) {
        for (size_t i = 0; i < b->size(); ++i) {
            const toml::value<std::string>* x = b->get(i)->as_string();
            const toml::value<std::string>* y = o->get(i)->as_string();
            if (!x || !y) continue;
            const std::string& from = x->get();
            const std::string& to = y->get();
            // The base's answer decides the rule. Words need only the same shape, so "RED HOUSE"
            // may become "MAISON ROUGE", both {2}. Anything else must match character for
            // character: "12H30" against "12H45" has drifted.
            const answer_kind k = kind_of(from);
            const bool same = k == answer_kind::words ? kind_of(to) == answer_kind::words &&
                                                            words_per_name(to) == words_per_name(from)
                                                      : to == from;
            if (!same)
                out.push_back(at(file, *o->get(i)) + "answer " + std::to_string(i + 1) + " \"" + to +
                              "\" has drifted from the base island's \"" + from + "\"" +
                              (k == answer_kind::words
                                   ? " (as many names, and words in each name)"
                                   : " (an hour, a number or a place is the same in every language)"));
        }
    }
    // Both sides are compared as string_at's text. A constant absent from both passes, one absent
    // from a single side is reported.
    for (const char* key : {"scanner_code", "safe_counts"})
        if (string_at(base, "puzzle", key) != string_at(over, "puzzle", key))
            out.push_back(file + ": [puzzle] " + key +
                          " differs from the base island's: the clues that give it are "
                          "the same in every language");
    return out;
}
