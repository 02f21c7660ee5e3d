// Checks an island against the game's rules: terrain at the fixed points,
// the demonstration's walks, the sea around the island, reachability of
// every sighting in its time window, and the things records name.
#include "content/lint.h"

#include "content/layout.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <set>

namespace {

enum { screen_w = 320, screen_h = 200 };
enum { on_foot = 0, by_bike = 1, on_foot_road = 2, by_boat = 3 };

struct point { int x, y; };
const point start = {136, 62};
const point stage_land[5] = {{136, 62}, {68, 53}, {81, 150}, {33, 66}, {54, 81}};
const point stage_water[5] = {{136, 61}, {67, 52}, {82, 151}, {34, 66}, {54, 82}};
const point bikes[2] = {{110, 62}, {137, 69}};
const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct terrain_view {
    const std::vector<uint8_t>& pixels;
    // Outside the screen nothing can be entered: it reads as no colour.
    int at(int x, int y) const {
        return x < 0 || x >= screen_w || y < 0 || y >= screen_h ? -1 : pixels[size_t(y) * screen_w + x];
    }
};

std::string place(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string clock_time(int minutes) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d:%02d", minutes / 60, minutes % 60);
    return s;
}

void hline(std::vector<uint8_t>& s, int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) s[size_t(y) * screen_w + x] = 2;
}
void vline(std::vector<uint8_t>& s, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) s[size_t(y) * screen_w + x] = 2;
}

// Pixels the clock's hands can cover, from the centre (26, 27) to each of
// the 60 endpoints of both hands.
std::set<std::pair<int, int>> clock_hand_pixels() {
    std::set<std::pair<int, int>> out;
    const double pi = std::acos(-1.0);
    for (double r : {9.0, 6.75})
        for (int i = 0; i < 60; ++i) {
            int ex = 26 + int(std::floor(r * std::sin(2 * pi * i / 60) + 0.000001));
            int ey = 27 - int(std::floor(r * std::cos(2 * pi * i / 60) + 0.000001));
            int n = std::max(std::abs(ex - 26), std::abs(ey - 27));
            for (int k = 0; k <= n; ++k) {
                double t = n ? double(k) / n : 0;
                out.insert({int(std::lround(26 + t * (ex - 26))), int(std::lround(27 + t * (ey - 27)))});
            }
        }
    return out;
}

// One demonstration walk by the movement rules; returns "" when it reaches
// its end, else what goes wrong.
std::string demo_walk(const terrain_view& t, int mode, point p, int direction,
                      const std::function<bool(point)>& done) {
    for (int steps = 0; steps < 4000; ++steps) {
        if (done(p)) return "";
        int tries[5] = {direction, (direction + 1) % 8, (direction + 7) % 8, (direction + 2) % 8, (direction + 6) % 8};
        bool moved = false;
        for (int k = 0; k < (mode == by_boat ? 1 : 5) && !moved; ++k) {
            int d = tries[k], c = t.at(p.x + dx[d], p.y + dy[d]);
            if ((mode == by_boat && c == 3) || (mode != by_boat && c == 0)) {
                p = {p.x + dx[d], p.y + dy[d]};
                moved = true;
            }
        }
        if (!moved) return "stops at " + place(p.x, p.y) + ": " + (mode == by_boat ? "no water ahead" : "no road ahead");
    }
    return "never reaches its end (it wanders past " + place(p.x, p.y) + ")";
}

bool is_digits(const std::string& s, size_t from = 0, size_t to = std::string::npos) {
    to = std::min(to, s.size());
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Clue numbers written as "*N" in a text.
void clue_numbers(const std::string& text, std::set<int>& out) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '*' && text[i + 1] >= '0' && text[i + 1] <= '9') out.insert(std::atoi(text.c_str() + i + 1));
}

