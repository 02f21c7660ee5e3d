// SPDX-License-Identifier: GPL-2.0-or-later
// Writing the readable sources of a data directory (the decompiler).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "content/island.h"
#include "content/png_io.h"
#include "content/score.h"
#include "content/text.h"

namespace fs = std::filesystem;

namespace {

// Works byte by byte, and bytes from 128 up pass unchanged, so UTF-8 letters stay whole. The
// unsigned loop variable matters here: as negative chars those bytes would be taken for control
// codes.
std::string toml_string(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 32 || c == 127) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04X", c);
            out += esc;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// Pads but does not cut: 7 gives "07" and 100 gives "100". File names made with it must stay
// within 0 to 99 for numbered() to recognise them.
std::string two_digits(int n) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}

// Both the keys of [texts] and the sightings' references are made here, so the two agree: text 0
// is "t000" in both places.
std::string text_name(int i) {
    char s[16];
    std::snprintf(s, sizeof s, "t%03d", i);
    return s;
}

bytes text_bytes(const std::string& text) { return bytes(text.begin(), text.end()); }

// The readable form of a stored text, as build takes it under wrap = false
// (control codes kept), refused (naming its file and the first byte at
// fault) when build would not give back the same bytes: NUL and codes past
// 127, a carriage return before a line break, and in a testimony a line-end
// byte, which would come back as its "#".
std::string source_text(const std::string& stored, bool testimony, const std::string& what) {
    // Converts the text to its readable form, then back by the rules build uses, and accepts it
    // only if the bytes are the same. A refusal by stored_text counts as a difference, which is
    // why its error is dropped.
    const std::string readable = readable_text(stored, testimony);
    text_rules rules;
    rules.breaks = testimony ? breaks_as_hash : breaks_kept;
    rules.controls_kept = true;
    bool same = false;
    try {
        same = stored_text(readable, rules, what, 1, 1) == stored;
    } catch (const content_error&) {}
    if (same) return readable;
    // The round trip has failed; this looks for the byte to name in the error.
    for (size_t i = 0; i < stored.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(stored[i]);
        // A carriage return counts as a line end only before a line feed. Outside testimonies a
        // lone line feed is accepted, while "\r\n" is refused at its first byte.
        const bool line_end = c == '\n' || (c == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n');
        if (c == 0 || c > 127 || (line_end && testimony) || (c == '\r' && line_end))
            throw content_error(what + " holds byte " + std::to_string(c) + " at " + std::to_string(i) +
                                ", which no source can write back");
    }
    // Reached when the texts differ although no single byte explains it.
    throw content_error(what + ": no source writes it back as it stands");
}

bool numbered(const std::string& name, const char* ext) {
    // The length is checked first, so the two digits can be read without passing the end. "07.png"
    // fits, "7.png" and "007.png" do not.
    return name.size() == 2 + std::strlen(ext) && std::isdigit((unsigned char)name[0]) &&
           std::isdigit((unsigned char)name[1]) && name.compare(2, std::string::npos, ext) == 0;
}

// The files a dump writes, by their names relative to the source directory.
bool source_file_name(const std::string& relative) {
    for (const char* fixed : {"world.toml", "carte.png", "titre.png", "score.txt"})
        if (relative == fixed) return true;
    // The slash belongs to the prefix, so what remains after it must be exactly two digits and the
    // extension; a deeper path is refused.
    for (const char* sub : {"portraits/", "figures/", "testimonies/"}) {
        size_t n = std::strlen(sub);
        if (relative.compare(0, n, sub) == 0)
            return numbered(relative.substr(n), std::strcmp(sub, "testimonies/") == 0 ? ".txt" : ".png");
    }
    return false;
}

std::string world_file(const data_directory& files) {
    const game_data& d = files.data;
    std::string w =
        "# Island sources recovered from a data directory by zambrelo-content dump.\n\n"
        "# The texts are written as the data directory holds them, already laid out for\n"
        "# the window: build takes them as they stand (remove this line to have them laid out).\n"
        "wrap = false\n\n";
    w += "[map]\ngrid = \"\"\"\n";
    for (const auto& row : d.grid) {
        // The first cell has no space before it, so 3 and 12 become " 3 12" and the columns line
        // up.
        for (int c = 0; c < grid_cells; ++c) {
            char cell[8];
            std::snprintf(cell, sizeof cell, c ? " %2d" : "%2d", row[c]);
            w += cell;
        }
        w += "\n";
    }
    w += "\"\"\"\n";
    // A picture without a pixel, which no PNG image holds, is its size.
    auto size_without_pixels = [](const colour_image& image) {
        return "size = [" + std::to_string(image.width) + ", " + std::to_string(image.height) + "]\n";
    };
    // Must come straight after the grid, while [map] is still the open table. The title has no
    // table yet and so brings its own header.
    if (files.map.width == 0 || files.map.height == 0) w += size_without_pixels(files.map);
    if (files.title.width == 0 || files.title.height == 0)
        w += "\n[title]\n" + size_without_pixels(files.title);
    for (int f = 0; f < named_figure_count; ++f)
        w += "\n[[figure]]\nnumber = " + std::to_string(f) + "\nname = " +
             toml_string(
                 source_text(d.figure_names[f], false, "data.bin: the name of figure " + std::to_string(f))) +
             "\n";
    for (const auto& p : files.portraits) {
        // A copy, because trailing spaces are removed from it below.
        std::string caption = p.second.caption;
        w += "\n[[portrait]]\nnumber = " + std::to_string(p.first) + "\n";
        bool printable = true;
        // One code outside 32 to 126 sends the whole caption to the numeric form: "AB" followed by
        // byte 130 becomes [65, 66, 130]. There the trailing spaces are kept.
        for (unsigned char c : caption) printable = printable && c >= 32 && c <= 126;
        if (printable) {
            while (!caption.empty() && caption.back() == ' ') caption.pop_back();
            w += "caption = " + toml_string(caption) + "\n";
        } else {  // codes no text can write: every one as a number
            w += "caption_codes = [";
            for (size_t i = 0; i < caption.size(); ++i)
                w += (i ? ", " : "") + std::to_string(static_cast<unsigned char>(caption[i]));
            w += "]\n";
        }
        const bit_image& im = p.second.image;
        // The same test as in dump_island, which writes no PNG for such a portrait, so its size is
        // not lost.
        if (im.width == 0 || im.height == 0)  // no PNG image holds it
            w += "size = [" + std::to_string(im.width) + ", " + std::to_string(im.height) + "]\n";
    }
    if (!d.texts.empty()) {
        w += "\n[texts]\n";
        for (size_t i = 0; i < d.texts.size(); ++i)
            w += text_name(int(i)) + " = " +
                 toml_string(source_text(d.texts[i], false, "data.bin: sighting text " + text_name(int(i)))) +
                 "\n";
    }
    static const char* const kinds[] = {"question", "search", "look", "encounter"};
    for (const sighting_entry& s : d.sightings) {
        // Kinds 1 to 4 are written as words, 1 being "question". Another value is kept as a bare
        // number and gets none of the testimony, encounter or text lines below.
        w += "\n[[sighting]]\nkind = ";
        w += s.kind >= 1 && s.kind <= 4 ? std::string("\"") + kinds[s.kind - 1] + "\""
                                        : std::to_string(s.kind);
        w += "\nplace = [" + std::to_string(s.x) + ", " + std::to_string(s.row) + "]\n";
        if (s.tolerance) w += "tolerance = true\n";
        w += "time = [\"" + time_of_slot(s.first_slot) + "\", \"" + time_of_slot(s.end_slot) + "\"]\n";
        w += "figure = " + std::to_string(s.figure) + "\n";
        // The same number field is a testimony for kind 1 and an encounter for kind 4. Kinds 2 and
        // 3 refer to a text instead, by its name in [texts].
        if (s.kind == 1) w += "testimony = " + std::to_string(s.number) + "\n";
        if (s.kind == 4) w += "encounter = " + std::to_string(s.number) + "\n";
        if (s.kind == 2 || s.kind == 3) w += "text = \"" + text_name(s.text) + "\"\n";
    }
    return w;
}

}  // namespace

