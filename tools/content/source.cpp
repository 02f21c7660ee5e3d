// SPDX-License-Identifier: GPL-2.0-or-later
// Loading an island's sources: world.toml, the PNG images, the testimonies
// and the score.
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "content/island.h"
#include "content/layout.h"
#include "content/overlay.h"
#include "content/png_io.h"
#include "content/score.h"
#include "content/text.h"
#include "platform/text/toml_depth.h"

namespace fs = std::filesystem;

namespace {

// Handed to every loading function: where to read, how to treat texts and which problems came up.
// A step that fails adds its message and the next one still runs, so one load can report many
// mistakes.
struct loader {
    std::string dir;
    std::string art;    // where the pictures and the score are: dir, or a translation's base
    std::string world;  // path of world.toml
    // One message each. load_island returns an island only if this is still empty at the end.
    std::vector<std::string> problems;
    bool wrap = true;  // lay texts out for the window; false takes them as written

    // With wrap off the stored text goes through unchanged.
    std::string laid_out(const std::string& stored, bool hash_breaks) const {
        return wrap ? laid_out_text(stored, hash_breaks) : stored;
    }
    // The rules of a text a player reads: taken as written, it keeps control codes.
    text_rules readable(text_breaks breaks) const {
        text_rules rules;
        rules.breaks = breaks;
        rules.controls_kept = !wrap;
        return rules;
    }

    // Runs one independent step and turns its content_error into a problem; other exceptions pass
    // through. What the step changed before it failed stays changed, so steps store their result
    // last where a half-filled one would do harm.
    void attempt(const std::function<void()>& f) {
        try {
            f();
        } catch (const content_error& e) {
            problems.push_back(e.what());
        }
    }
    // A translation's world holds nodes of its base's file too.
    std::string at(const toml::node& n) const {
        const std::string& file = n.source().path ? *n.source().path : world;
        return file + ":" + std::to_string(n.source().begin.line) + ":" +
               std::to_string(n.source().begin.column) + ": ";
    }
    std::string at_line(int line) const { return world + ":" + std::to_string(line) + ": "; }
    // Never returns, so callers may use a pointer right after a null check that ends in this call.
    [[noreturn]] void fail(const toml::node& n, const std::string& message) const {
        throw content_error(at(n) + message);
    }
};

const text_rules accented_line = {true, breaks_refused};
const text_rules plain_line = {false, breaks_refused};
// Portrait captions are drawn glyph by glyph, so @ { | } ~ show as themselves.
const text_rules caption_line = {false, breaks_refused, true};

std::string text_of(const loader& l, const toml::node& n, const text_rules& rules) {
    const toml::value<std::string>* s = n.as_string();
    if (!s) l.fail(n, "a text in double quotes is expected here");
    // The text starts after its opening quote.
    return stored_text(s->get(), rules, l.world, int(n.source().begin.line),
                       int(n.source().begin.column) + 1);
}

// Takes TOML integers only: 3.0 is a float and is refused. The range is checked on the 64-bit
// value, before it is narrowed to int.
int int_of(const loader& l, const toml::node& n, int low, int high, const char* what) {
    const toml::value<int64_t>* v = n.as_integer();
    if (!v) l.fail(n, std::string(what) + " must be a whole number");
    if (v->get() < low || v->get() > high)
        l.fail(n, std::string(what) + " " + std::to_string(v->get()) + " is not " + std::to_string(low) +
                      " to " + std::to_string(high));
    return int(v->get());
}

// The error points at the table, as a missing key has no place of its own. The reference returned
// lies inside the table and lives as long as it does.
const toml::node& need(const loader& l, const toml::table& t, const char* key, const char* what) {
    const toml::node* n = t.get(key);
    if (!n) throw content_error(l.at(t) + what + " has no '" + key + "'");
    return *n;
}

// Stops at the first key that is not in the list, so a misspelt optional key is reported rather
// than ignored.
void refuse_unknown_keys(const loader& l, const toml::table& t, std::initializer_list<const char*> known,
                         const std::string& what) {
    for (const auto& kv : t) {
        bool ok = false;
        for (const char* k : known) ok = ok || kv.first.str() == k;
        if (!ok)
            throw content_error(l.at(kv.second) + what + ": unknown key '" + std::string(kv.first.str()) +
                                "'");
    }
}

// "H:MM" or "HH:MM" in digits (hours past 999 read as 999, so that no
// count of digits overflows); false for anything else.
bool clock_time(const std::string& text, int& hour, int& minute) {
    // One or two characters must follow the colon and at least one must precede it: "7:08" gives
    // hour 7 and minute 8, while ":30" and "12:" are refused.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || text.size() - colon - 1 < 1 ||
        text.size() - colon - 1 > 2)
        return false;
    hour = minute = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == colon) continue;
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        // A reference, so that each digit goes to the number on its own side of the colon.
        int& part = i < colon ? hour : minute;
        // The limit is applied after each digit, so the product never exceeds 9990 plus a digit.
        part = std::min(part * 10 + (text[i] - '0'), 999);
    }
    return true;
}

