// Writing and reading the data directory's files.
#include "content/data_directory.h"

#include <filesystem>
#include <fstream>
#include <iterator>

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

} // namespace

bytes read_file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw content_error(path + ": cannot open");
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file_bytes(const std::string& path, const bytes& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
    if (!out) throw content_error(path + ": cannot write");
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

    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) throw content_error(directory + ": cannot create: " + ec.message());
    for (const auto& f : out) write_file_bytes((fs::path(directory) / f.first).string(), f.second);
}

data_directory read_data_directory(const std::string& directory) {
    fs::path dir = directory;
    if (!fs::exists(dir / "data.bin") && fs::exists(dir / "roziz" / "data.bin")) dir /= "roziz";
    auto load = [&](const std::string& name) { return read_file_bytes((dir / name).string()); };
    data_directory files;
    files.data = in_file("data.bin", [&] { return decode_game_data(load("data.bin")); });
    files.map = in_file("carte.pix", [&] { return decode_map(load("carte.pix")); });
    files.title = in_file("titre.pix", [&] { return decode_title(load("titre.pix")); });
    files.score = in_file("tavro.cmp", [&] { return decode_score(load("tavro.cmp")); });
    for (int n = 0; n < 100; ++n) {
        std::string p = portrait_file_name(n), t = testimony_file_name(n);
        if (fs::exists(dir / p)) files.portraits[n] = in_file(p, [&] { return decode_portrait(load(p)); });
        if (fs::exists(dir / t)) files.testimonies[n] = in_file(t, [&] { return decode_testimony(load(t)); });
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
    paint(66, 67, 51, 52, 3);     // a pond: landing stage 1's water point (67, 52)
    paint(54, 55, 78, 81, 1);     // a jetty: stage 4, land (54, 81), water (54, 82)
    paint(28, 33, 62, 70, 1);     // an islet: stage 3, land (33, 66), water (34, 66)
    for (int row = 17; row <= 37; ++row)   // the clock's dial, an islet nobody lands on
        for (int x = 16; x <= 36; ++x)
            if ((x - 26) * (x - 26) + (row - 27) * (row - 27) <= 100) paint(x, x, row, row, 1);
    // Roads: the demonstration's walks, and the two bicycles' spots.
    paint(78, 78, 21, 79, 0);
    for (int k = 1; k <= 4; ++k) paint(78 + k, 78 + k, 79 + k, 79 + k, 0);   // to (82, 83)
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
