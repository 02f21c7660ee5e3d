// SPDX-License-Identifier: GPL-2.0-or-later
// The linter: a correct island passes; each broken rule is reported.
#include <gtest/gtest.h>

#include <functional>

#include "content/lint.h"
#include "island_sources.h"

namespace {

island sample_island() {
    island isl;
    isl.files = sample_data_directory();
    isl.world_file = "world.toml";
    isl.sighting_lines.assign(isl.files.data.sightings.size(), 7);
    return isl;
}

// Takes screen places, as the reports do. The map's first line is row 1 on the screen, hence the
// row - 1, while x is the same in both. In these maps 0 is road, 1 and 2 are land and 3 is water.
void paint(island& isl, int x, int row, uint8_t colour) {
    isl.files.map.pixels[size_t(row - 1) * 144 + x] = colour;
}

// Encounter NUMBER at a spot of its own, all day long, from world.toml's line 9.
void add_encounter(island& isl, int number) {
    // Kind 4 is an encounter; slots 88 to 152 are 11:00 to 19:00, the whole day. The number picks
    // the encounter, and some of the cases below depend on it being out of range or on the
    // testimony it reads.
    sighting_entry s;
    s.kind = 4;
    s.x = 120;
    s.row = 100;
    s.first_slot = 88;
    s.end_slot = 152;
    s.number = number;
    isl.files.data.sightings.push_back(s);
    isl.sighting_lines.push_back(9);
}

// Joins the lines into one string, so that a clean report compares equal to "" and a failure shows
// the whole report.
std::string all(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(content_lint, passes_a_correct_island_and_the_placeholder) {
    EXPECT_EQ(all(lint_island(sample_island())), "");
    // Loaded from its sources, unlike the sample, so this also covers the puzzle's rules on a
    // finished set of answers.
    island placeholder = load_island(ZAMBRELO_SOURCE_DIR "/content/placeholder");
    EXPECT_TRUE(placeholder.has_puzzle);
    EXPECT_EQ(all(lint_island(placeholder)), "");
}

TEST(content_lint, reports_each_broken_rule_on_one_line) {
    // The cases look for a part of the report only: a change may break several rules at once, and
    // the other lines do not matter.
    struct change {
        std::function<void(island&)> apply;
        const char* message;
    };
    sighting_entry far;
    far.kind = 1;
    far.x = 63;
    far.row = 141;
    far.first_slot = 88;
    far.end_slot = 89;  // 11:00 to 11:08, but it is a long way
    far.number = 0;
    const change cases[] = {
        {[](island& i) { paint(i, 110, 62, 1); }, "carte.png: bicycle 0 at (110, 62) is off the road"},
        {[far](island& i) {
             i.files.data.sightings.push_back(far);
             i.sighting_lines.push_back(40);
         },
         "world.toml:40: sighting at (63, 141): cannot be reached in its time window 11:00 to 11:08"},
        {[far](island& i) {
             sighting_entry s = far;
             // The window is widened to the whole day, so that this place fails for being out of
             // reach and not for the short time.
             s.x = 26;
             s.row = 27;
             s.end_slot = 152;
             i.files.data.sightings.push_back(s);
             i.sighting_lines.push_back(41);
         },
         "world.toml:41: sighting at (26, 27): no travel mode reaches this place"},
        {[](island& i) { paint(i, 78, 50, 1); },
         "the demonstration walk \"A PIED\" from (78, 21) to (82, 83) stops at (78, 49): no road ahead"},
        {[](island& i) {
             // Closes the road at (82, 100) and lays two road pixels to its south-west; the ride
             // follows them and ends at the second, (80, 101).
             paint(i, 82, 100, 1);
             paint(i, 81, 100, 0);
             paint(i, 80, 101, 0);
         },
         "the demonstration walk \"EN VELO\" from (82, 83) to (63, 141) stops at (80, 101)"},
        {[](island& i) { paint(i, 112, 16, 1); },
         "the demonstration walk \"EN BATEAU\" from (126, 30) to (79, 3) stops at (113, 17)"},
        {[](island& i) { paint(i, 100, 2, 1); },
         "carte.png: the moving boat's course crosses land at (100, 2)"},
        {[](island& i) { paint(i, 50, 20, 2); }, "the moving boat's course crosses land at (50, 20)"},
        {[](island& i) {
             // A strip of land out to x 143, the last column of a map 144 wide.
             for (int x = 138; x <= 143; ++x) paint(i, x, 100, 1);
         },
         "a player reaches the map frame at (143, 99)"},
        {[](island& i) {
             // Land laid through the sea along row 27 gives a walker a way to the clock.
             for (int x = 36; x <= 56; ++x) paint(i, x, 27, 1);
         },
         "carte.png: a player can reach (35, 27) where the clock's hands turn"},
        {[](island& i) { paint(i, 23, 110, 3); },  // a gap in the panel's frame, from the sea
         "carte.png: a player can reach (24, 109) on the zoom panel (x 24 to 39, rows 103 to 116)"},
        {[](island& i) {
             for (int x = 41; x <= 56; ++x) paint(i, x, 110, 1);
         },  // a causeway to the frame
         "carte.png: a player can reach (39, 108) on the zoom panel"},
        {[](island& i) { paint(i, 26, 20, 3); }, "the clock's dial at (26, 20) must be colour 1"},
        {[](island& i) { paint(i, 136, 61, 1); }, "landing stage 0: its water point (136, 61) must be water"},
        {[](island& i) {
             // Draws the outline of a 7 by 7 square in water. The telephone and the land right
             // around it stay as they were, but a walker can no longer get in.
             for (int x = 55; x <= 61; ++x)
                 for (int row = 130; row <= 136; ++row)
                     if (x == 55 || x == 61 || row == 130 || row == 136) paint(i, x, row, 3);
         },
         "the telephone (x 57 to 59, rows 132 to 134) cannot be reached by 14:07"},
        {[](island& i) { i.files.testimonies.erase(0); },
         "world.toml:7: sighting at (116, 71): testimony 0 does not exist"},
        {[](island& i) { i.files.data.sightings[1].figure = 12; },
         "no sighting meets figure 13 at (116, 71)"},
        {[](island& i) { i.files.portraits.erase(31); }, "portraits/31.png: missing"},
        {[](island& i) { add_encounter(i, 6); }, "encounter 6 reads testimony 42, which does not exist"},
        // What a data file can hold, but the game's day and tables cannot.
        {[](island& i) { i.files.data.sightings[1].end_slot = 153; },
         "world.toml:7: sighting at (116, 71): the time window 11:00 to 19:08 is outside the day, 11:00 to "
         "19:00"},
        {[](island& i) { i.files.data.sightings[1].first_slot = 87; },
         "the time window 10:56 to 19:00 is outside the day"},
        {[](island& i) { i.files.data.sightings[1].first_slot = 152; },
         "the time window 19:00 to 19:00 is empty"},
        {[](island& i) { i.files.data.sightings[0].figure = 37; },
         "sighting at (136, 62): figure 37 is not 0 to 36"},
        {[](island& i) { add_encounter(i, 11); }, "encounter 11 is not 0 to 10"},
    };
    for (const change& c : cases) {
        // A fresh island for each case keeps one change from reaching the next.
        island isl = sample_island();
        c.apply(isl);
        std::string report = all(lint_island(isl));
        EXPECT_NE(report.find(c.message), std::string::npos) << c.message << "\ngot:\n" << report;
    }
}

TEST(content_lint, title_colours_2_and_3_are_a_warning_not_a_broken_rule) {
    island isl = sample_island();
    EXPECT_TRUE(island_warnings(isl).empty());
    // Two pixels break the limit, at x 2 and x 3, yet the comparison is with one line: the first
    // is reported and the rest are left out.
    isl.files.title.pixels = {0, 1, 3, 2};
    EXPECT_EQ(all(island_warnings(isl)),
              "titre.png: pixel (2, 0) has colour 3, which the game shows as colour 0 (the title shows only "
              "colours 0 and 1)\n");
    EXPECT_EQ(all(lint_island(isl)), "");
}

// Sizes and places a data file may hold, which the game draws or keeps all
// the same, though not where the screen has room for them.
TEST(content_lint, what_lies_past_its_place_on_the_screen_is_a_warning_not_a_broken_rule) {
    struct change {
        const char* what;
        std::function<void(island&)> apply;
        const char* warning;
    };
    // The reports are compared whole, so a case also proves that its change raises no second
    // warning.
    const change cases[] = {
        {"map of another size",
         [](island& i) {
             i.files.map = colour_image{148, 155, bytes(148 * 155, 3)};
         },
         "carte.png: the map is 148 x 155 pixels; the play screen is laid out for 144 x 155\n"},
        {"title past its place",
         [](island& i) {
             i.files.title = colour_image{176, 2, bytes(176 * 2, 1)};
         },
         "titre.png: the title is 176 x 2 pixels; past 172 x 18 it covers the portrait panel or the screen's "
         "edge cuts it\n"},
        {"portrait past the panel",
         [](island& i) {
             i.files.portraits[7].image = bit_image{140, 112, bytes(140 * 112)};
         },
         "portraits/07.png: the portrait is 140 x 112 pixels; past the panel's 140 x 110 it covers the "
         "screen around it\n"},
        {"portrait never shown", [](island& i) { i.files.portraits[40] = i.files.portraits[2]; },
         "portraits/40.png: portrait 40 is never shown (the place grid and the demonstration show 0 to "
         "31)\n"},
        {"sighting above the screen", [](island& i) { i.files.data.sightings[1].row = -3; },
         "world.toml: sighting 2 at row -3 lies above the screen, where the player never is\n"},
    };
    for (const change& c : cases) {
        island isl = sample_island();
        c.apply(isl);
        EXPECT_EQ(all(island_warnings(isl)), c.warning) << c.what;
    }
    island isl = sample_island();
    // Exactly 172 x 18 and 140 x 110: the limits themselves still count as fitting.
    isl.files.title = colour_image{172, 18, bytes(172 * 18, 1)};
    isl.files.portraits[7].image = bit_image{140, 110, bytes(140 * 110)};
    EXPECT_EQ(all(island_warnings(isl)), "") << "the largest that fit their places";
}

TEST(content_lint, the_zoom_panel_keeps_boats_out_with_its_road_columns) {
    // The game draws x 38 and 39 of the panel in road colour: a boat at a gap
    // in the frame beside them cannot enter, one beside the rest can.
    island isl = sample_island();
    // Opens the frame beside x 39, one of the two road columns, so no boat gets through.
    paint(isl, 40, 110, 3);
    EXPECT_EQ(all(lint_island(isl)).find("zoom panel"), std::string::npos) << all(lint_island(isl));
    // A channel along row 102, just above the panel, takes the boat past columns 39 and 38. From
    // (37, 102) the water at (36, 103) is one diagonal step away.
    paint(isl, 40, 102, 3);
    paint(isl, 39, 102, 3);
    paint(isl, 38, 102, 3);
    paint(isl, 37, 102, 3);
    EXPECT_NE(all(lint_island(isl)).find("a player can reach (36, 103) on the zoom panel"), std::string::npos)
        << all(lint_island(isl));
}

TEST(content_lint, questionnaire_answers_in_the_forms_the_instructions_give) {
    island_sources src;
    island isl = load_island(src.dir.string());
    // The list counts from 0 and the reports from 1, so answers[0] is "answer 1". 70 is no minute
    // of an hour.
    isl.puzzle.answers[0] = "15H70";
    isl.puzzle.answers[7] = "9H50";  // before the day: a fine answer
    // The form is wrong here, not the place: the numbers are parted by a comma where a full stop
    // is wanted.
    isl.puzzle.answers[8] = "40,120";
    // The second number of a coordinate counts upwards from the bottom of the screen: 199 - 172 =
    // row 27.
    isl.puzzle.answers[15] = "26.172";  // (26, 27): the clock's dial
    isl.puzzle.answers[9] = "17";       // no text holds *17
    std::string report = all(lint_island(isl));
    EXPECT_NE(report.find("answer 1 \"15H70\" must be a time written like 17H45"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("answer 8"), std::string::npos) << report;
    EXPECT_NE(report.find("answer 9 \"40,120\" must be coordinates"), std::string::npos) << report;
    EXPECT_NE(report.find("answer 16 \"26.172\" names the place (26, 27), which no player can reach"),
              std::string::npos);
    EXPECT_NE(report.find("answer 10 \"17\" names clue *17, which no text holds"), std::string::npos);
}

// Times come back in eighths of a minute for each pixel of a 320 by 200 screen, at y * 320 + x. A
// step costs 8 on foot over land, 4 on foot along a road, 4 in a boat and 1 on a bicycle; a
// diagonal step costs the same as a straight one.
TEST(content_fastest_travel, takes_the_quickest_mix_of_travel_modes) {
    // Land everywhere, a road along row 62 from x 100 to the start with a
    // bicycle at (110, 62) on it, and a channel of water north of landing
    // stage 0.
    std::vector<uint8_t> terrain(320 * 200, 2);
    for (int x = 100; x <= 136; ++x) terrain[62 * 320 + x] = 0;
    for (int y = 40; y <= 61; ++y) terrain[y * 320 + 136] = 3;
    std::vector<int> t = fastest_travel(terrain);
    auto eighths = [&](int x, int y) { return t[y * 320 + x]; };
    EXPECT_EQ(eighths(136, 62), 0);
    EXPECT_EQ(eighths(135, 63), 8);                // one step on foot: a minute
    // One pixel west and one south, done in a single diagonal step.
    EXPECT_EQ(eighths(111, 62), 25 * 4);           // on foot along the road: half
    // From x 136 to the bicycle at x 110 is 26 steps at 4, then 10 at 1: 114 in all. Walking the
    // whole way would cost 36 * 4 = 144.
    EXPECT_EQ(eighths(100, 62), 26 * 4 + 10 * 1);  // along the road to the bicycle, then ride
    // Boarding adds nothing: the count starts at the stage's water point, row 61, and 61 - 50 is
    // 11 steps.
    EXPECT_EQ(eighths(136, 50), 11 * 4);           // in the boat from stage 0
    // Row 199 is 137 steps from row 62, and no road or water helps on the way.
    EXPECT_EQ(eighths(136, 200 - 1), 137 * 8);     // on foot, straight south
}

TEST(content_lint, look_and_search_texts_must_fit_the_text_window_with_the_name) {
    // k lines of 33 letters, each with the space that ends it; then a last line.
    auto lines = [](int k, const std::string& last = "fin") {
        std::string s;
        for (int i = 0; i < k; ++i) s += std::string(33, 'a') + " ";
        return s + last;
    };
    // Five lines are allowed, the cursor's among them. lines(3) is 4 lines and the cursor's, which
    // fits; a figure's name adds one, a search's opening words another, and a landing stage one
    // more. So a search with a name and lines(2) comes to 1 + 1 + 3 + 1 = 6. Figure 35 is nobody
    // and adds no name. A null message means that the case must not be reported.
    struct case_ {
        const char* what;
        int kind, x, row, figure;
        std::string text;
        const char* message;
    };
    const case_ cases[] = {
        {"nobody, four lines and the cursor's", 3, 120, 100, 35, lines(3), nullptr},
        {"nobody, five lines", 3, 120, 100, 35, lines(4), "look: text 'long': 6 lines"},
        {"a full last line moves the cursor one line further", 3, 120, 100, 35,
         lines(3, std::string(34, 'b')), "look: text 'long': 6 lines"},
        {"the name's line", 3, 120, 100, 0, lines(2), nullptr},
        {"the name's line and four", 3, 120, 100, 0, lines(3),
         "look: figure 0's name and text 'long': 6 lines"},
        {"at a landing stage the look says so", 3, 136, 62, 0, lines(2),
         "look: figure 0's name and text 'long': 6 lines"},
        {"a search first says \"Vous trouvez :\"", 2, 120, 100, 0, lines(1), nullptr},
        {"a search of three lines with a name", 2, 120, 100, 0, lines(2),
         "search: figure 0's name and text 'long': 6 lines"},
    };
    for (const case_& c : cases) {
        island isl = sample_island();
        sighting_entry s;
        s.kind = c.kind;
        s.x = c.x;
        s.row = c.row;
        s.first_slot = 88;
        s.end_slot = 152;
        s.figure = c.figure;
        // Taken before the push, the size is the index the new text is about to get.
        s.text = int(isl.files.data.texts.size());
        isl.files.data.texts.push_back(c.text);
        // The names run parallel to the texts, and the report quotes the name; only the text under
        // test is called "long".
        isl.text_names.assign(isl.files.data.texts.size(), "t");
        isl.text_names.back() = "long";
        isl.files.data.sightings.push_back(s);
        isl.sighting_lines.push_back(50);
        std::string report = all(lint_island(isl));
        if (c.message)
            EXPECT_NE(report.find("world.toml:50: sighting at (" + std::to_string(c.x) + ", " +
                                  std::to_string(c.row) + "): " + c.message),
                      std::string::npos)
                << c.what << "\n"
                << report;
        else
            EXPECT_EQ(report.find("text window"), std::string::npos) << c.what << "\n" << report;
    }
}

TEST(content_lint, a_testimony_scrolls_but_its_name_must_fit) {
    island isl = sample_island();
    isl.files.testimonies[0] = std::string(3000, 'x');  // typed out: read as the window scrolls
    EXPECT_EQ(all(lint_island(isl)).find("text window"), std::string::npos);
    // 170 letters fill five lines of 34. A full line has already moved the cursor on when the
    // name's line ends, which leaves a blank one, and the cursor waits on the seventh.
    isl.files.data.figure_names[13] = std::string(34 * 5, 'n');
    EXPECT_NE(all(lint_island(isl)).find("sighting at (116, 71): question: figure 13's name: 7 lines"),
              std::string::npos)
        << all(lint_island(isl));
}

namespace {

// The lines of a report about spots nobody is told of, each up to the
// advice that ends it.
const std::string advice =
    "; whoever stops a step short needs a look or search of its own beside it, saying which way";
// Keeps only the lines about untold spots and cuts the advice off their ends, so that the cases
// can compare short texts. Other broken rules in the report are passed over.
std::string untold(const island& isl) {
    std::string s;
    for (const std::string& l : lint_island(isl))
        if (l.find("nothing one step from this spot") != std::string::npos) {
            // The min keeps the subtraction from wrapping round when a line is shorter than the
            // advice; such a line then fails the comparison.
            EXPECT_EQ(l.substr(l.size() - std::min(l.size(), advice.size())), advice);
            s += l.substr(0, l.size() - std::min(l.size(), advice.size())) + "\n";
        }
    return s;
}

// Builds a record without figure, number or text. The times must be written "HH:MM" with two
// digits each, because the minutes are read from the fourth character on: "11:00" gives 11 * 8 + 0
// = 88 and "19:00" gives 152. Minutes between slots are rounded down.
sighting_entry record(int kind, int x, int row, const char* from, const char* to) {
    sighting_entry s;
    s.kind = kind;
    s.x = x;
    s.row = row;
    s.first_slot = std::atoi(from) * 8 + std::atoi(from + 3) / 8;
    s.end_slot = std::atoi(to) * 8 + std::atoi(to + 3) / 8;
    return s;
}

}  // namespace

// A spot (an encounter, a clue found, someone who tells an answer, the place
// a coordinate answer names) is told of from a step away: a look or search
// of a place of its own, on a pixel beside the spot's, at every hour the
// spot holds something.
TEST(content_lint, a_spot_is_told_of_by_a_look_or_search_one_step_away) {
    // A case edits the spot at (100, 100), the hint beside it at (101, 100), or the island itself,
    // and gives the lines expected about untold spots. An empty report means that the spot is told
    // of or is no spot at all.
    struct case_ {
        const char* name;
        std::function<void(island&, sighting_entry& spot, sighting_entry& hint)> change;
        const char* report;  // the lines about untold spots, after "world.toml:8: sighting at (100, 100): ";
                             // nullptr: see below
    };
    const char* const all_day = "nothing one step from this spot tells of it at 11:00 to 19:00";
    const case_ cases[] = {
        {"a_look_one_step_east", [](island&, sighting_entry&, sighting_entry&) {}, ""},
        {"a_search_one_step_south_east",
         [](island&, sighting_entry&, sighting_entry& h) {
             // A search counts as a hint just as a look does, and a diagonal neighbour is one step
             // away too.
             h.kind = 2;
             h.row = 101;
         },
         ""},
        {"two_steps_away", [](island&, sighting_entry&, sighting_entry& h) { h.x = 102; }, all_day},
        {"a_hint_for_the_morning_only",
         [](island&, sighting_entry&, sighting_entry& h) { h.end_slot = 12 * 8; },
         "nothing one step from this spot tells of it at 12:00 to 19:00"},
        {"a_spot_of_the_afternoon_needs_no_hint_in_the_morning",
         [](island&, sighting_entry& s, sighting_entry& h) { s.first_slot = h.first_slot = 15 * 8; }, ""},
        {"a_spot_met_around_its_place_needs_the_hint_beyond_it",
         [](island&, sighting_entry& s, sighting_entry&) { s.tolerance = true; }, all_day},
        {"a_hint_on_the_spot_itself", [](island&, sighting_entry&, sighting_entry& h) { h.x = 100; },
         all_day},
        {"an_encounter",
         [](island&, sighting_entry& s, sighting_entry& h) {
             // Turns the spot into an encounter and moves the hint out of reach at x 103. The
             // cases below use the same move: with no hint near, a report shows that the record
             // counts as a spot, and an empty one that it does not.
             s.kind = 4;
             h.x = 103;
         },
         all_day},
        {"a_search_without_a_clue_is_no_spot",
         [](island& i, sighting_entry& s, sighting_entry& h) {
             // The text has no '*' with a number, so the search finds no clue and there is nothing
             // to be told of.
             s.text = add_text(i.files.data, "rien.");
             h.x = 103;
         },
         ""},
        {"someone_who_tells_an_answer",
         [](island& i, sighting_entry& s, sighting_entry& h) {
             i.has_puzzle = true;
             // The answer is in capitals and the testimony is not; the word must be found all the
             // same.
             i.puzzle.answers[2] = "MOULIN";
             i.files.testimonies[5] = "Il est au moulin.";
             s.kind = 1;
             s.number = 5;
             h.x = 103;
         },
         all_day},
        {"someone_who_tells_an_hour",
         [](island& i, sighting_entry& s, sighting_entry& h) {
             i.has_puzzle = true;
             // A time given as an answer makes the person who says it a spot, just as a word does.
             i.puzzle.answers[0] = "9H50";
             i.files.testimonies[5] = "Vers 9H50.";
             s.kind = 1;
             s.number = 5;
             h.x = 103;
         },
         all_day},
        {"someone_who_tells_no_answer",
         [](island& i, sighting_entry& s, sighting_entry& h) {
             i.has_puzzle = true;
             i.puzzle.answers[2] = "MOULIN";
             // "moulins" only contains the answer: a longer word does not count as telling it.
             i.files.testimonies[5] = "Les moulins tournent.";
             s.kind = 1;
             s.number = 5;
             h.x = 103;
         },
         ""},
        {"the_place_a_coordinate_answer_names",
         [](island& i, sighting_entry& s, sighting_entry& h) {
             i.has_puzzle = true;
             // 199 - 99 = 100, so the answer names the very place of the record, and a plain look
             // there becomes a spot.
             i.puzzle.answers[8] = "100.99";
             s.kind = 3;
             h.x = 103;
         },
         all_day},
        {"a_description_naming_an_answer_is_no_spot",
         [](island& i, sighting_entry& s, sighting_entry& h) {
             i.has_puzzle = true;
             i.puzzle.answers[2] = "MOULIN";
             s.kind = 3;
             // A look's text may name an answer without making its place a spot; only testimonies
             // are searched for answers this way.
             s.text = add_text(i.files.data, "Le moulin.");
             h.x = 103;
         },
         ""},
        {"the_look_of_another_spot_beside_it_is_no_hint",
         [](island& i, sighting_entry&, sighting_entry& h) {
             // Puts an encounter on the hint's own place. The look there now belongs to a spot and
             // no longer serves as a hint, so both places go untold and two lines are expected.
             sighting_entry other = record(4, h.x, h.row, "11:00", "19:00");
             i.files.data.sightings.push_back(other);
             i.sighting_lines.push_back(10);
         },
         "nothing one step from this spot tells of it at 11:00 to 19:00\n"
         "world.toml:10: sighting at (101, 100): nothing one step from this spot tells of it at 11:00 to "
         "19:00"},
        {"an_earlier_record_of_another_kind_hides_no_hint",
         [](island& i, sighting_entry&, sighting_entry&) {
             // This tolerant encounter covers x 101 to 103 and rows 98 to 100, the hint included,
             // and comes first in the table. A look passes over records of other kinds, so the
             // hint is still found; the encounter itself has no hint and is the one line expected.
             sighting_entry encounter = record(4, 102, 99, "11:00", "19:00");
             encounter.tolerance = true;
             i.files.data.sightings.insert(i.files.data.sightings.begin(), encounter);
             i.sighting_lines.insert(i.sighting_lines.begin(), 6);
         },
         nullptr},
        {"a_hint_hidden_by_an_earlier_look_of_a_spot",
         [](island& i, sighting_entry&, sighting_entry&) {
             // Here the earlier record is itself a look and covers the hint's place, so looking
             // there shows "Un puits." and never gets to the hint. It is no hint in its place
             // either, since the encounter makes the ground it covers a spot.
             sighting_entry other = record(3, 102, 99, "11:00", "19:00");
             other.tolerance = true;
             other.text = add_text(i.files.data, "Un puits.");
             sighting_entry encounter = record(4, 102, 99, "11:00", "19:00");
             encounter.tolerance = true;
             // Both go to the front, and their line numbers with them, because the first look in
             // the table is the one that is met.
             i.files.data.sightings.insert(i.files.data.sightings.begin(), {other, encounter});
             i.sighting_lines.insert(i.sighting_lines.begin(), {5, 6});
         },
         "nothing one step from this spot tells of it at 11:00 to 19:00\n"
         "world.toml:6: sighting at (102, 99): nothing one step from this spot tells of it at 11:00 to "
         "19:00"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        island isl = sample_island();
        // Unless a case changes them, the spot is a search that finds clue *7 and the hint is a
        // look one pixel to its east, both all day long.
        sighting_entry spot = record(2, 100, 100, "11:00", "19:00");
        spot.text = add_text(isl.files.data, "un papier. *7");
        sighting_entry hint = record(3, 101, 100, "11:00", "19:00");
        hint.text = add_text(isl.files.data, "Un pas à l'ouest, un papier.");
        // The change comes before the two records join the table, so that it can still edit them;
        // records that it adds itself therefore stand ahead of both.
        c.change(isl, spot, hint);
        isl.files.data.sightings.push_back(spot);
        isl.sighting_lines.push_back(8);
        isl.files.data.sightings.push_back(hint);
        isl.sighting_lines.push_back(9);
        // No report: only the other spot, which the case adds, is untold.
        const std::string expected =
            !c.report ? "world.toml:6: sighting at (102, 99): nothing one step from this spot tells of it at "
                        "11:00 to 19:00\n"
            : *c.report ? "world.toml:8: sighting at (100, 100): " + std::string(c.report) + "\n"
                        : "";
        // Compared whole, so that an untold spot the case does not expect fails it as well.
        const std::string got = untold(isl);
        EXPECT_EQ(got, expected);
    }
}

// The bundled islands tell of every spot, and without the look and search
// by the cabin's door, the cabin is reported.
TEST(content_lint, the_bundled_islands_tell_of_every_spot_and_lose_it_with_one_hint) {
    for (const char* dir : {ZAMBRELO_SOURCE_DIR "/content/roziz", ZAMBRELO_SOURCE_DIR "/content/roziz-en"}) {
        SCOPED_TRACE(dir);
        island isl = load_island(dir);
        EXPECT_EQ(untold(isl), "");
        auto& records = isl.files.data.sightings;
        size_t removed = 0;
        // Runs backwards because an erase moves the later records down; those still to be visited
        // keep their places.
        for (size_t i = records.size(); i-- > 0;) {
            // A record without a text is given the name of text 0, to stay inside the list.
            const std::string& name = isl.text_names[size_t(std::max(records[i].text, 0))];
            if (records[i].kind >= 2 && records[i].kind <= 3 &&
                (name == "vers_cabane" || name == "rien_cabane")) {
                records.erase(records.begin() + long(i));
                // Without this the line numbers would slip against the records from here on.
                isl.sighting_lines.erase(isl.sighting_lines.begin() + long(i));
                ++removed;
            }
        }
        // Proves that both records were there to remove; if the texts were renamed, the last check
        // would be looking at an unchanged island.
        EXPECT_EQ(removed, 2u);
        EXPECT_NE(
            untold(isl).find(
                "sighting at (113, 138): nothing one step from this spot tells of it at 11:00 to 19:00"),
            std::string::npos)
            << untold(isl);
    }
}
