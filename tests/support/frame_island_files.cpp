// SPDX-License-Identifier: GPL-2.0-or-later
// Test support: the small island's data files, written with the content library.
#include <fstream>

#include "content/formats.h"
#include "support/frame_island_content.h"

namespace frame_test {
namespace {

// Binary mode keeps the encoded bytes as they are on platforms that translate line ends.
void write_file(const std::string& directory, const std::string& name, const bytes& content) {
    std::ofstream out(directory + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
}

}  // namespace

void write_island_files(const std::string& directory, const island_content& content) {
    game_data data;
    for (int i = 0; i < named_figure_count; ++i) data.figure_names[size_t(i)] = "FIGURE " + std::to_string(i);
    // Both limits apply: figures left out or shorter than 160 bytes keep what game_data starts
    // with, and anything beyond either size is ignored.
    for (size_t i = 0; i < content.figures.size() && i < data.figures.size(); ++i)
        for (size_t b = 0; b < 160 && b < content.figures[i].size(); ++b)
            data.figures[i][b] = content.figures[i][b];
    // Encounter numbers the content library refuses (11 and up) are patched
    // into the file afterwards, as a damaged file would hold them.
    std::vector<std::pair<size_t, int>> patches;
    for (const island_sighting& s : content.sightings) {
        // The index is taken before push_back, so it is the place this entry will have in the
        // file. The 0 stored as its number below lets the encoder accept it.
        if (s.kind == 4 && s.number > 10) patches.push_back({data.sightings.size(), s.number});
        sighting_entry e;
        e.kind = s.kind;
        e.x = s.x;
        e.row = s.row;
        e.first_slot = s.first_slot;
        e.end_slot = s.end_slot;
        e.figure = s.figure;
        e.number = s.kind == 4 && s.number > 10 ? 0 : s.number;
        if (!s.text.empty()) e.text = add_text(data, s.text);
        data.sightings.push_back(e);
    }
    bytes game_data_file = encode_game_data(data);
    // Entries are 8 bytes apart and the number is byte 6 of its entry, so entry 2 is patched at 23
    // + 16 + 6 = 45. This must follow any change of the encoded layout; at() throws if the place
    // lies outside the file.
    for (const auto& p : patches) game_data_file.at(23 + 8 * p.first + 6) = uint8_t(p.second);
    write_file(directory, "data.bin", game_data_file);

    colour_image map;
    map.width = 144;
    map.height = 155;
    // The map must hold 144 * 155 = 22320 pixels in image rows, as the size set above declares.
    map.pixels = content.map;
    write_file(directory, "carte.pix", encode_map(map));

    colour_image title;
    title.width = 8;
    title.height = 2;
    title.pixels.assign(16, 1);
    write_file(directory, "titre.pix", encode_title(title));

    for (int n = 0; n < portrait_count; ++n) {
        portrait_data p;
        p.caption = "PAYSAGE " + std::to_string(n);
        p.image.width = 8;
        p.image.height = 4;
        // Even portraits are all colour 0 and odd ones all colour 1, so neighbouring numbers can
        // be told apart by their pixels as well as by caption.
        p.image.pixels.assign(32, uint8_t(n % 2));
        write_file(directory, portrait_file_name(n), encode_portrait(p));
    }
    for (const auto& t : content.testimonies)
        write_file(directory, testimony_file_name(t.first), encode_testimony(t.second));
    write_file(directory, "tavro.cmp", encode_score(content.score));
}

}  // namespace frame_test