// Turns a written time into its slot number. The text's form, the hour's range and the slot
// boundary are tested in turn, so that each mistake gets its own message.
int clock_slot(const loader& l, const toml::node& n) {
    const toml::value<std::string>* s = n.as_string();
    int h = 0, m = 0;
    if (!s || !clock_time(s->get(), h, m) || m > 59) l.fail(n, "a time is written \"HH:MM\", like \"12:32\"");
    // Tested before the slot is worked out, so that slot_of_time gets hours of 31 at most.
    if (h > 31) l.fail(n, "time " + s->get() + " is past 31:56, the last time slot a file can hold");
    int slot = slot_of_time(h, m);
    if (slot < 0)
        l.fail(n, "time " + s->get() +
                      " is not on a time slot boundary (minutes 00, 08, 16, 24, 32, 40, 48, 56)");
    // Any slot the file can hold; check holds the times to the day.
    if (slot > 255) l.fail(n, "time " + s->get() + " is past 31:56, the last time slot a file can hold");
    return slot;
}

// Fills the grid from one text, a line for each row and numbers parted by white space. A wrong
// count of rows or cells is an error; nothing is padded or cut.
void load_grid(loader& l, const toml::table& world, game_data& data) {
    const toml::table* map = world["map"].as_table();
    if (!map) throw content_error(l.world + ": no [map] table with the place grid");
    refuse_unknown_keys(l, *map, {"grid", "size"}, "[map]");
    const toml::node& g = need(l, *map, "grid", "[map]");
    const toml::value<std::string>* s = g.as_string();
    if (!s) l.fail(g, "the grid is a text of 20 lines of 18 portrait numbers");
    std::istringstream lines(s->get());
    std::string line;
    int r = 0, line_number = int(g.source().begin.line);
    while (std::getline(lines, line)) {
        // Blank lines are passed over and do not count as rows, so the text may start or end with
        // one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            ++line_number;
            continue;
        }
        // Must come before the cells are read: an extra row would be written past the end of the
        // grid.
        if (r == grid_rows) throw content_error(l.at_line(line_number) + "the grid has more than 20 lines");
        std::istringstream cells(line);
        int c = 0;
        std::string word;
        while (cells >> word) {
            char* end = nullptr;
            long p = std::strtol(word.c_str(), &end, 10);
            // The whole word must be a number, so "12a" is refused as well as 32.
            if (*end || p < 0 || p > 31)
                throw content_error(l.at_line(line_number) + "grid cell '" + word +
                                    "' is not a portrait number 0 to 31");
            // Tested before the store, for the same reason as the row count: the 19th number has
            // no cell.
            if (c == grid_cells)
                throw content_error(l.at_line(line_number) + "a grid line has more than 18 numbers");
            data.grid[r][c++] = uint8_t(p);
        }
        if (c != grid_cells)
            throw content_error(l.at_line(line_number) + "a grid line has " + std::to_string(c) +
                                " numbers, not 18");
        ++r;
        ++line_number;
    }
    if (r != grid_rows) l.fail(g, "the grid has " + std::to_string(r) + " lines, not 20");
}

std::string two_digits(int n) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}

// Files NN.EXT of a sub-directory, by number; any other name is a problem.
std::map<int, std::string> numbered_files(loader& l, const std::string& in, const std::string& sub,
                                          const char* ext, int last) {
    // Maps each number to its path. A folder that does not exist gives an empty map and no problem
    // here; callers that need the files report each missing one themselves.
    std::map<int, std::string> files;
    fs::path dir = fs::path(in) / sub;
    std::error_code ec;
    if (!entry_exists(dir.string())) return files;
    // The forms that take an error code are used, so a folder that cannot be listed becomes a
    // problem instead of a filesystem exception.
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        std::string name = e.path().filename().string();
        // The length is tested first, which makes the two characters read next sure to exist. With
        // ".png", "07.png" passes and "7.png" does not.
        bool ok = name.size() == 2 + std::strlen(ext) && std::isdigit((unsigned char)name[0]) &&
                  std::isdigit((unsigned char)name[1]) && name.substr(2) == ext;
        // Converted only once both characters are known to be digits, as stoi throws on other
        // text.
        int n = ok ? std::stoi(name.substr(0, 2)) : -1;
        if (!ok || n > last)
            l.problems.push_back(e.path().string() + ": not a file of this folder (names are 00" + ext +
                                 " to " + two_digits(last) + ext + ")");
        else
            files[n] = e.path().string();
    }
    // The files found before the error are still returned; the problem added here makes the load
    // fail anyway.
    if (ec) l.problems.push_back(dir.string() + ": cannot list: " + ec.message());
    return files;
}

