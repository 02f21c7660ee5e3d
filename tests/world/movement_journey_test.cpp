// SPDX-License-Identifier: GPL-2.0-or-later
// A headless run over a small island: walk to a bicycle, ride, walk back, sail from stage 0 and land at
// stage 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "content/data_directory.h"
#include "support/scratch_dir.h"

namespace {

struct spot {
    int x, y;
};

const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
const char* const direction_key[8] = {"8", "9", "6", "3", "2", "1", "4", "7"};

// The island's terrain as the game sees it on the screen: the map drawn
// from row 1 inside its frame, the zoom panel over it, the moored boat's
// pixel painted as land.
struct terrain {
    const colour_image& map;
    int at(int x, int y) const {
        if (x <= 1 || x >= 143 || y <= 1 || y >= 155) return 2;
        if (x >= 24 && x <= 39 && y >= 103 && y <= 116) return -1;
        if (x == 140 && y == 54) return 1;
        const int my = y - 1;
        if (x < 0 || my < 0 || x >= map.width || my >= map.height) return -1;
        return map.pixels[size_t(my) * map.width + x];
    }
};

// Directions of a shortest 8-way path over pixels that `passable` allows.
template <class P>
std::vector<int> route(spot from, spot to, P passable) {
    std::vector<int> came(320 * 200, -1);
    std::queue<spot> q;
    q.push(from);
    came[from.y * 320 + from.x] = 8;
    while (!q.empty()) {
        spot s = q.front();
        q.pop();
        if (s.x == to.x && s.y == to.y) break;
        for (int d = 0; d < 8; ++d) {
            spot n{s.x + dx[d], s.y + dy[d]};
            if (n.x < 0 || n.y < 0 || n.x >= 320 || n.y >= 200) continue;
            if (came[n.y * 320 + n.x] >= 0 || !passable(n.x, n.y)) continue;
            came[n.y * 320 + n.x] = d;
            q.push(n);
        }
    }
    std::vector<int> path;
    if (came[to.y * 320 + to.x] < 0) return path;
    for (spot s = to; !(s.x == from.x && s.y == from.y);) {
        int d = came[s.y * 320 + s.x];
        path.insert(path.begin(), d);
        s = {s.x - dx[d], s.y - dy[d]};
    }
    return path;
}

// Where the road rule takes a rider who holds one direction for `steps` keys.
spot ride(const terrain& t, spot s, int d, int steps, int& moved) {
    moved = 0;
    static const int turns[5] = {0, 1, 7, 2, 6};
    for (int i = 0; i < steps; ++i) {
        bool found = false;
        for (int turn : turns) {
            int e = (d + turn) & 7;
            if (t.at(s.x + dx[e], s.y + dy[e]) == 0) {
                s = {s.x + dx[e], s.y + dy[e]};
                found = true;
                break;
            }
        }
        if (!found) break;
        ++moved;
    }
    return s;
}

struct script_writer {
    std::ostringstream out;
    void steps(const std::vector<int>& path) {
        for (int d : path) out << "key " << direction_key[d] << "\nwait 0.15\n";
    }
    // Opens the travel-mode menu, moves the selection down and chooses.
    void menu(int downs) {
        out << "key Enter\nwait 1\n";
        for (int i = 0; i < downs; ++i) out << "key Down\nwait 1\n";
        out << "key Enter\nwait 1\n";
    }
    void where_and_snap(const char* name) { out << "key c\nwait 0.5\nsnap " << name << "\n"; }
};

TEST(world_journey, walks_rides_sails_from_stage_0_and_lands_at_stage_2) {
    const scratch_dir scratch{"journey"};
    const std::filesystem::path& dir = scratch.path;
    const data_directory island = sample_data_directory();
    write_data_directory(island, (dir / "data" / "roziz").string());
    const terrain t{island.map};

    const spot start{136, 62}, bike{137, 69}, stage2_water{82, 151};
    auto walkable = [&](int x, int y) {
        int c = t.at(x, y);
        return c >= 0 && c != 3;
    };
    auto sailable = [&](int x, int y) { return t.at(x, y) == 3; };

    script_writer s;
    // Past the credits and the prologue ("5" means nothing in play).
    for (int i = 0; i < 30; ++i) s.out << "key 5\nwait 1\n";
    s.out << "wait 2\nsnap day\n";

    std::vector<int> to_bike = route(start, bike, walkable);
    ASSERT_FALSE(to_bike.empty());
    s.steps(to_bike);
    s.menu(1);  // on the road with a bicycle: walk, bicycle, road
    s.where_and_snap("bike");

    // Ride north up the road from the bicycle, then west along the road of
    // row 62: the road rule takes the bend.
    int moved_north = 0, moved_west = 0;
    const spot corner = ride(t, bike, 0, 7, moved_north);
    const spot end = ride(t, corner, 6, 15, moved_west);
    ASSERT_GE(moved_north + moved_west, 10);
    s.steps(std::vector<int>(7, 0));
    s.steps(std::vector<int>(15, 6));
    s.where_and_snap("ridden");

    s.menu(0);  // leave the bicycle and walk back to stage 0
    std::vector<int> back = route(end, start, walkable);
    ASSERT_FALSE(back.empty());
    s.steps(back);
    s.menu(t.at(136, 62) == 0 ? 2 : 1);  // ... then boat
    s.out << "key r\nwait 1\n";
    s.where_and_snap("boarded");

    std::vector<int> sail = route({136, 61}, stage2_water, sailable);
    ASSERT_FALSE(sail.empty());
    std::vector<int> first_half(sail.begin(), sail.begin() + sail.size() / 2);
    std::vector<int> second_half(sail.begin() + sail.size() / 2, sail.end());
    s.steps(first_half);
    s.out << "snap sailing\n";
    s.steps(second_half);
    s.menu(0);  // at a water point: walk first
    s.out << "key r\nwait 1\n";
    s.where_and_snap("landed");
    s.out << "end\n";

    std::ofstream(dir / "script.txt") << s.out.str();
    const std::string cmd = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo --headless --data '" +
                            (dir / "data").string() + "' --script '" + (dir / "script.txt").string() +
                            "' --out '" + dir.string() + "' 2>'" + (dir / "stderr").string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(dir / "stderr");

    const std::string on_bike = read_file(dir / "bike.txt");
    EXPECT_NE(on_bike.find("Vous êtes en vélo"), std::string::npos) << on_bike;
    EXPECT_NE(on_bike.find("Coordonnées : 137 - 130"), std::string::npos) << on_bike;

    const std::string ridden = read_file(dir / "ridden.txt");
    const std::string where = "Coordonnées : " + std::to_string(end.x) + " - " + std::to_string(199 - end.y);
    EXPECT_NE(ridden.find(where), std::string::npos) << where << "\n" << ridden;

    const std::string boarded = read_file(dir / "boarded.txt");
    EXPECT_NE(boarded.find("Il y a un débarcadère."), std::string::npos) << boarded;
    EXPECT_NE(boarded.find("Coordonnées : 136 - 138"), std::string::npos) << boarded;

    const std::string landed = read_file(dir / "landed.txt");
    EXPECT_NE(landed.find("Il y a un embarcadère."), std::string::npos) << landed;
    EXPECT_NE(landed.find("Coordonnées : 81 - 49"), std::string::npos) << landed;

    if (const char* keep = std::getenv("ZAMBRELO_KEEP_JOURNEY")) {
        std::filesystem::create_directories(keep);
        for (const char* name : {"day", "bike", "ridden", "boarded", "sailing", "landed"})
            std::filesystem::copy_file(dir / (std::string(name) + ".png"),
                                       std::filesystem::path(keep) / (std::string(name) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
