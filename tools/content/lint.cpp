// SPDX-License-Identifier: GPL-2.0-or-later
// Checks an island against the game's rules: terrain at the fixed points,
// the screen areas the game draws over the map, the demonstration's walks,
// the sea around the island, reachability of every sighting in its time
// window, and the things records name.
#include "content/lint.h"

#include "content/layout.h"
#include "screen/framebuffer.h"
#include "screen/line.h"
#include "state/travel_mode.h"
#include "world/fixed_points.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <tuple>

namespace {

namespace fp = fixed_points;
typedef fp::spot point;
// Direction 0 points up the screen (y falls) and each step of 1 turns 45 degrees clockwise: 2 is
// right, 4 is down, 6 is left. Turns are therefore sums modulo 8, and +7 is one step
// anticlockwise.
const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct terrain_view {
    const std::vector<uint8_t>& pixels;
    // Outside the screen nothing can be entered: it reads as no colour.
    int at(int x, int y) const {
        return x < 0 || x >= screen_width || y < 0 || y >= screen_height
                   ? -1
                   : pixels[size_t(y) * screen_width + x];
    }
};

std::string place(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string clock_time(int minutes) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d:%02d", minutes / 60, minutes % 60);
    return s;
}

void hline(std::vector<uint8_t>& s, int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) s[size_t(y) * screen_width + x] = 2;
}
void vline(std::vector<uint8_t>& s, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) s[size_t(y) * screen_width + x] = 2;
}

// Pixels the clock's hands can cover: the lines the game draws from the
// centre to each of the 60 endpoints of both hands.
std::set<std::pair<int, int>> clock_hand_pixels() {
    std::set<std::pair<int, int>> out;
    // Lines are traced with y counted upward from the bottom row, so rows are flipped with 199 - y
    // on the way in and back again in the callback. The set merges the pixels that many hand
    // positions share.
    const int cx = fp::clock_centre.x, cyu = 199 - fp::clock_centre.y;
    for (double r : {fp::minute_hand_radius, fp::hour_hand_radius})
        for (int i = 0; i < 60; ++i) {
            const point e = fp::hand_end(r, i);
            line_points(cx, cyu, e.x, 199 - e.y, [&out](int x, int yu) { out.insert({x, 199 - yu}); });
        }
    return out;
}

// One demonstration walk by the movement rules; returns "" when it reaches
// its end, else what goes wrong.
std::string demo_walk(const terrain_view& t, int mode, point p, int direction,
                      const std::function<bool(point)>& done) {
    for (int steps = 0; steps < 4000; ++steps) {
        if (done(p)) return "";
        int tries[5] = {direction, (direction + 1) % 8, (direction + 7) % 8, (direction + 2) % 8,
                        (direction + 6) % 8};
        bool moved = false;
        for (int k = 0; k < (mode == by_boat ? 1 : 5) && !moved; ++k) {
            int d = tries[k], c = t.at(p.x + dx[d], p.y + dy[d]);
            if ((mode == by_boat && c == 3) || (mode != by_boat && c == 0)) {
                p = {p.x + dx[d], p.y + dy[d]};
                moved = true;
            }
        }
        if (!moved)
            return "stops at " + place(p.x, p.y) + ": " +
                   (mode == by_boat ? "no water ahead" : "no road ahead");
    }
    return "never reaches its end (it wanders past " + place(p.x, p.y) + ")";
}

bool is_digits(const std::string& s, size_t from = 0, size_t to = std::string::npos) {
    // Clamping lets the default `to` mean the end of the string. An empty range counts as not
    // digits, so "H45" fails as an hour and "40." fails as coordinates.
    to = std::min(to, s.size());
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Clue numbers written as "*N" in a text.
void clue_numbers(const std::string& text, std::set<int>& out) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '*' && text[i + 1] >= '0' && text[i + 1] <= '9')
            out.insert(std::atoi(text.c_str() + i + 1));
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
        for (int k = 0; k < fp::stage_count && s.kind == 3; ++k) {
            if (fp::stage_land(k).x == s.x && fp::stage_land(k).y == s.row) {
                shown += "Il y a un embarcad}re.\n";
                break;
            }
            if (fp::stage_water(k).x == s.x && fp::stage_water(k).y == s.row) {
                shown += "Il y a un d{barcad}re.\n";
                break;
            }
        }
        std::string name =
            size_t(s.text) < isl.text_names.size() ? isl.text_names[s.text] : std::to_string(s.text);
        what += (named ? " and " : "") + std::string("text '") + name + "'";
    }
    int lines = window_lines_taken(shown, false);
    if (lines <= window_lines) return "";
    return std::string(kinds[s.kind]) + ": " + what + ": " + std::to_string(lines) +
           " lines of the text window, which shows " + std::to_string(int(window_lines)) +
           " (the line the cursor is left on included)";
}