// A picture 0 pixels wide or high, which no PNG image holds: its size in
// [map] or [title] stands for carte.png or titre.png. False when it has none.
bool picture_without_pixels(const loader& l, const toml::table& world, const char* table,
                            const std::string& png, colour_image& image) {
    // The keys of [title] are checked here, before its size is looked up; those of [map] are
    // checked by load_grid.
    if (std::string(table) == "title")
        if (const toml::node* t = world.get("title")) {
            if (!t->as_table()) l.fail(*t, "[title] must be a table");
            refuse_unknown_keys(l, *t->as_table(), {"size"}, "[title]");
        }
    // The lookup gives null when the table or its key is absent, and the caller then reads the
    // PNG.
    const toml::node* size = world[table]["size"].node();
    if (!size) return false;
    const toml::array* wh = size->as_array();
    if (!wh || wh->size() != 2) l.fail(*size, "size is [width, height] in pixels");
    const int w = int_of(l, *wh->get(0), 0, 1020, "width"), h = int_of(l, *wh->get(1), 0, 255, "height");
    // At least one side must be 0: [0, 40] is taken, [320, 200] is refused because the image gives
    // such a size.
    if (w != 0 && h != 0)
        l.fail(*size,
               "size is only for a picture without pixels (width or height 0); the image gives the others");
    if (entry_exists(png)) l.fail(*size, png + " is there as well as a size without pixels");
    image = colour_image{w, h, {}};
    return true;
}

// Reads names and pictures separately, then holds each against the full range of figures, so a
// figure without a name and one without an image are both reported.
void load_figures(loader& l, const toml::table& world, game_data& data) {
    // Numbers that have an entry. A number goes in before its name is checked, so an entry with a
    // bad name is not also reported as absent.
    std::set<int> named;
    if (const toml::array* figures = world["figure"].as_array()) {
        for (const toml::node& n : *figures) {
            l.attempt([&] {
                const toml::table* t = n.as_table();
                if (!t) l.fail(n, "[[figure]] must be a table");
                refuse_unknown_keys(l, *t, {"number", "name"}, "[[figure]]");
                int f = int_of(l, need(l, *t, "number", "[[figure]]"), 0, 35, "figure number");
                if (!named.insert(f).second) l.fail(n, "figure " + std::to_string(f) + " is given twice");
                const toml::node* name = t->get("name");
                // Number 35 may have an entry but no name, so the step ends here, before the name
                // is required. It still needs its image below.
                if (f == 35) {
                    if (name) l.fail(*name, "figure 35 is nobody and has no name");
                    return;
                }
                if (!name) l.fail(n, "figure " + std::to_string(f) + " has no name");
                data.figure_names[f] = l.laid_out(text_of(l, *name, l.readable(breaks_kept)), false);
                if (data.figure_names[f].empty()) l.fail(*name, "a figure's name cannot be empty");
            });
        }
    }
    for (int f = 0; f < named_figure_count; ++f)
        if (!named.count(f))
            l.problems.push_back(l.world + ": figure " + std::to_string(f) +
                                 " has no [[figure]] entry with its name");
    std::map<int, std::string> images = numbered_files(l, l.art, "figures", ".png", 35);
    for (int f = 0; f < figure_count; ++f) {
        if (!images.count(f)) {
            l.problems.push_back((fs::path(l.art) / "figures" / (two_digits(f) + ".png")).string() +
                                 ": missing (every figure 0 to 35 is shown in the gallery)");
            continue;
        }
        l.attempt([&] {
            const std::string& path = images[f];
            try {
                data.figures[f] = encode_figure(read_bit_png(path));
            } catch (const content_error& e) {
                // The path is put in front only when the message does not start with it already;
                // rfind from position 0 is a test for that prefix.
                std::string m = e.what();
                throw content_error(m.rfind(path, 0) == 0 ? m : path + ": " + m);
            }
        });
    }
}