// What a question, search or look at this sighting prints at once into the
// cleared game window, laid out as the console shows it; "" when it fits
// the window's lines, else what does not fit. A testimony is typed out and
// read while the window scrolls (the action key pauses it): only the name
// printed before it must fit.
std::string window_overflow(const island& isl, const sighting_entry& s) {
    static const char* const kinds[] = {"", "question", "search", "look"};
    const game_data& d = isl.files.data;
    const bool named = s.figure < 35;
    std::string shown = named ? d.figure_names[s.figure] + "\n" : "";
    std::string what = named ? "figure " + std::to_string(s.figure) + "'s name" : "";
    bool has_text = (s.kind == 2 || s.kind == 3) && s.text >= 0 && size_t(s.text) < d.texts.size();
    if (s.kind == 1 ? !named : !has_text) return "";
    if (has_text) {
        if (s.kind == 2) shown += "Vous trouvez :\n";
        shown += d.texts[s.text] + "\n";
        for (int k = 0; k < 5 && s.kind == 3; ++k) {
            if (stage_land[k].x == s.x && stage_land[k].y == s.row) { shown += "Il y a un embarcad}re.\n"; break; }
            if (stage_water[k].x == s.x && stage_water[k].y == s.row) { shown += "Il y a un d{barcad}re.\n"; break; }
        }
        std::string name = size_t(s.text) < isl.text_names.size() ? isl.text_names[s.text] : std::to_string(s.text);
        what += (named ? " and " : "") + std::string("text '") + name + "'";
    }
    int lines = window_lines_taken(shown, false);
    if (lines <= window_lines) return "";
    return std::string(kinds[s.kind]) + ": " + what + ": " + std::to_string(lines) +
           " lines of the text window, which shows " + std::to_string(int(window_lines)) +
           " (the line the cursor is left on included)";
}

} // namespace

std::vector<uint8_t> play_screen_terrain(const data_directory& files) {
    std::vector<uint8_t> s(size_t(screen_w) * screen_h, 0);
    for (int y = 0; y < files.map.height && y + 1 < screen_h; ++y)
        for (int x = 0; x < files.map.width && x < screen_w; ++x)
            s[size_t(y + 1) * screen_w + x] = files.map.pixels[size_t(y) * files.map.width + x];
    for (int y = 0; y < files.title.height && y < screen_h; ++y)
        for (int x = 0; x < files.title.width && 148 + x < screen_w; ++x)
            s[size_t(y) * screen_w + 148 + x] = files.title.pixels[size_t(y) * files.title.width + x] == 1 ? 1 : 0;
    hline(s, 160, 308, 154); hline(s, 160, 308, 18); vline(s, 160, 18, 154); vline(s, 308, 18, 154);
    hline(s, 3, 36, 157); hline(s, 3, 36, 198); vline(s, 3, 157, 198); vline(s, 36, 157, 198);
    hline(s, 1, 143, 155); hline(s, 1, 143, 1); vline(s, 1, 1, 155); vline(s, 143, 1, 155);
    return s;
}