// Colours that stand for what the game draws over the map during play,
// whatever lies under it: the zoom panel shows any terrain, the clock's
// hands are road over the dial's colour 1.
const uint8_t any_colour = 4, road_or_land = 5;

// Off-screen pixels read as -1 and are refused in all modes, which keeps the search in
// fastest_travel inside its arrays. On foot any colour but water will do; the bicycle and the road
// walk need colour 0.
bool enterable(int mode, int colour) {
    if (colour == any_colour) return true;
    if (colour == road_or_land) return mode != by_boat;
    return mode == on_foot ? colour >= 0 && colour != 3 : mode == by_boat ? colour == 3 : colour == 0;
}

// What one check of an island reads: the island, the play screen's terrain
// as laid out, and the fastest travel over it with the game's own drawing
// (zoom panel, clock hands) painted in.
struct lint_context {
    // Members are initialised in the order they are declared: `pixels` must come before `t`, which
    // refers to it. A copied context would still look at the pixels of the first one.
    const island& isl;
    // A reference, so the checks can add messages through a const context.
    std::vector<std::string>& out;
    const std::vector<uint8_t> pixels;
    const terrain_view t;
    // One value per screen pixel, in eighths of a minute, -1 where no route leads. It is computed
    // over the screen as drawn, whereas `t` shows the plain terrain; colour checks read `t` and
    // reachability checks read this.
    const std::vector<int> travel;

    lint_context(const island& i, std::vector<std::string>& o)
        : isl(i),
          out(o),
          pixels(play_screen_terrain(i.files)),
          t{pixels},
          travel(fastest_travel(play_screen_as_drawn(i.files))) {}

    // Minutes from the start to this pixel at the fastest, -1 if never.
    int minutes(int x, int y) const {
        if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return -1;
        int e = travel[size_t(y) * screen_width + x];
        return e < 0 ? -1 : e / 8;
    }
    // Of these pixels, the one a player reaches first (the first listed of
    // those reached as soon); nullptr if none.
    const point* first_reached(const std::vector<point>& pixels_) const {
        auto eighths = [this](const point& p) {
            return p.x < 0 || p.x >= screen_width || p.y < 0 || p.y >= screen_height
                       ? -1
                       : travel[size_t(p.y) * screen_width + p.x];
        };
        const point* first = nullptr;
        for (const point& p : pixels_)
            if (eighths(p) >= 0 && (!first || eighths(p) < eighths(*first))) first = &p;
        return first;
    }
};

const std::string map = "carte.png: ";

void check_start_and_stages(const lint_context& c) {
    const point start = fp::start;
    if (c.t.at(start.x, start.y) == 3)
        c.out.push_back(map + "the start " + place(start.x, start.y) + " must be land");
    for (int k = 0; k < fp::stage_count; ++k) {
        const point land = fp::stage_land(k), water = fp::stage_water(k);
        if (c.t.at(land.x, land.y) == 3)
            c.out.push_back(map + "landing stage " + std::to_string(k) + ": its land point " +
                            place(land.x, land.y) + " must be land");
        if (c.t.at(water.x, water.y) != 3)
            c.out.push_back(map + "landing stage " + std::to_string(k) + ": its water point " +
                            place(water.x, water.y) + " must be water");
    }
}

void check_bicycles(const lint_context& c) {
    for (int b = 0; b < 2; ++b) {
        const point p = fp::bicycles[b];
        if (c.t.at(p.x, p.y) != 0)
            c.out.push_back(map + "bicycle " + std::to_string(b) + " at " + place(p.x, p.y) +
                            " is off the road");
    }
}

// The hands are drawn in colour 0 and wiped in colour 1: the dial must be
// colour 1 wherever they turn, or wiping them would change the map.
void check_clock_dial(const lint_context& c) {
    for (const auto& p : clock_hand_pixels())
        if (c.t.at(p.first, p.second) != 1) {
            c.out.push_back(map + "the clock's dial at " + place(p.first, p.second) +
                            " must be colour 1 where the hands turn");
            // One pixel is enough to report; the set is ordered by x, then y, so it is the
            // leftmost wrong one.
            return;
        }
}