// A portrait's caption: a text, or for a caption no text can write (a dump
// of a data file), its character codes.
std::string caption_of(const loader& l, const toml::table& t, const toml::node& entry) {
    const toml::node* text = t.get("caption");
    const toml::node* codes = t.get("caption_codes");
    if (text && codes) l.fail(*codes, "a portrait has a caption or caption_codes, not both");
    if (!text && !codes) l.fail(entry, "[[portrait]] has no 'caption'");
    std::string caption;
    if (text) {
        caption = text_of(l, *text, caption_line);
    } else {
        const toml::array* list = codes->as_array();
        if (!list) l.fail(*codes, "caption_codes is a list of character codes 0 to 255");
        // Each code becomes one byte of the caption, so 255 fits as well as a plain letter.
        for (const toml::node& c : *list) caption += char(int_of(l, c, 0, 255, "character code"));
    }
    if (caption.size() > 17)
        l.fail(text ? *text : *codes, "the caption \"" + caption + "\" is longer than 17 characters");
    return caption;
}

// Collects the entries first and the image files second, then matches them by number. A portrait
// is stored only when it has a caption and either an image or a size without pixels.
void load_portraits(loader& l, const toml::table& world, data_directory& files) {
    std::map<int, std::string> captions;
    // Portraits without a pixel (no row, or rows 0 pixels wide), which no PNG image can hold.
    std::map<int, std::pair<int, int>> empty_sizes;
    // The size node of each portrait in empty_sizes, kept so that later errors can point at it.
    // The nodes belong to the world table, which outlives this function.
    std::map<int, const toml::node*> entries;
    if (const toml::array* portraits = world["portrait"].as_array()) {
        for (const toml::node& n : *portraits) {
            l.attempt([&] {
                const toml::table* t = n.as_table();
                if (!t) l.fail(n, "[[portrait]] must be a table");
                refuse_unknown_keys(l, *t, {"number", "caption", "caption_codes", "size"}, "[[portrait]]");
                // 32 to 99 are never shown, but a data directory may hold them (check warns of them).
                int p = int_of(l, need(l, *t, "number", "[[portrait]]"), 0, 99, "portrait number");
                if (captions.count(p)) l.fail(n, "portrait " + std::to_string(p) + " is given twice");
                std::string caption = caption_of(l, *t, n);
                if (const toml::node* size = t->get("size")) {
                    const toml::array* wh = size->as_array();
                    if (!wh || wh->size() != 2) l.fail(*size, "size is [width, height] in pixels");
                    int w = int_of(l, *wh->get(0), 0, 1020, "width"),
                        h = int_of(l, *wh->get(1), 0, 254, "height");
                    if (w != 0 && h != 0)
                        l.fail(*size,
                               "size is only for a portrait without pixels (width or height 0); "
                               "the image gives the others");
                    // Stored after the caption has been accepted, so each number in this map gets
                    // a caption too.
                    empty_sizes[p] = {w, h};
                    entries[p] = size;
                }
                // Set last, so only entries that passed every check above count as described.
                captions[p] = caption;
            });
        }
    }
    std::map<int, std::string> images = numbered_files(l, l.art, "portraits", ".png", 99);
    // One direction of the match: an entry needs a picture or a size. The loop over the images
    // further down takes the other direction, a picture without an entry.
    for (const auto& c : captions)
        if (!images.count(c.first) && !empty_sizes.count(c.first))
            l.problems.push_back(l.world + ": portrait " + std::to_string(c.first) +
                                 " has no image portraits/" + two_digits(c.first) + ".png");
    for (const auto& e : empty_sizes) {
        l.attempt([&] {
            if (images.count(e.first))
                l.fail(*entries[e.first], "portrait " + std::to_string(e.first) +
                                              " has an image, portraits/" + two_digits(e.first) +
                                              ".png, and a size without pixels");
            portrait_data p;
            p.caption = captions[e.first];
            p.image = bit_image{e.second.first, e.second.second, {}};
            try {
                // Called for its checks alone; the encoded result is dropped. A failure is thrown
                // again with the position of the size in the world file.
                encode_portrait(p);
            } catch (const content_error& error) {
                l.fail(*entries[e.first], error.what());
            }
            files.portraits[e.first] = p;
        });
    }
    for (const auto& im : images) {
        if (!captions.count(im.first)) {
            l.problems.push_back(im.second + ": no [[portrait]] entry gives its caption");
            continue;
        }
        if (empty_sizes.count(im.first)) continue;  // reported above
        l.attempt([&] {
            portrait_data p;
            p.caption = captions[im.first];
            p.image = read_bit_png(im.second);
            try {
                // Encoded only to find out now whether the portrait can be stored; the error gets
                // the image's path, since the picture is what was read here.
                encode_portrait(p);
            } catch (const content_error& e) {
                throw content_error(im.second + ": " + e.what());
            }
            files.portraits[im.first] = p;
        });
    }
}

