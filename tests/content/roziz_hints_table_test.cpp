// SPDX-License-Identifier: GPL-2.0-or-later
// The table of the bundled island's hints against its sources: each hint
// lies as many steps from its spot as it says, and every spot has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

#include "content/island.h"
#include "roziz_hints.h"

namespace {

using roziz_hints::hint;
using roziz_hints::hints;

// Each hint lies as many steps from its spot's pixels as it says, and every
// place where someone is questioned, something is acted on or a clue is
// found has one on its way.
TEST(content_roziz_hints_table, lies_beside_its_spot_and_names_every_spot_of_the_island) {
    std::set<std::tuple<int, int, bool>> told;
    for (const hint& h : hints) {
        SCOPED_TRACE(h.place);
        const int near = h.at.tolerance ? 1 : 0;
        EXPECT_EQ(std::max(std::abs(h.x - h.at.x), std::abs(h.row - h.at.row)), near + h.steps);
        if (h.steps == 1) told.insert({h.at.x, h.at.row, h.at.tolerance});
    }
    const island isl = load_island(ZAMBRELO_SOURCE_DIR "/content/roziz");
    for (const sighting_entry& s : isl.files.data.sightings) {
        const bool clue = s.kind == 2 && isl.files.data.texts[size_t(s.text)].find('*') != std::string::npos;
        if (s.kind == 1 || s.kind == 4 || clue)
            EXPECT_TRUE(told.count({s.x, s.row, s.tolerance}))
                << "nothing on the way to (" << s.x << ", " << s.row << ")";
    }
}

}  // namespace
