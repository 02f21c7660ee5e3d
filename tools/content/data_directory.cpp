// SPDX-License-Identifier: GPL-2.0-or-later
// Writing and reading the data directory's files.
#include "content/data_directory.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

template <class F>
auto in_file(const std::string& name, F f) -> decltype(f()) {
    try {
        return f();
    } catch (const content_error& e) {
        throw content_error(name + ": " + e.what());
    }
}

bool digits_at(const std::string& name, size_t at) {
    return std::isdigit((unsigned char)name[at]) && std::isdigit((unsigned char)name[at + 1]);
}

bool same_ignoring_case(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return i == a.size() && !b[i];
}

// The most the game reads of each file, and so the most a data directory's file may hold.
uint64_t read_limit(const std::string& name) {
    if (name == "data.bin") return data_buffer_size;
    if (name == "tavro.cmp") return 5 + score_buffer_size;
    return work_buffer_size;
}

}  // namespace

bool data_directory_file_name(const std::string& name) {
    // Names as the game finds them, ignoring case: the numbered portraits and testimonies too.
    for (const char* fixed : {"data.bin", "carte.pix", "titre.pix", "tavro.cmp"})
        if (same_ignoring_case(name, fixed)) return true;
    std::string lower;
    for (char c : name) lower += char(std::tolower((unsigned char)c));
    if (lower.size() == 12 && lower.compare(0, 10, "dessind7.0") == 0 && digits_at(lower, 10)) return true;
    return lower.size() == 10 && lower.compare(0, 4, "tem0") == 0 && digits_at(lower, 4) &&
           lower.compare(6, 4, ".txt") == 0;
}

void write_data_directory(const data_directory& files, const std::string& directory) {
    // Encode everything first, so that a failure leaves no half-written directory.
    std::map<std::string, bytes> out;
    out["data.bin"] = in_file("data.bin", [&] { return encode_game_data(files.data); });
    out["carte.pix"] = in_file("carte.pix", [&] { return encode_map(files.map); });
    out["titre.pix"] = in_file("titre.pix", [&] { return encode_title(files.title); });
    for (const auto& p : files.portraits) {
        std::string name = portrait_file_name(p.first);
        if (p.first < 0 || p.first > 99) throw content_error(name + ": portrait number is not 0 to 99");
        out[name] = in_file(name, [&] { return encode_portrait(p.second); });
    }
    for (const auto& t : files.testimonies) {
        std::string name = testimony_file_name(t.first);
        if (t.first < 0 || t.first > 99) throw content_error(name + ": testimony number is not 0 to 99");
        out[name] = in_file(name, [&] { return encode_testimony(t.second); });
    }
    out["tavro.cmp"] = in_file("tavro.cmp", [&] { return encode_score(files.score); });

    write_file_set(directory, out, data_directory_file_name);
}

// The entry of `dir` the game would open for `name`: the exact name, else
// the first that matches it ignoring case, as DOS names do; "" when none.
static std::string entry_for(const fs::path& dir, const std::string& name) {
    if (entry_exists((dir / name).string())) return (dir / name).string();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (same_ignoring_case(it->path().filename().string(), name.c_str())) return it->path().string();
    return "";
}

data_directory read_data_directory(const std::string& directory) {
    fs::path dir = directory;
    if (entry_for(dir, "data.bin").empty()) {
        std::string sub = entry_for(dir, "roziz");
        if (!sub.empty() && !entry_for(sub, "data.bin").empty()) dir = sub;
    }
    // Read first (its errors name the file), then decoded (its errors are prefixed with the path).
    auto from = [&](const std::string& name, const auto& decode) {
        std::string path = entry_for(dir, name);
        if (path.empty()) throw content_error((dir / name).string() + ": missing");
        bytes contents = read_file_bytes(path, read_limit(name));
        return in_file(path, [&] { return decode(contents); });
    };
    data_directory files;
    files.data = from("data.bin", decode_game_data);
    files.map = from("carte.pix", decode_map);
    files.title = from("titre.pix", decode_title);
    files.score = from("tavro.cmp", decode_score);
    for (int n = 0; n < 100; ++n) {
        std::string p = portrait_file_name(n), t = testimony_file_name(n);
        if (!entry_for(dir, p).empty()) files.portraits[n] = from(p, decode_portrait);
        if (!entry_for(dir, t).empty()) files.testimonies[n] = from(t, decode_testimony);
    }
    return files;
}