// Loads the named texts first, because a sighting refers to one by name and is stored with its
// index.
void load_sightings(loader& l, const toml::table& world, island& isl) {
    game_data& data = isl.files.data;
    // From a text's name to its index in data.texts. Only accepted texts are in it.
    std::map<std::string, int> text_index;
    if (const toml::node* texts_node = world.get("texts")) {
        const toml::table* texts = texts_node->as_table();
        if (!texts) l.fail(*texts_node, "[texts] must be a table of named texts");
        for (const auto& kv : *texts) {
            l.attempt([&] {
                std::string t = l.laid_out(text_of(l, kv.second, l.readable(breaks_kept)), false);
                if (t.empty()) l.fail(kv.second, "text '" + std::string(kv.first.str()) + "' is empty");
                // The size before the push is the index of the new text. text_names grows in the
                // same step, so both lists share their indexes. toml++ keeps keys sorted, so the
                // numbers follow the names and not the order in the file.
                text_index[std::string(kv.first.str())] = int(data.texts.size());
                data.texts.push_back(t);
                isl.text_names.push_back(std::string(kv.first.str()));
            });
        }
    }
    // Names that an accepted sighting refers to, compared with all the texts at the end.
    std::set<std::string> used;
    const toml::array* sightings = world["sighting"].as_array();
    if (sightings) {
        for (const toml::node& n : *sightings) {
            l.attempt([&] {
                const toml::table* t = n.as_table();
                if (!t) l.fail(n, "[[sighting]] must be a table");
                refuse_unknown_keys(
                    l, *t, {"kind", "place", "tolerance", "time", "figure", "testimony", "text", "encounter"},
                    "[[sighting]]");
                sighting_entry s;
                const toml::node& kind = need(l, *t, "kind", "[[sighting]]");
                static const char* const kinds[] = {"question", "search", "look", "encounter"};
                if (const auto* k = kind.as_string()) {
                    s.kind = 0;
                    // The position in the list plus one is the stored kind: "question" gives 1 and
                    // "encounter" 4. The 0 set before stays for an unknown word and leads to the
                    // error.
                    for (int i = 0; i < 4; ++i)
                        if (k->get() == kinds[i]) s.kind = i + 1;
                    if (!s.kind)
                        l.fail(kind, "kind \"" + k->get() + "\" is not question, search, look or encounter");
                } else {
                    // A kind may also be given as a number, which allows values without a word,
                    // such as 0 or 9.
                    s.kind = int_of(l, kind, 0, 15, "kind");
                }
                const toml::node& place = need(l, *t, "place", "[[sighting]]");
                const toml::array* xy = place.as_array();
                if (!xy || xy->size() != 2) l.fail(place, "place is [x, row] in screen pixels");
                s.x = int_of(l, *xy->get(0), 0, 255, "x");
                // Rows -56 to -1 are above the screen (y 200 to 255): a file may hold
                // them, and check warns of them.
                s.row = int_of(l, *xy->get(1), -56, 199, "row");
                // Each coordinate is valid alone; only this pair is refused, since it marks the
                // end of the table.
                if (s.x == 0 && s.row == 199)
                    l.fail(place, "the place (0, 199) would end the sighting table");
                // Optional, as the figure below is: without the key the entry keeps the default of
                // its type.
                if (const toml::node* tol = t->get("tolerance")) {
                    if (!tol->as_boolean()) l.fail(*tol, "tolerance is true or false");
                    s.tolerance = tol->as_boolean()->get();
                }
                const toml::node& time = need(l, *t, "time", "[[sighting]]");
                const toml::array* window = time.as_array();
                if (!window || window->size() != 2)
                    l.fail(time, "time is [\"from\", \"until\"], like [\"12:00\", \"12:32\"]");
                s.first_slot = clock_slot(l, *window->get(0));
                s.end_slot = clock_slot(l, *window->get(1));
                if (const toml::node* f = t->get("figure")) s.figure = int_of(l, *f, 0, 255, "figure");
                // The one key that carries this kind's content. Kinds 2 and 3 both take a text;
                // kinds outside 1 to 4 take none of the three, hence the null.
                const char* needed = s.kind == 1                  ? "testimony"
                                     : s.kind == 2 || s.kind == 3 ? "text"
                                     : s.kind == 4                ? "encounter"
                                                                  : nullptr;
                // Refuses the keys of other kinds, so a testimony number left in a "search" entry
                // is an error and not silently dropped.
                for (const char* key : {"testimony", "text", "encounter"})
                    if (t->get(key) && (!needed || std::strcmp(key, needed) != 0))
                        l.fail(*t->get(key), std::string("a sighting of this kind has no ") + key);
                if (needed) {
                    const toml::node& v = need(l, *t, needed, "this [[sighting]]");
                    if (s.kind == 1) s.number = int_of(l, v, 0, 255, "testimony");
                    if (s.kind == 4) s.number = int_of(l, v, 0, 255, "encounter");
                    if (s.kind == 2 || s.kind == 3) {
                        const auto* name = v.as_string();
                        if (!name || !text_index.count(name->get()))
                            l.fail(v, "text names no entry of [texts]");
                        // Stores the index and not the name, so the order of data.texts must not
                        // change after this.
                        s.text = text_index[name->get()];
                        used.insert(name->get());
                    }
                }
                // Reached only when the whole entry is valid. sighting_lines grows along with the
                // table, so the same index gives the line where a sighting was written.
                data.sightings.push_back(s);
                isl.sighting_lines.push_back(int(n.source().begin.line));
            });
        }
    }
    // A text whose only sighting was refused above is reported here as well; that second message
    // goes away once the sighting is right.
    for (const auto& ti : text_index)
        if (!used.count(ti.first))
            l.problems.push_back(l.world + ": text '" + ti.first + "' is named by no sighting");
}