std::vector<int> fastest_travel(const std::vector<uint8_t>& pixels) {
    terrain_view t{pixels};
    const int cost[4] = {8, 1, 4, 4};   // eighths of a minute per step
    auto id = [](int x, int y, int mode, int boat) { return ((boat * 4 + mode) * screen_h + y) * screen_w + x; };
    std::vector<int> best(size_t(screen_w) * screen_h * 4 * 5, -1);
    typedef std::pair<int, int> entry;   // (cost, state)
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> queue;
    auto reach = [&](int x, int y, int mode, int boat, int c) {
        if (mode == by_boat) boat = 0;   // the boat is where the player is
        int s = id(x, y, mode, boat);
        if (best[s] < 0 || c < best[s]) {
            best[s] = c;
            queue.push({c, s});
        }
    };
    reach(start.x, start.y, on_foot, 0, 0);
    while (!queue.empty()) {
        entry e = queue.top();
        queue.pop();
        int s = e.second, c = e.first;
        if (c != best[s]) continue;
        int x = s % screen_w, y = s / screen_w % screen_h, mode = s / (screen_w * screen_h) % 4,
            boat = s / (screen_w * screen_h * 4);
        for (int d = 0; d < 8; ++d) {
            int nx = x + dx[d], ny = y + dy[d], colour = t.at(nx, ny);
            bool ok = mode == on_foot ? colour >= 0 && colour != 3 : mode == by_boat ? colour == 3 : colour == 0;
            if (ok) reach(nx, ny, mode, boat, c + cost[mode]);
        }
        // The travel-mode menu at this spot; changing mode takes no time.
        int colour = t.at(x, y);
        if (mode != by_boat) {
            reach(x, y, on_foot, boat, c);
            if (colour == 0) reach(x, y, on_foot_road, boat, c);
            for (const point& b : bikes)
                if (colour == 0 && b.x == x && b.y == y) reach(x, y, by_bike, boat, c);
        }
        int stage = -1;
        bool on_land_point = false;
        for (int k = 0; k < 5; ++k) {
            if (stage_land[k].x == x && stage_land[k].y == y) stage = k, on_land_point = true;
            if (stage_water[k].x == x && stage_water[k].y == y) stage = k, on_land_point = false;
        }
        if (stage >= 0 && on_land_point && mode != by_boat && boat == stage)
            reach(stage_water[stage].x, stage_water[stage].y, by_boat, 0, c);
        if (stage >= 0 && !on_land_point && mode == by_boat)
            reach(stage_land[stage].x, stage_land[stage].y, on_foot, stage, c);
    }
    std::vector<int> out(size_t(screen_w) * screen_h, -1);
    for (size_t s = 0; s < best.size(); ++s) {
        size_t p = s % out.size();
        if (best[s] >= 0 && (out[p] < 0 || best[s] < out[p])) out[p] = best[s];
    }
    return out;
}

