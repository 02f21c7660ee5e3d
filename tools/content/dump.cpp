// Writing the readable sources of a data directory (the decompiler).
#include <cstdio>
#include <filesystem>

#include "content/island.h"
#include "content/png_io.h"
#include "content/score.h"
#include "content/text.h"

namespace fs = std::filesystem;

namespace {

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

std::string two_digits(int n) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}

std::string text_name(int i) {
    char s[16];
    std::snprintf(s, sizeof s, "t%03d", i);
    return s;
}

void write_text_file(const fs::path& path, const std::string& text) {
    write_file_bytes(path.string(), bytes(text.begin(), text.end()));
}

std::string world_file(const data_directory& files) {
    const game_data& d = files.data;
    std::string w = "# Island sources recovered from a data directory by zambrelo-content dump.\n\n";
    w += "[map]\ngrid = \"\"\"\n";
    for (const auto& row : d.grid) {
        for (int c = 0; c < grid_cells; ++c) {
            char cell[8];
            std::snprintf(cell, sizeof cell, c ? " %2d" : "%2d", row[c]);
            w += cell;
        }
        w += "\n";
    }
    w += "\"\"\"\n";
    for (int f = 0; f < named_figure_count; ++f)
        w += "\n[[figure]]\nnumber = " + std::to_string(f) + "\nname = " +
             toml_string(readable_text(d.figure_names[f], false)) + "\n";
    for (const auto& p : files.portraits) {
        std::string caption = p.second.caption;
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
        w += "\n[[portrait]]\nnumber = " + std::to_string(p.first) + "\ncaption = " + toml_string(caption) + "\n";
    }
    if (!d.texts.empty()) {
        w += "\n[texts]\n";
        for (size_t i = 0; i < d.texts.size(); ++i)
            w += text_name(int(i)) + " = " + toml_string(readable_text(d.texts[i], false)) + "\n";
    }
    static const char* const kinds[] = {"question", "search", "look", "encounter"};
    for (const sighting_entry& s : d.sightings) {
        w += "\n[[sighting]]\nkind = ";
        w += s.kind >= 1 && s.kind <= 4 ? std::string("\"") + kinds[s.kind - 1] + "\"" : std::to_string(s.kind);
        w += "\nplace = [" + std::to_string(s.x) + ", " + std::to_string(s.row) + "]\n";
        if (s.tolerance) w += "tolerance = true\n";
        w += "time = [\"" + time_of_slot(s.first_slot) + "\", \"" + time_of_slot(s.end_slot) + "\"]\n";
        w += "figure = " + std::to_string(s.figure) + "\n";
        if (s.kind == 1) w += "testimony = " + std::to_string(s.number) + "\n";
        if (s.kind == 4) w += "encounter = " + std::to_string(s.number) + "\n";
        if (s.kind == 2 || s.kind == 3) w += "text = \"" + text_name(s.text) + "\"\n";
    }
    return w;
}

} // namespace

void dump_island(const data_directory& files, const std::string& source_directory) {
    fs::path dir = source_directory;
    std::error_code ec;
    for (const char* sub : {"", "portraits", "figures", "testimonies"}) {
        fs::create_directories(dir / sub, ec);
        if (ec) throw content_error((dir / sub).string() + ": cannot create: " + ec.message());
    }
    write_text_file(dir / "world.toml", world_file(files));
    write_colour_png((dir / "carte.png").string(), files.map);
    write_colour_png((dir / "titre.png").string(), files.title);
    for (const auto& p : files.portraits)
        write_bit_png((dir / "portraits" / (two_digits(p.first) + ".png")).string(), p.second.image);
    for (int f = 0; f < figure_count; ++f)
        write_bit_png((dir / "figures" / (two_digits(f) + ".png")).string(), decode_figure(files.data.figures[f]));
    for (const auto& t : files.testimonies)
        write_text_file(dir / "testimonies" / (two_digits(t.first) + ".txt"), readable_text(t.second, true) + "\n");
    write_text_file(dir / "score.txt", "; the music, recovered by zambrelo-content dump\n" + score_notation(files.score));
}