void dump_island(const data_directory& files, const std::string& source_directory, bool overwrite) {
    std::error_code ec;
    // A missing directory passes, as does an empty one. The error_code forms keep these checks
    // from throwing.
    if (!overwrite && fs::exists(source_directory, ec) && !fs::is_empty(source_directory, ec))
        throw content_error(source_directory +
                            ": not empty; dump writes into a new or empty directory "
                            "(--force replaces the sources there)");
    // All the files are made in memory before a directory is created, so a text that source_text
    // refuses leaves the disk as it was.
    std::map<std::string, bytes> out;
    out["world.toml"] = text_bytes(world_file(files));
    if (files.map.width != 0 && files.map.height != 0) out["carte.png"] = colour_png(files.map);
    if (files.title.width != 0 && files.title.height != 0) out["titre.png"] = colour_png(files.title);
    for (const auto& p : files.portraits)  // one without pixels has its size in world.toml instead
        if (p.second.image.width != 0 && p.second.image.height != 0)
            out["portraits/" + two_digits(p.first) + ".png"] = bit_png(p.second.image);
    // Goes up to figure_count rather than named_figure_count, so figures without a name keep their
    // pictures.
    for (int f = 0; f < figure_count; ++f)
        out["figures/" + two_digits(f) + ".png"] = bit_png(decode_figure(files.data.figures[f]));
    // The final line break is added for the text file and is not part of the stored testimony.
    for (const auto& t : files.testimonies)
        out["testimonies/" + two_digits(t.first) + ".txt"] =
            text_bytes(source_text(t.second, true, testimony_file_name(t.first)) + "\n");
    out["score.txt"] =
        text_bytes("; the music, recovered by zambrelo-content dump\n" + score_notation(files.score));
    for (const char* sub : {"portraits", "testimonies"}) {  // present even when empty
        // Creating a directory that already exists returns false without an error, so ec is tested
        // and not the result.
        fs::create_directories(fs::path(source_directory) / sub, ec);
        if (ec)
            throw content_error((fs::path(source_directory) / sub).string() +
                                ": cannot create: " + ec.message());
    }
    // source_file_name tells write_file_set which names belong to a dump, so other files in the
    // directory are not taken for its own.
    write_file_set(source_directory, out, source_file_name);
}