// The zoom panel and the clock's hands change the terrain under them as the
// day goes: no travel mode may reach a pixel of either.
void check_drawn_over_areas(const lint_context& c) {
    std::vector<point> panel, clock;
    const fp::area z = fp::zoom_panel;
    for (int y = z.y0; y <= z.y1; ++y)
        for (int x = z.x0; x <= z.x1; ++x) panel.push_back({x, y});
    for (const auto& p : clock_hand_pixels()) clock.push_back({p.first, p.second});
    if (const point* p = c.first_reached(panel))
        c.out.push_back(
            map + "a player can reach " + place(p->x, p->y) + " on the zoom panel (x " +
            std::to_string(z.x0) + " to " + std::to_string(z.x1) + ", rows " + std::to_string(z.y0) + " to " +
            std::to_string(z.y1) +
            "), which the game draws over the map; it must sit in a frame no travel mode can cross");
    if (const point* p = c.first_reached(clock))
        c.out.push_back(
            map + "a player can reach " + place(p->x, p->y) +
            " where the clock's hands turn; the dial must sit in a frame no travel mode can cross");
}

void check_moving_boat(const lint_context& c) {
    std::vector<point> course;
    const point moor = fp::boat_mooring, end = fp::boat_explosion;
    // The course runs up from the mooring, left along the course row, then down to the row of the
    // explosion. The second and third legs start one pixel on, so the corners are not listed
    // twice.
    for (int y = moor.y; y >= fp::boat_course_row; --y) course.push_back({moor.x, y});
    for (int x = moor.x - 1; x >= fp::boat_course_x_west; --x) course.push_back({x, fp::boat_course_row});
    for (int y = fp::boat_course_row + 1; y <= end.y; ++y) course.push_back({fp::boat_course_x_west, y});
    for (const point& p : course)
        if (c.t.at(p.x, p.y) != 3) {
            c.out.push_back(map + "the moving boat's course crosses land at " + place(p.x, p.y));
            return;
        }
}

void check_telephone(const lint_context& c) {
    const fp::area box = fp::telephone_box;
    int phone = -1;
    for (int x = box.x0; x <= box.x1; ++x)
        for (int y = box.y0; y <= box.y1; ++y)
            if (c.minutes(x, y) >= 0 && (phone < 0 || c.minutes(x, y) < phone)) phone = c.minutes(x, y);
    // Play starts at 11:00, so 187 minutes of travel arrive at 14:07 and pass, while 188 fail. No
    // route at all gives the same message.
    if (phone < 0 || 11 * 60 + phone > 14 * 60 + 7)
        c.out.push_back(map + "the telephone (x " + std::to_string(box.x0) + " to " + std::to_string(box.x1) +
                        ", rows " + std::to_string(box.y0) + " to " + std::to_string(box.y1) +
                        ") cannot be reached by 14:07");
}

// The sea around the island: no walker reaches the map frame. The report
// names the first place a player gets out, not somewhere beyond.
void check_sea_around(const lint_context& c) {
    std::vector<point> frame;
    for (int y = 1; y <= 155; ++y) frame.push_back({1, y}), frame.push_back({143, y});
    for (int x = 2; x <= 142; ++x) frame.push_back({x, 1}), frame.push_back({x, 155});
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (x < 1 || x > 143 || y < 1 || y > 155) frame.push_back({x, y});
    if (const point* p = c.first_reached(frame))
        c.out.push_back(map + "a player reaches the map frame at " + place(p->x, p->y) +
                        "; the sea must surround the island");
}