std::vector<std::string> lint_island(const island& isl) {
    std::vector<std::string> out;
    const data_directory& files = isl.files;
    const std::string map = "carte.png: ";
    std::vector<uint8_t> pixels = play_screen_terrain(files);
    terrain_view t{pixels};
    std::vector<int> travel = fastest_travel(pixels);
    auto minutes = [&](int x, int y) {
        return x < 0 || x >= screen_w || y < 0 || y >= screen_h ? -1 : travel[size_t(y) * screen_w + x] < 0 ? -1 : travel[size_t(y) * screen_w + x] / 8;
    };

    // Fixed points and their terrain.
    if (t.at(start.x, start.y) == 3) out.push_back(map + "the start " + place(start.x, start.y) + " must be land");
    for (int k = 0; k < 5; ++k) {
        if (t.at(stage_land[k].x, stage_land[k].y) == 3)
            out.push_back(map + "landing stage " + std::to_string(k) + ": its land point " +
                          place(stage_land[k].x, stage_land[k].y) + " must be land");
        if (t.at(stage_water[k].x, stage_water[k].y) != 3)
            out.push_back(map + "landing stage " + std::to_string(k) + ": its water point " +
                          place(stage_water[k].x, stage_water[k].y) + " must be water");
    }
    for (int b = 0; b < 2; ++b)
        if (t.at(bikes[b].x, bikes[b].y) != 0)
            out.push_back(map + "bicycle " + std::to_string(b) + " at " + place(bikes[b].x, bikes[b].y) +
                          " is off the road");
    for (const auto& p : clock_hand_pixels()) {
        if (t.at(p.first, p.second) != 1) {
            out.push_back(map + "the clock's dial at " + place(p.first, p.second) +
                          " must be colour 1 where the hands turn");
            break;
        }
    }
    for (const auto& p : clock_hand_pixels()) {
        if (minutes(p.first, p.second) >= 0) {
            out.push_back(map + "a player can walk onto the clock's dial at " + place(p.first, p.second));
            break;
        }
    }
    std::vector<point> course;
    for (int y = 54; y >= 2; --y) course.push_back({140, y});
    for (int x = 139; x >= 50; --x) course.push_back({x, 2});
    for (int y = 3; y <= 26; ++y) course.push_back({50, y});
    for (const point& p : course)
        if (t.at(p.x, p.y) != 3) {
            out.push_back(map + "the moving boat's course crosses land at " + place(p.x, p.y));
            break;
        }
    int phone = -1;
    for (int x = 57; x <= 59; ++x)
        for (int y = 132; y <= 134; ++y)
            if (minutes(x, y) >= 0 && (phone < 0 || minutes(x, y) < phone)) phone = minutes(x, y);
    if (phone < 0 || 11 * 60 + phone > 14 * 60 + 7)
        out.push_back(map + "the telephone (x 57 to 59, rows 132 to 134) cannot be reached by 14:07");

    // The sea around the island: no walker reaches the map frame.
    // The report names the first place a player gets out, not somewhere beyond.
    std::vector<point> frame;
    for (int y = 1; y <= 155; ++y) frame.push_back({1, y}), frame.push_back({143, y});
    for (int x = 2; x <= 142; ++x) frame.push_back({x, 1}), frame.push_back({x, 155});
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x)
            if (x < 1 || x > 143 || y < 1 || y > 155) frame.push_back({x, y});
    const point* first_out = nullptr;
    for (const point& p : frame)
        if (minutes(p.x, p.y) >= 0 && (!first_out || minutes(p.x, p.y) < minutes(first_out->x, first_out->y)))
            first_out = &p;
    if (first_out)
        out.push_back(map + "a player reaches the map frame at " + place(first_out->x, first_out->y) +
                      "; the sea must surround the island");

    // The demonstration's walks.
    std::string w0 = demo_walk(t, on_foot_road, {78, 21}, 4, [](point p) { return p.x == 82 && p.y == 83; });
    if (!w0.empty()) out.push_back(map + "the demonstration walk \"A PIED\" from (78, 21) to (82, 83) " + w0);
    std::string w1 = demo_walk(t, by_bike, {82, 83}, 4, [](point p) { return p.x == 63 && p.y == 141; });
    if (!w1.empty()) out.push_back(map + "the demonstration walk \"EN VELO\" from (82, 83) to (63, 141) " + w1);
    std::string w2 = demo_walk(t, by_boat, {126, 30}, 7, [](point p) { return p.y == 3; });
    if (w2.empty()) {
        w2 = demo_walk(t, by_boat, {126 - 27, 3}, 6, [](point p) { return p.x == 79 && p.y == 3; });
    }
    if (!w2.empty()) out.push_back(map + "the demonstration walk \"EN BATEAU\" from (126, 30) to (79, 3) " + w2);

    // Sightings: reachable in their time window, and what they name exists.
    bool music_place = false;
    const game_data& d = files.data;
    for (size_t i = 0; i < d.sightings.size(); ++i) {
        const sighting_entry& s = d.sightings[i];
        std::string at = isl.world_file + ":" + std::to_string(i < isl.sighting_lines.size() ? isl.sighting_lines[i] : 0) +
                         ": sighting at " + place(s.x, s.row) + ": ";
        int fastest = -1;
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                if (!s.tolerance && (ox || oy)) continue;
                int m = minutes(s.x + ox, s.row + oy);
                if (m >= 0 && (fastest < 0 || m < fastest)) fastest = m;
            }
        int first = s.first_slot / 8 * 60 + s.first_slot % 8 * 8, end = s.end_slot / 8 * 60 + s.end_slot % 8 * 8;
        int last = std::min(end, 19 * 60) - 1;
        if (fastest < 0)
            out.push_back(at + "no travel mode reaches this place from the start");
        else if (std::max(first, 11 * 60 + fastest) > last)
            out.push_back(at + "cannot be reached in its time window " + time_of_slot(s.first_slot) + " to " +
                          time_of_slot(s.end_slot) + ": the fastest travel from the start takes " +
                          std::to_string(fastest) + " minutes, arriving at " + clock_time(11 * 60 + fastest) + " at the earliest");
        if (s.kind == 1 && !files.testimonies.count(s.number))
            out.push_back(at + "testimony " + std::to_string(s.number) + " does not exist (testimonies/" +
                          (s.number < 10 ? "0" : "") + std::to_string(s.number) + ".txt)");
        if (s.kind == 4 && (s.number == 1 || s.number == 6) && !files.testimonies.count(s.number == 1 ? 43 : 42))
            out.push_back(at + "encounter " + std::to_string(s.number) + " reads testimony " +
                          (s.number == 1 ? "43" : "42") + ", which does not exist");
        std::string too_long = window_overflow(isl, s);
        if (!too_long.empty()) out.push_back(at + too_long);
        if (s.figure == 13 && std::abs(s.x - 116) <= (s.tolerance ? 1 : 0) && std::abs(s.row - 71) <= (s.tolerance ? 1 : 0))
            music_place = true;
    }
    if (!music_place) out.push_back(isl.world_file + ": no sighting meets figure 13 at (116, 71), where the music starts");

    for (int p = 0; p < portrait_count; ++p)
        if (!files.portraits.count(p))
            out.push_back("portraits/" + std::string(p < 10 ? "0" : "") + std::to_string(p) +
                          ".png: missing (the demonstration shows portraits 0 to 31)");
    std::set<int> grid_named;
    for (const auto& row : d.grid)
        for (uint8_t p : row) grid_named.insert(p);
    for (int p : grid_named)
        if (p >= portrait_count || !files.portraits.count(p))
            out.push_back(isl.world_file + ": the place grid names portrait " + std::to_string(p) + ", which does not exist");

    // The questionnaire's answers, in the forms its instructions give.
    if (isl.has_puzzle) {
        const auto& a = isl.puzzle.answers;
        std::set<int> clues = {3, 21};
        for (const std::string& text : d.texts) clue_numbers(text, clues);
        for (const auto& tm : files.testimonies) clue_numbers(tm.second, clues);
        auto answer = [&](int q, const std::string& problem) {
            out.push_back(isl.world_file + ": answer " + std::to_string(q) + " \"" + a[q - 1] + "\" " + problem);
        };
        for (int q : {1, 8, 15}) {
            const std::string& s = a[q - 1];
            size_t h = s.find('H');
            if (h == std::string::npos || !is_digits(s, 0, h) || h > 2 || s.size() != h + 3 || !is_digits(s, h + 1) ||
                std::atoi(s.c_str()) > 23 || std::atoi(s.c_str() + h + 1) > 59)
                answer(q, "must be a time written like 17H45");
        }
        for (int q : {9, 16, 22}) {
            const std::string& s = a[q - 1];
            size_t dot = s.find('.');
            if (dot == std::string::npos || !is_digits(s, 0, dot) || !is_digits(s, dot + 1)) {
                answer(q, "must be coordinates written like 40.120 (x, a dot, the row counted upward)");
                continue;
            }
            int x = std::atoi(s.c_str()), row = 199 - std::atoi(s.c_str() + dot + 1);
            if (minutes(x, row) < 0) answer(q, "names the place " + place(x, row) + ", which no player can reach");
        }
        for (int q : {4, 14})
            if (!is_digits(a[q - 1])) answer(q, "must be a number");
        for (int q : {10, 11, 19}) {
            if (!is_digits(a[q - 1])) answer(q, "must be a clue number");
            else if (!clues.count(std::atoi(a[q - 1].c_str())))
                answer(q, "names clue *" + a[q - 1] + ", which no text holds");
        }
    }
    return out;
}
