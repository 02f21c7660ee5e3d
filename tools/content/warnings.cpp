// SPDX-License-Identifier: GPL-2.0-or-later
// Warnings for the island's author: what the game accepts but shows otherwise.
#include "content/lint.h"

#include <filesystem>

std::vector<std::string> island_warnings(const island& isl) {
    std::vector<std::string> out;
    const colour_image& title = isl.files.title;
    for (size_t i = 0; i < title.pixels.size(); ++i)
        if (title.pixels[i] > 1) {
            // The game keeps only colour 1 of the title; one line for the first such pixel.
            const std::string file = (std::filesystem::path(isl.world_file).parent_path() / "titre.png").string();
            out.push_back(file + ": pixel (" + std::to_string(i % title.width) + ", " + std::to_string(i / title.width) +
                          ") has colour " + std::to_string(title.pixels[i]) +
                          ", which the game shows as colour 0 (the title shows only colours 0 and 1)");
            break;
        }
    return out;
}