// Joins the two checks a required text needs: the key is there, and its value is a text that keeps
// the rules.
std::string string_entry(loader& l, const toml::table& t, const char* key, const text_rules& rules) {
    return text_of(l, need(l, t, key, "this table"), rules);
}

// N comes from the array passed in, so the length of the field itself sets how many texts the list
// must have. Longer and shorter lists are both refused.
template <size_t N>
void string_list(loader& l, const toml::table& t, const char* key, const text_rules& rules,
                 std::array<std::string, N>& out) {
    const toml::node& n = need(l, t, key, "this table");
    const toml::array* a = n.as_array();
    if (!a || a->size() != N)
        l.fail(n, std::string(key) + " must be a list of " + std::to_string(N) + " texts");
    for (size_t i = 0; i < N; ++i) out[i] = text_of(l, *a->get(i), rules);
}

// The puzzle is optional, but its three tables come as a set: none of them leaves has_puzzle as it
// was, and one or two of them is a problem.
void load_puzzle(loader& l, const toml::table& world, island& isl) {
    const toml::table* p = world["puzzle"].as_table();
    const toml::table* q = world["questionnaire"].as_table();
    const toml::table* c = world["credits"].as_table();
    if (!p && !q && !c) return;
    if (!p || !q || !c) {
        l.problems.push_back(l.world +
                             ": [puzzle], [questionnaire] and [credits] go together; one is missing");
        return;
    }
    isl.has_puzzle = true;
    puzzle_source& z = isl.puzzle;
    // Each table is read in a step of its own, so a mistake in [puzzle] does not hide those in
    // [questionnaire] or [credits]. Within a table the first mistake ends the step.
    l.attempt([&] {
        refuse_unknown_keys(l, *p,
                            {"name_word", "second_name_word", "scanner_code", "parchment_word", "action_word",
                             "parchment_lines", "safe_counts", "beep_digits", "phone_answer",
                             "phone_greeting", "phone_assumed_name"},
                            "[puzzle]");
        z.name_word = string_entry(l, *p, "name_word", plain_line);
        z.second_name_word = string_entry(l, *p, "second_name_word", plain_line);
        z.scanner_code = string_entry(l, *p, "scanner_code", plain_line);
        z.parchment_word = string_entry(l, *p, "parchment_word", plain_line);
        z.action_word = string_entry(l, *p, "action_word", plain_line);
        string_list(l, *p, "parchment_lines", plain_line, z.parchment_lines);
        const toml::node& counts = need(l, *p, "safe_counts", "[puzzle]");
        const toml::array* a = counts.as_array();
        if (!a || a->size() != 3) l.fail(counts, "safe_counts is a list of three click counts");
        // Starts at 1, so a count of 0 is refused along with anything above 255.
        for (int i = 0; i < 3; ++i) z.safe_counts[i] = int_of(l, *a->get(i), 1, 255, "a safe count");
        z.beep_digits = string_entry(l, *p, "beep_digits", plain_line);
        z.phone_answer = string_entry(l, *p, "phone_answer", plain_line);
        z.phone_greeting = string_entry(l, *p, "phone_greeting", accented_line);
        z.phone_assumed_name = string_entry(l, *p, "phone_assumed_name", plain_line);
    });
    l.attempt([&] {
        refuse_unknown_keys(l, *q, {"answers"}, "[questionnaire]");
        string_list(l, *q, "answers", plain_line, z.answers);
    });
    l.attempt([&] {
        refuse_unknown_keys(l, *c, {"lines", "notice", "hidden", "hidden_keys"}, "[credits]");
        string_list(l, *c, "lines", plain_line, z.credit_lines);
        string_list(l, *c, "notice", plain_line, z.notice_lines);
        z.hidden_credit = string_entry(l, *c, "hidden", accented_line);
        z.hidden_credit_keys = string_entry(l, *c, "hidden_keys", plain_line);
    });
    // Only run when nothing has failed so far, in any part of the island: after a failed step the
    // fields of z may be half filled, and the check would add misleading messages.
    if (l.problems.empty())
        for (const std::string& m : check_puzzle(z)) l.problems.push_back(l.world + ": " + m);
}

}  // namespace

