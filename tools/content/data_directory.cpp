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
    files.map.width = 144;
    files.map.height = 155;
    files.map.pixels.assign(144 * 155, 3);
    // Image row y is screen row y + 1; the land holds the start (136, 62)
    // and stays off the frame.
    for (int y = 0; y < 155; ++y)
        for (int x = 0; x < 144; ++x) {
            int dx = x - 100, dy = y + 1 - 70;
            if (dx * dx + dy * dy <= 40 * 40) files.map.pixels[size_t(y) * 144 + x] = 1;
        }
    for (int x = 80; x <= 120; ++x) files.map.pixels[size_t(69) * 144 + x] = 0;   // a road on row 70
    files.title.width = 4;
    files.title.height = 1;
    files.title.pixels.assign(4, 0);
    portrait_data p;
    p.caption = "UN LIEU";
    p.image.width = 4;
    p.image.height = 2;
    p.image.pixels.assign(8, 0);
    files.portraits[0] = p;
    files.testimonies[0] = "Bonjour.#Au revoir.";
    for (int f = 0; f < named_figure_count; ++f) files.data.figure_names[f] = "Figure " + std::to_string(f);
    sighting_entry look;
    look.kind = 3;
    look.x = 100;
    look.row = 70;
    look.first_slot = 88;
    look.end_slot = 152;
    look.text = add_text(files.data, "Un lieu.");
    files.data.sightings.push_back(look);
    files.score = {0xA0 + 4, 0x84, 10, 0xC1, 0xFF};
    return files;
}
