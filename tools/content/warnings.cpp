// SPDX-License-Identifier: GPL-2.0-or-later
// Warnings for the island's author: what the game accepts but shows otherwise.
#include "content/lint.h"

#include <filesystem>

namespace {

// Gathers messages about an island already in memory, checking in turn the title's colours, the
// map and title sizes, the portraits and the sightings. The checks do not depend on each other,
// and the messages come out in the order the checks run. An empty result means that no check found
// anything.
std::string size_of(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::vector<std::string> island_warnings(const island& isl) {
    std::vector<std::string> out;
    // The folder serves only to name pictures in the messages; no picture is opened here. A world
    // file given without a folder leaves dir empty, and the names then stand alone.
    const std::filesystem::path dir = std::filesystem::path(isl.world_file).parent_path();
    const colour_image& title = isl.files.title;
    for (size_t i = 0; i < title.pixels.size(); ++i)
        if (title.pixels[i] > 1) {
            // The game keeps only colour 1 of the title; one line for the first such pixel.
            const std::string file = (dir / "titre.png").string();
            // Pixels lie row by row and are counted from 0: in a title 172 wide, index 350 is
            // pixel (6, 2).
            out.push_back(file + ": pixel (" + std::to_string(i % title.width) + ", " +
                          std::to_string(i / title.width) + ") has colour " +
                          std::to_string(title.pixels[i]) +
                          ", which the game shows as colour 0 (the title shows only colours 0 and 1)");
            break;
        }
    // Pictures of other sizes are drawn from their corner all the same,
    // over the frames and panels beside them, up to the screen's edge.
    const colour_image& map = isl.files.map;
    // The map must match exactly, while the title and portraits below only have upper limits, so
    // smaller ones pass without a message.
    if (map.width != 144 || map.height != 155)
        out.push_back((dir / "carte.png").string() + ": the map is " + size_of(map.width, map.height) +
                      " pixels; the play screen is laid out for 144 x 155");
    if (title.width > 172 || title.height > 18)
        out.push_back((dir / "titre.png").string() + ": the title is " + size_of(title.width, title.height) +
                      " pixels; past 172 x 18 it covers the portrait panel or the screen's edge cuts it");
    for (const auto& p : isl.files.portraits) {
        const bit_image& im = p.second.image;
        // Numbers below 10 get a leading zero in the file name: 7 gives 07.png, 12 gives 12.png.
        if (im.width > 140 || im.height > 110)
            out.push_back((dir / "portraits" / ((p.first < 10 ? "0" : "") + std::to_string(p.first) + ".png"))
                              .string() +
                          ": the portrait is " + size_of(im.width, im.height) +
                          " pixels; past the panel's 140 x 110 it covers the screen around it");
    }
    // A separate pass, so these messages follow all the portrait size messages, and one portrait
    // can appear in both. The range in the message is fixed text and does not follow
    // portrait_count.
    for (const auto& p : isl.files.portraits)
        if (p.first >= portrait_count)
            out.push_back((dir / "portraits" / (std::to_string(p.first) + ".png")).string() + ": portrait " +
                          std::to_string(p.first) +
                          " is never shown (the place grid and the demonstration show 0 to 31)");
    const std::vector<sighting_entry>& sightings = isl.files.data.sightings;
    // Sightings are numbered from 1 in the message, so index 0 is sighting 1. Row 0 passes.
    for (size_t n = 0; n < sightings.size(); ++n)
        if (sightings[n].row < 0)
            out.push_back(isl.world_file + ": sighting " + std::to_string(n + 1) + " at row " +
                          std::to_string(sightings[n].row) +
                          " lies above the screen, where the player never is");
    return out;
}