void check_demo_walks(const lint_context& c) {
    const point road_from = fp::walk_road_from, road_to = fp::walk_road_to, bike_to = fp::walk_bike_to,
                boat_from = fp::walk_boat_from, boat_to = fp::walk_boat_to;
    auto at = [](point goal) { return [goal](point p) { return p.x == goal.x && p.y == goal.y; }; };
    auto walk = [](point from, point to) {
        return " from " + place(from.x, from.y) + " to " + place(to.x, to.y) + " ";
    };
    std::string w0 = demo_walk(c.t, on_foot_road, road_from, fp::south, at(road_to));
    if (!w0.empty())
        c.out.push_back(map + "the demonstration walk \"A PIED\"" + walk(road_from, road_to) + w0);
    std::string w1 = demo_walk(c.t, by_bike, road_to, fp::south, at(bike_to));
    if (!w1.empty())
        c.out.push_back(map + "the demonstration walk \"EN VELO\"" + walk(road_to, bike_to) + w1);
    const int row = fp::walk_boat_row;
    std::string w2 =
        demo_walk(c.t, by_boat, boat_from, fp::north_west, [row](point p) { return p.y == row; });
    if (w2.empty()) {
        const point turn = {boat_from.x - (boat_from.y - row), row};
        w2 = demo_walk(c.t, by_boat, turn, fp::west, at(boat_to));
    }
    if (!w2.empty())
        c.out.push_back(map + "the demonstration walk \"EN BATEAU\"" + walk(boat_from, boat_to) + w2);
}

// Sightings: reachable in their time window, and what they name exists.
void check_sightings(const lint_context& c) {
    const island& isl = c.isl;
    const game_data& d = isl.files.data;
    bool music_place = false;
    for (size_t i = 0; i < d.sightings.size(); ++i) {
        const sighting_entry& s = d.sightings[i];
        std::string at = (isl.sightings_file.empty() ? isl.world_file : isl.sightings_file) + ":" +
                         std::to_string(i < isl.sighting_lines.size() ? isl.sighting_lines[i] : 0) +
                         ": sighting at " + place(s.x, s.row) + ": ";
        int fastest = -1;
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                if (!s.tolerance && (ox || oy)) continue;
                int m = c.minutes(s.x + ox, s.row + oy);
                if (m >= 0 && (fastest < 0 || m < fastest)) fastest = m;
            }
        const std::string window = time_of_slot(s.first_slot) + " to " + time_of_slot(s.end_slot);
        if (s.first_slot >= s.end_slot)
            c.out.push_back(at + "the time window " + window + " is empty");
        else if (s.first_slot < 11 * 8 || s.end_slot > 19 * 8)
            c.out.push_back(at + "the time window " + window + " is outside the day, 11:00 to 19:00");
        if (s.figure > 36) c.out.push_back(at + "figure " + std::to_string(s.figure) + " is not 0 to 36");
        if (s.kind == 4 && s.number > 10)
            c.out.push_back(at + "encounter " + std::to_string(s.number) + " is not 0 to 10");
        int first = s.first_slot / 8 * 60 + s.first_slot % 8 * 8,
            end = s.end_slot / 8 * 60 + s.end_slot % 8 * 8;
        int last = std::min(end, 19 * 60) - 1;
        if (fastest < 0)
            c.out.push_back(at + "no travel mode reaches this place from the start");
        else if (std::max(first, 11 * 60 + fastest) > last)
            c.out.push_back(at + "cannot be reached in its time window " + time_of_slot(s.first_slot) +
                            " to " + time_of_slot(s.end_slot) + ": the fastest travel from the start takes " +
                            std::to_string(fastest) + " minutes, arriving at " +
                            clock_time(11 * 60 + fastest) + " at the earliest");
        if (s.kind == 1 && !isl.files.testimonies.count(s.number))
            c.out.push_back(at + "testimony " + std::to_string(s.number) + " does not exist (testimonies/" +
                            (s.number < 10 ? "0" : "") + std::to_string(s.number) + ".txt)");
        if (s.kind == 4 && (s.number == 1 || s.number == 6) &&
            !isl.files.testimonies.count(s.number == 1 ? 43 : 42))
            c.out.push_back(at + "encounter " + std::to_string(s.number) + " reads testimony " +
                            (s.number == 1 ? "43" : "42") + ", which does not exist");
        std::string too_long = window_overflow(isl, s);
        if (!too_long.empty()) c.out.push_back(at + too_long);
        const int near = s.tolerance ? 1 : 0;
        if (s.figure == fp::music_figure && std::abs(s.x - fp::music_spot.x) <= near &&
            std::abs(s.row - fp::music_spot.y) <= near)
            music_place = true;
    }
    if (!music_place)
        c.out.push_back(isl.world_file + ": no sighting meets figure " + std::to_string(fp::music_figure) +
                        " at " + place(fp::music_spot.x, fp::music_spot.y) + ", where the music starts");
}