data_directory sample_data_directory() {
    data_directory files;
    colour_image& map = files.map;
    map.width = 144;
    map.height = 155;
    map.pixels.assign(144 * 155, 3);
    // In screen pixels: the image is drawn from screen row 1.
    auto paint = [&](int x0, int x1, int row0, int row1, uint8_t colour) {
        for (int row = row0; row <= row1; ++row)
            for (int x = x0; x <= x1; ++x) map.pixels[size_t(row - 1) * 144 + x] = colour;
    };
    // The main land keeps clear of the moving boat's course (x 140, row 2,
    // x 50) and of the boat's demonstration walk (north-west of (126, 30)).
    paint(56, 95, 20, 33, 1);
    paint(56, 135, 34, 61, 1);
    paint(56, 137, 62, 150, 1);
    paint(66, 67, 51, 52, 3);             // a pond: landing stage 1's water point (67, 52)
    paint(54, 55, 78, 81, 1);             // a jetty: stage 4, land (54, 81), water (54, 82)
    paint(28, 33, 62, 70, 1);             // an islet: stage 3, land (33, 66), water (34, 66)
    for (int row = 17; row <= 37; ++row)  // the clock's dial, an islet nobody lands on
        for (int x = 16; x <= 36; ++x)
            if ((x - 26) * (x - 26) + (row - 27) * (row - 27) <= 100) paint(x, x, row, row, 1);
    // The zoom panel's box in the sea: a red frame that no travel mode crosses,
    // the panel's two right columns in road colour as the game draws them.
    paint(23, 40, 102, 117, 2);
    paint(24, 37, 103, 116, 3);
    paint(38, 39, 103, 116, 0);
    // Roads: the demonstration's walks, and the two bicycles' spots.
    paint(78, 78, 21, 79, 0);
    for (int k = 1; k <= 4; ++k) paint(78 + k, 78 + k, 79 + k, 79 + k, 0);  // to (82, 83)
    paint(82, 82, 84, 122, 0);
    for (int k = 1; k <= 19; ++k) paint(82 - k, 82 - k, 122 + k, 122 + k, 0);  // to (63, 141)
    paint(100, 137, 62, 62, 0);
    paint(137, 137, 62, 69, 0);

    files.title.width = 4;
    files.title.height = 1;
    files.title.pixels.assign(4, 0);
    for (int n = 0; n < portrait_count; ++n) {
        portrait_data p;
        p.caption = "LIEU " + std::to_string(n);
        p.image.width = 4;
        p.image.height = 2;
        p.image.pixels.assign(8, n % 2);
        files.portraits[n] = p;
    }
    files.testimonies[0] = "Bonjour.#Au revoir.";
    for (int f = 0; f < named_figure_count; ++f) files.data.figure_names[f] = "Figure " + std::to_string(f);
    sighting_entry look;
    look.kind = 3;
    look.x = 136;
    look.row = 62;
    look.first_slot = 88;
    look.end_slot = 152;
    look.text = add_text(files.data, "Le d{barcad}re.");
    files.data.sightings.push_back(look);
    sighting_entry question;
    question.kind = 1;
    question.tolerance = true;
    question.x = 116;
    question.row = 71;
    question.first_slot = 88;
    question.end_slot = 152;
    question.figure = 13;
    question.number = 0;
    files.data.sightings.push_back(question);
    files.score = {0xA0 + 4, 0x84, 10, 0xC1, 0xFF};
    return files;
}