namespace {

// Reads and parses a world file, turning a syntax error into a content_error with file, line and
// column like the other messages.
toml::table read_world(const std::string& path) {
    try {
        bytes raw = read_file_bytes(path);
        std::string text(raw.begin(), raw.end());
        int line = 0, column = 0;
        // The nesting is measured on the plain text before the parser sees it, so the parser never
        // gets a document deeper than the limit.
        if (!toml_depth_ok(text, line, column))
            throw content_error(path + ":" + std::to_string(line) + ":" + std::to_string(column) +
                                ": a key or value nests deeper than " + std::to_string(toml_depth_limit) +
                                " levels");
        // The path is handed to the parser so that nodes carry it as their source; loader::at
        // reads it back to name the right file once two worlds are merged.
        return toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        throw content_error(path + ":" + std::to_string(e.source().begin.line) + ":" +
                            std::to_string(e.source().begin.column) + ": " + std::string(e.description()));
    }
}

// A translation: its base's world with its words, and its own testimonies
// for exactly the base's.
toml::table translated_world(loader& l, const toml::table& over, island& isl) {
    // Reads the base's world, lays the translation over it and compares the two sets of
    // testimonies. A base that is absent or cannot be read ends the load at once; the other
    // differences are collected as problems.
    const std::string base_world_file = (fs::path(isl.base_directory) / "world.toml").string();
    if (!entry_exists(base_world_file))
        throw content_error(l.world + ": base \"" + isl.base_directory + "\" has no world.toml");
    toml::table base = read_world(base_world_file);
    // Bases do not chain, so one merge is enough and no circle of bases can arise.
    if (base.get("base"))
        throw content_error(base_world_file + ": the base of a translation is no translation itself");
    // Must come before the merge, which moves the base table away and leaves nothing dependable to
    // compare with.
    for (const std::string& m : answer_drift(base, over, l.world)) l.problems.push_back(m);
    isl.sightings_file = base_world_file;
    toml::table world = overlaid_world(std::move(base), over, l.world, l.problems);
    const std::map<int, std::string> ours = numbered_files(l, l.dir, "testimonies", ".txt", 99);
    // The two sets must match exactly. This loop finds testimonies of the base that have no
    // translation, the next one finds translations of testimonies the base does not have.
    for (const auto& t : numbered_files(l, isl.base_directory, "testimonies", ".txt", 99))
        if (!ours.count(t.first))
            l.problems.push_back((fs::path(l.dir) / "testimonies" / (two_digits(t.first) + ".txt")).string() +
                                 ": missing (the translation of " + t.second + ")");
    for (const auto& t : ours)
        if (!entry_exists(
                (fs::path(isl.base_directory) / "testimonies" / (two_digits(t.first) + ".txt")).string()))
            l.problems.push_back(t.second + ": the base island has no such testimony");
    return world;
}

}  // namespace