// Whether a text shows this answer as a whole word or phrase, whatever its
// case ("manoir" shows MANOIR, "Sam Dickson" SAM DICKSON, not "manoirs").
bool shows_answer(const std::string& text, const std::string& answer) {
    auto up = [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; };
    auto word_char = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    };
    for (size_t at = 0; at + answer.size() <= text.size(); ++at) {
        size_t k = 0;
        while (k < answer.size() && up(text[at + k]) == answer[k]) ++k;
        if (k == answer.size() && (at == 0 || !word_char(text[at - 1])) &&
            (at + k == text.size() || !word_char(text[at + k])))
            return true;
    }
    return false;
}

bool matches(const sighting_entry& s, int x, int row, int slot) {
    const int near = s.tolerance ? 1 : 0;
    return std::abs(s.x - x) <= near && std::abs(s.row - row) <= near && s.first_slot <= slot &&
           slot < s.end_slot;
}

// Hidden spots and what announces them. A spot is a place where an
// encounter is met, a search finds a clue (*N), someone met (by name or
// testimony) tells an answer of the questionnaire in words or an hour, or a
// coordinate answer points; its pixels are those where its records match.
// Descriptions make no spot: a hint names the place it points to, and that
// may be an answer. A player who stops a step short of a spot must be told:
// at every hour the spot holds something, looking or searching on some
// reachable pixel one step from its pixels shows a record of a place that is
// no spot itself, a hint of its own.
void check_hints(const lint_context& c) {
    const island& isl = c.isl;
    const game_data& d = isl.files.data;
    std::vector<std::string> answers;
    std::vector<point> answer_places;
    if (isl.has_puzzle)
        for (int q = 1; q <= 22; ++q) {
            const std::string& a = isl.puzzle.answers[q - 1];
            const size_t dot = a.find('.');
            if ((q == 9 || q == 16 || q == 22) && dot != std::string::npos && is_digits(a, 0, dot) &&
                is_digits(a, dot + 1))
                answer_places.push_back({std::atoi(a.c_str()), 199 - std::atoi(a.c_str() + dot + 1)});
            else if (!a.empty() && !is_digits(a))
                answers.push_back(a);
        }
    auto holds_something = [&](const sighting_entry& s) {
        if (s.kind == 4) return true;
        std::set<int> clues;
        if (s.kind == 2 && s.text >= 0 && size_t(s.text) < d.texts.size())
            clue_numbers(d.texts[s.text], clues);
        if (!clues.empty()) return true;
        for (const point& p : answer_places)
            if (matches(s, p.x, p.y, s.first_slot)) return true;
        if (s.kind != 1) return false;
        std::string shown = s.figure < 35 ? d.figure_names[s.figure] + "\n" : "";
        const auto testimony = isl.files.testimonies.find(s.number);
        if (testimony != isl.files.testimonies.end()) shown += testimony->second;
        for (const std::string& a : answers)
            if (shows_answer(shown, a)) return true;
        return false;
    };
    typedef std::tuple<int, int, bool> spot_key;
    std::map<spot_key, std::vector<size_t>> spots;  // the records that hold something, in file order
    for (size_t i = 0; i < d.sightings.size(); ++i)
        if (holds_something(d.sightings[i]))
            spots[spot_key(d.sightings[i].x, d.sightings[i].row, d.sightings[i].tolerance)].push_back(i);
    // The record a look or search shows on this pixel at this slot: the first of its kind.
    auto shown = [&](int kind, int x, int row, int slot) -> const sighting_entry* {
        for (const sighting_entry& s : d.sightings)
            if (s.kind == kind && matches(s, x, row, slot)) return &s;
        return nullptr;
    };
    auto a_hint = [&](const sighting_entry* s) {
        return s && !spots.count(spot_key(s->x, s->row, s->tolerance));
    };
    for (const auto& spot : spots) {
        const sighting_entry& first = d.sightings[spot.second.front()];
        const int near = first.tolerance ? 1 : 0;
        std::vector<point> ring;
        for (int y = first.row - near - 1; y <= first.row + near + 1; ++y)
            for (int x = first.x - near - 1; x <= first.x + near + 1; ++x)
                if ((std::abs(x - first.x) > near || std::abs(y - first.row) > near) && c.minutes(x, y) >= 0)
                    ring.push_back({x, y});
        std::vector<bool> held(19 * 8, false);
        for (size_t i : spot.second)
            for (int t = std::max(d.sightings[i].first_slot, 11 * 8);
                 t < std::min(d.sightings[i].end_slot, 19 * 8); ++t)
                held[t] = true;
        auto told = [&](int t) {
            for (const point& q : ring)
                if (a_hint(shown(3, q.x, q.y, t)) || a_hint(shown(2, q.x, q.y, t))) return true;
            return false;
        };
        std::string missing;
        for (int t = 11 * 8; t < 19 * 8; ++t) {
            if (!held[t] || told(t)) continue;
            int end = t + 1;
            while (end < 19 * 8 && held[end] && !told(end)) ++end;
            missing +=
                std::string(missing.empty() ? "" : ", ") + time_of_slot(t) + " to " + time_of_slot(end);
            t = end;
        }
        if (missing.empty()) continue;
        const size_t line = spot.second.front();
        c.out.push_back(
            (isl.sightings_file.empty() ? isl.world_file : isl.sightings_file) + ":" +
            std::to_string(line < isl.sighting_lines.size() ? isl.sighting_lines[line] : 0) +
            ": sighting at " + place(first.x, first.row) +
            ": nothing one step from this spot tells of it at " + missing +
            "; whoever stops a step short needs a look or search of its own beside it, saying which way");
    }
}

