// SPDX-License-Identifier: GPL-2.0-or-later
// The README's pictures of Roziz with its places named (docs/island.png,
// docs/island-en.png, drawn by content/roziz/map/named_map.py): each place
// looked at from the day's start has its marker on the very pixel of its
// look record, the spot a player stands on.
#include <gtest/gtest.h>
#include <png.h>

#include <toml++/toml.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A picture as 8-bit RGB rows; empty when it cannot be read.
struct rgb_picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool is(int x, int y, int value) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return p[0] == value && p[1] == value && p[2] == value;
    }
};

rgb_picture read_rgb(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    rgb_picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

// named_map.py's layout: the map's screen pixels 5 wide and 6 high, right
// of a margin of 190, one row down; a marker is a black disc of radius 3
// ringed in white on the centre of its pixel.
constexpr int margin = 190, pixel_width = 5, pixel_height = 6;

bool marker_at(const rgb_picture& picture, int x, int row) {
    const int cx = margin + x * pixel_width + pixel_width / 2, cy = row * pixel_height + pixel_height / 2;
    const int black = 0, white = 255;
    return picture.is(cx, cy, black) && picture.is(cx - 2, cy, black) && picture.is(cx + 2, cy, black) &&
           picture.is(cx, cy - 2, black) && picture.is(cx, cy + 2, black) && picture.is(cx - 3, cy, white) &&
           picture.is(cx + 3, cy, white) && picture.is(cx, cy - 3, white) && picture.is(cx, cy + 3, white);
}

struct look_spot {
    std::string text;
    int x, row;
};

// The island's look records there from the day's start (the sightings both
// editions share), but for the hints one step short of a place.
std::vector<look_spot> look_spots() {
    const toml::table world = toml::parse_file(ZAMBRELO_SOURCE_DIR "/content/roziz/world.toml");
    std::vector<look_spot> spots;
    for (const toml::node& node : *world["sighting"].as_array()) {
        const toml::table& s = *node.as_table();
        // The hints on the way to a place ("vers_..."), one step short of it, are no places.
        if (s["kind"].value_or(std::string()) != "look" || s["time"][0].value_or(std::string()) != "11:00" ||
            s["text"].value_or(std::string()).rfind("vers_", 0) == 0)
            continue;
        spots.push_back(
            {s["text"].value_or(std::string()), s["place"][0].value_or(-1), s["place"][1].value_or(-1)});
    }
    return spots;
}

struct picture_case {
    const char* name;
    const char* path;
};
void PrintTo(const picture_case& c, std::ostream* out) { *out << c.name; }

const picture_case pictures[] = {
    {"french", ZAMBRELO_SOURCE_DIR "/docs/island.png"},
    {"english", ZAMBRELO_SOURCE_DIR "/docs/island-en.png"},
};

struct content_roziz_named_map : testing::TestWithParam<picture_case> {};

TEST_P(content_roziz_named_map, marks_every_place_on_its_look_records_pixel) {
    const rgb_picture picture = read_rgb(GetParam().path);
    ASSERT_GT(picture.width, 0) << GetParam().path;
    const std::vector<look_spot> spots = look_spots();
    ASSERT_GE(spots.size(), 30u);
    for (const look_spot& spot : spots)
        EXPECT_TRUE(marker_at(picture, spot.x, spot.row))
            << "no marker on " << spot.text << "'s spot " << spot.x << "," << spot.row;
}

// A marker a pixel beside the spot is not taken for it.
TEST_P(content_roziz_named_map, sees_no_marker_a_pixel_away) {
    const rgb_picture picture = read_rgb(GetParam().path);
    ASSERT_GT(picture.width, 0) << GetParam().path;
    for (const look_spot& spot : look_spots())
        if (spot.text == "cabane") {
            EXPECT_FALSE(marker_at(picture, spot.x + 1, spot.row));
            EXPECT_FALSE(marker_at(picture, spot.x, spot.row - 1));
        }
}

INSTANTIATE_TEST_SUITE_P(content, content_roziz_named_map, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<picture_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