// Loads everything into one island, going on past mistakes, and at the end either returns it
// complete or throws all the messages together.
island load_island(const std::string& source_directory) {
    loader l;
    l.dir = source_directory;
    l.art = source_directory;
    l.world = (fs::path(source_directory) / "world.toml").string();
    island isl;
    isl.world_file = l.world;
    // Not wrapped in attempt: without a parsed world there is nothing for the later steps to read,
    // so an error here ends the load.
    toml::table world = read_world(l.world);
    isl.base_directory = base_directory(world, source_directory);
    if (!isl.base_directory.empty()) {
        // From here on pictures and score come from the base's folder, while dir still names the
        // translation's own. It must be set before the first picture is looked for.
        l.art = isl.base_directory;
        // The merged table replaces the translation's own, so the steps below work the same for
        // both sorts of island.
        world = translated_world(l, world, isl);
    }
    l.attempt([&] {
        refuse_unknown_keys(l, world,
                            {"wrap", "map", "title", "figure", "portrait", "texts", "sighting", "puzzle",
                             "questionnaire", "credits"},
                            "world.toml");
        // Read before any text is loaded, because laid_out and readable look at l.wrap. Without
        // the key it stays true.
        if (const toml::node* wrap = world.get("wrap")) {
            if (!wrap->as_boolean()) l.fail(*wrap, "wrap is true or false");
            l.wrap = wrap->as_boolean()->get();
        }
    });
    l.attempt([&] { load_grid(l, world, isl.files.data); });
    load_figures(l, world, isl.files.data);
    load_portraits(l, world, isl.files);
    load_sightings(l, world, isl);
    load_puzzle(l, world, isl);

    std::string map_path = (fs::path(l.art) / "carte.png").string();
    std::string title_path = (fs::path(l.art) / "titre.png").string();
    l.attempt([&] {
        // Either the size in [map] fills the picture or the PNG is read; a size together with a
        // PNG has already been refused.
        if (!picture_without_pixels(l, world, "map", map_path, isl.files.map))
            isl.files.map = read_colour_png(map_path);
        try {
            // The encoded bytes are not kept. This shows while loading that the picture can be
            // encoded, and ties a failure to its path.
            encode_map(isl.files.map);
        } catch (const content_error& e) {
            throw content_error(map_path + ": " + e.what());
        }
    });
    l.attempt([&] {
        if (!picture_without_pixels(l, world, "title", title_path, isl.files.title))
            isl.files.title = read_colour_png(title_path);
        try {
            encode_title(isl.files.title);
        } catch (const content_error& e) {
            throw content_error(title_path + ": " + e.what());
        }
    });
    // Read from dir and not from art: a translation brings its own testimonies, though its
    // pictures are those of the base.
    for (const auto& t : numbered_files(l, l.dir, "testimonies", ".txt", 99)) {
        l.attempt([&] {
            bytes raw = read_file_bytes(t.second);
            std::string text(raw.begin(), raw.end());
            // Takes off one line end, either "\n" or "\r\n", so the newline an editor adds is not
            // part of the text. The newline has to go first, as the carriage return stands before
            // it. Further blank lines stay.
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (!text.empty() && text.back() == '\r') text.pop_back();
            // Converted to the stored form first, with line breaks as hash signs, and laid out
            // after that; the true tells the layout about those signs.
            std::string stored =
                l.laid_out(stored_text(text, l.readable(breaks_as_hash), t.second, 1, 1), true);
            try {
                encode_testimony(stored);
            } catch (const content_error& e) {
                throw content_error(t.second + ": " + e.what());
            }
            // Stored only after the trial encoding, so a testimony that cannot be encoded never
            // gets into the island.
            isl.files.testimonies[t.first] = stored;
        });
    }
    std::string score_path = (fs::path(l.art) / "score.txt").string();
    l.attempt([&] {
        bytes raw = read_file_bytes(score_path);
        // The path goes along because compile_score puts it, with line and column, into its own
        // messages; nothing needs adding here.
        isl.files.score = compile_score(std::string(raw.begin(), raw.end()), score_path);
    });
    // A trial encoding of all the data makes sense only when every part was loaded. After an
    // earlier problem, entries may be absent and the error would mislead.
    if (l.problems.empty())
        l.attempt([&] {
            try {
                encode_game_data(isl.files.data);
            } catch (const content_error& e) {
                throw content_error(l.world + ": " + e.what());
            }
        });

    // All the messages go into one exception, one to a line, in the order the steps found them.
    if (!l.problems.empty()) {
        std::string all;
        for (const std::string& m : l.problems) all += (all.empty() ? "" : "\n") + m;
        throw content_error(all);
    }
    return isl;
}