void check_portraits(const lint_context& c) {
    const data_directory& files = c.isl.files;
    for (int p = 0; p < portrait_count; ++p)
        if (!files.portraits.count(p))
            c.out.push_back("portraits/" + std::string(p < 10 ? "0" : "") + std::to_string(p) +
                            ".png: missing (the demonstration shows portraits 0 to 31)");
    // A set, so a portrait used in many grid cells is reported once.
    std::set<int> grid_named;
    for (const auto& row : files.data.grid)
        for (uint8_t p : row) grid_named.insert(p);
    for (int p : grid_named)
        if (p >= portrait_count || !files.portraits.count(p))
            c.out.push_back(c.isl.world_file + ": the place grid names portrait " + std::to_string(p) +
                            ", which does not exist");
}

// The questionnaire's answers, in the forms its instructions give.
void check_answers(const lint_context& c) {
    const island& isl = c.isl;
    if (!isl.has_puzzle) return;
    const auto& a = isl.puzzle.answers;
    std::set<int> clues = {3, 21};
    for (const std::string& text : isl.files.data.texts) clue_numbers(text, clues);
    for (const auto& tm : isl.files.testimonies) clue_numbers(tm.second, clues);
    auto answer = [&](int q, const std::string& problem) {
        c.out.push_back(isl.world_file + ": answer " + std::to_string(q) + " \"" + a[q - 1] + "\" " +
                        problem);
    };
    for (int q : {1, 8, 15}) {
        const std::string& s = a[q - 1];
        size_t h = s.find('H');
        if (h == std::string::npos || !is_digits(s, 0, h) || h > 2 || s.size() != h + 3 ||
            !is_digits(s, h + 1) || std::atoi(s.c_str()) > 23 || std::atoi(s.c_str() + h + 1) > 59)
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
        if (c.minutes(x, row) < 0)
            answer(q, "names the place " + place(x, row) + ", which no player can reach");
    }
    for (int q : {4, 14})
        if (!is_digits(a[q - 1])) answer(q, "must be a number");
    for (int q : {10, 11, 19}) {
        if (!is_digits(a[q - 1]))
            answer(q, "must be a clue number");
        else if (!clues.count(std::atoi(a[q - 1].c_str())))
            answer(q, "names clue *" + a[q - 1] + ", which no text holds");
    }
}

}  // namespace

std::vector<uint8_t> play_screen_terrain(const data_directory& files) {
    std::vector<uint8_t> s(size_t(screen_width) * screen_height, 0);
    for (int y = 0; y < files.map.height && y + 1 < screen_height; ++y)
        for (int x = 0; x < files.map.width && x < screen_width; ++x)
            s[size_t(y + 1) * screen_width + x] = files.map.pixels[size_t(y) * files.map.width + x];
    for (int y = 0; y < files.title.height && y < screen_height; ++y)
        for (int x = 0; x < files.title.width && 148 + x < screen_width; ++x)
            s[size_t(y) * screen_width + 148 + x] =
                files.title.pixels[size_t(y) * files.title.width + x] == 1 ? 1 : 0;
    hline(s, 160, 308, 154);
    hline(s, 160, 308, 18);
    vline(s, 160, 18, 154);
    vline(s, 308, 18, 154);
    hline(s, 3, 36, 157);
    hline(s, 3, 36, 198);
    vline(s, 3, 157, 198);
    vline(s, 36, 157, 198);
    hline(s, 1, 143, 155);
    hline(s, 1, 143, 1);
    vline(s, 1, 1, 155);
    vline(s, 143, 1, 155);
    return s;
}

std::vector<uint8_t> play_screen_as_drawn(const data_directory& files) {
    std::vector<uint8_t> s = play_screen_terrain(files);
    const fp::area z = fp::zoom_panel;
    for (int y = z.y0; y <= z.y1; ++y)
        for (int x = z.x0; x <= z.x1; ++x)
            s[size_t(y) * screen_width + x] = x >= fp::zoom_road_x0 ? 0 : any_colour;
    for (const auto& p : clock_hand_pixels()) s[size_t(p.second) * screen_width + p.first] = road_or_land;
    return s;
}

std::vector<int> fastest_travel(const std::vector<uint8_t>& pixels) {
    terrain_view t{pixels};
    const int cost[4] = {8, 1, 4, 4};  // eighths of a minute per step
    auto id = [](int x, int y, int mode, int boat) {
        return ((boat * 4 + mode) * screen_height + y) * screen_width + x;
    };
    std::vector<int> best(size_t(screen_width) * screen_height * 4 * fp::stage_count, -1);
    typedef std::pair<int, int> entry;  // (cost, state)
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> queue;
    auto reach = [&](int x, int y, int mode, int boat, int c) {
        if (mode == by_boat) boat = 0;  // the boat is where the player is
        int s = id(x, y, mode, boat);
        if (best[s] < 0 || c < best[s]) {
            best[s] = c;
            queue.push({c, s});
        }
    };
    reach(fp::start.x, fp::start.y, on_foot, 0, 0);
    while (!queue.empty()) {
        entry e = queue.top();
        queue.pop();
        int s = e.second, c = e.first;
        if (c != best[s]) continue;
        int x = s % screen_width, y = s / screen_width % screen_height,
            mode = s / (screen_width * screen_height) % 4, boat = s / (screen_width * screen_height * 4);
        for (int d = 0; d < 8; ++d) {
            int nx = x + dx[d], ny = y + dy[d];
            if (enterable(mode, t.at(nx, ny))) reach(nx, ny, mode, boat, c + cost[mode]);
        }
        // The travel-mode menu at this spot; changing mode takes no time.
        int colour = t.at(x, y);
        const bool road = colour == 0 || colour == any_colour || colour == road_or_land;
        if (mode != by_boat) {
            reach(x, y, on_foot, boat, c);
            if (road) reach(x, y, on_foot_road, boat, c);
            for (const point& b : fp::bicycles)
                if (road && b.x == x && b.y == y) reach(x, y, by_bike, boat, c);
        }
        int stage = -1;
        bool on_land_point = false;
        for (int k = 0; k < fp::stage_count; ++k) {
            if (fp::stage_land(k).x == x && fp::stage_land(k).y == y) stage = k, on_land_point = true;
            if (fp::stage_water(k).x == x && fp::stage_water(k).y == y) stage = k, on_land_point = false;
        }
        if (stage >= 0 && on_land_point && mode != by_boat && boat == stage)
            reach(fp::stage_water(stage).x, fp::stage_water(stage).y, by_boat, 0, c);
        if (stage >= 0 && !on_land_point && mode == by_boat)
            reach(fp::stage_land(stage).x, fp::stage_land(stage).y, on_foot, stage, c);
    }
    std::vector<int> out(size_t(screen_width) * screen_height, -1);
    for (size_t s = 0; s < best.size(); ++s) {
        size_t p = s % out.size();
        if (best[s] >= 0 && (out[p] < 0 || best[s] < out[p])) out[p] = best[s];
    }
    return out;
}

std::vector<std::string> lint_island(const island& isl) {
    std::vector<std::string> out;
    const lint_context c(isl, out);
    check_start_and_stages(c);
    check_bicycles(c);
    check_clock_dial(c);
    check_drawn_over_areas(c);
    check_moving_boat(c);
    check_telephone(c);
    check_sea_around(c);
    check_demo_walks(c);
    check_sightings(c);
    check_hints(c);
    check_portraits(c);
    check_answers(c);
    return out;
}
