// SPDX-License-Identifier: GPL-2.0-or-later
// The hints of the bundled island, one step from its spots: where each is
// read, what it announces and what it says in each edition.
#pragma once

namespace roziz_hints {

// Ties each spot of the island to the pixels from which a hint points to it, with the words
// expected there in both editions. The table test measures the distances and looks for spots
// without a hint; the game test stands on each pixel, gives the command and reads the text window.
// A spot with tolerance reaches one pixel around its centre in every direction, so its steps are
// counted from that edge. Without tolerance it is the single pixel. Coordinates and tolerance
// together identify a spot when it is matched with the island's sightings.
struct spot { int x, row; bool tolerance; };

// One hint: the spot it announces, the pixel it is read on and how many
// steps from the spot's pixels that is, the first hour it holds, the key,
// and a piece of what it says in each edition.
struct hint {
    // A label for failure messages, not a key: "gate" and "wreck" stand on several rows.
    const char* place;
    // Must equal the sighting's x, row and tolerance exactly, or the table test reports that
    // sighting as having nothing on the way to it. Only rows with steps of 1 count there, so a
    // spot told from further off alone, as the telephone is, would not pass as announced.
    spot at;
    // The larger of the two distances to the centre must equal steps, plus 1 when the spot has
    // tolerance; a diagonal move counts as one step. The presbytery at (102, 62) read from (102,
    // 64) gives 2 = 1 + 1. The menhir, without tolerance, read from (122, 88) gives 2 = 2 + 0. The
    // telephone read from (65, 132) gives 7 = 6 + 1.
    int x, row, steps;
    // Always two digits, a colon and two digits, as the minutes are read from the fourth character
    // on: "9:30" would give minute 0. The game test tries this hour, 15:00 and 18:56, leaving out
    // those before it. With "17:48", 15:00 is skipped and the other two are played.
    const char* from;
    // 'R' looks; the game test takes any other key as a search. A pixel that answers both keys
    // needs a row for each, as (70, 74) by the gate has.
    char key;
    // Searched for as one unbroken piece in the window's text, whose rows are joined and whose
    // runs of blanks are made one. So write single blanks, no line break, and the accents and
    // punctuation as shown. Neither may be null, and an empty one would be found in whatever the
    // window shows, so it would test nothing.
    const char* french, *english;
};

// Both tests walk the whole table, so a new row is checked without further change, and the order
// of rows does not matter. Spots and pixels may repeat: the wreck is announced from four sides,
// and (66, 74) lies between the manor at x 64 and the gate at x 68, one step from each, with a row
// for both. Being inline, the table is one object however many sources include it.
inline const hint hints[] = {
    {"presbytery", {102, 62, true}, 102, 64, 1, "11:00", 'R', "Un pas plus au nord, la porte du pasteur", "One step further north, the parson's door"},
    {"macomber", {135, 73, true}, 137, 73, 1, "11:00", 'R', "Un pas à l'ouest, la porte de la villa Macomber", "One step to the west, the door of Macomber's house"},
    {"boathouse", {69, 55, true}, 71, 57, 1, "11:00", 'R', "Un pas au nord-ouest, la porte de Dickson", "One step to the north-west, Dickson's door"},
    {"lighthouse", {80, 11, true}, 79, 13, 1, "11:00", 'R', "Un pas plus au nord, la porte du gardien", "One step further north, the keeper's door"},
    {"manor", {64, 74, true}, 66, 74, 1, "11:00", 'R', "sa porte est à un pas à l'ouest, la grille à un pas à l'est", "its door is one step to the west, the gate one step to the east"},
    {"gate", {68, 74, true}, 66, 74, 1, "11:00", 'R', "sa porte est à un pas à l'ouest, la grille à un pas à l'est", "its door is one step to the west, the gate one step to the east"},
    {"gate", {68, 74, true}, 70, 74, 1, "11:00", 'R', "Un pas à l'ouest, devant la grille, la boue garde des traces", "One step to the west, by the gate, there are tracks in the mud"},
    {"gate", {68, 74, true}, 70, 74, 1, "11:00", 'F', "Un pas à l'ouest, devant la grille, la boue garde des traces", "One step to the west, by the gate, there are tracks in the mud"},
    {"abbey", {19, 78, true}, 19, 76, 1, "11:00", 'R', "Un pas plus au sud, son porche en ruine", "One step further south, its ruined porch"},
    {"menhir", {120, 86, false}, 121, 87, 1, "11:00", 'R', "Un pas au nord-ouest, au pied du menhir, la grande dalle plate", "One step to the north-west, at the foot of the menhir, the great flat stone"},
    {"menhir", {120, 86, false}, 121, 87, 1, "11:00", 'F', "Un pas au nord-ouest, la dalle plate du menhir", "One step to the north-west, the menhir's flat stone"},
    {"menhir", {120, 86, false}, 122, 88, 2, "11:00", 'R', "A deux pas au nord-ouest, au pied du menhir, une dalle plate", "Two steps to the north-west, at the foot of the menhir, lies a flat stone"},
    {"menhir", {120, 86, false}, 122, 88, 2, "11:00", 'F', "A deux pas au nord-ouest, la dalle plate du menhir", "Two steps to the north-west, the menhir's flat stone"},
    {"church", {110, 61, true}, 110, 63, 1, "11:00", 'R', "Un pas plus au nord, le porche", "One step further north, the porch"},
    {"quay", {136, 62, true}, 134, 62, 1, "11:00", 'R', "Un pas à l'est, l'embarcadère", "One step to the east, the landing stage"},
    {"inn", {123, 62, true}, 123, 64, 1, "11:00", 'R', "Un pas plus au nord, sa porte basse", "One step further north, its low door"},
    {"bakery", {91, 63, true}, 91, 65, 1, "11:00", 'R', "Un pas plus au nord, la porte de la boulangerie", "One step further north, the bakery door"},
    {"cemetery", {86, 55, true}, 86, 57, 1, "11:00", 'R', "Un pas plus au nord, son entrée, au pied du mur", "One step further north, its entrance, by the wall"},
    {"doctor", {88, 68, true}, 88, 66, 1, "11:00", 'R', "Un pas au sud, la porte du docteur Morvan", "One step to the south, Doctor Morvan's door"},
    {"gendarmerie", {98, 68, true}, 98, 66, 1, "11:00", 'R', "Un pas au sud, la porte de la gendarmerie", "One step to the south, the door of the police station"},
    {"square", {116, 71, true}, 116, 69, 1, "11:00", 'R', "Un pas plus au sud, le puits", "One step further south, the well"},
    {"calvary", {82, 104, true}, 82, 102, 1, "11:00", 'R', "Un pas plus au sud, le calvaire du carrefour", "One step further south, the calvary at the crossroads"},
    {"farm", {68, 92, true}, 70, 92, 1, "11:00", 'R', "Un pas à l'ouest, la cour de Rosalie", "One step to the west, Rosalie's yard"},
    {"gwendal", {100, 106, true}, 100, 104, 1, "11:00", 'R', "Un pas au sud, la porte de Gwendal", "One step to the south, Gwendal's door"},
    {"cabin", {113, 138, false}, 113, 137, 1, "11:00", 'R', "Un pas plus au sud, la porte de la cabane de Johnny", "One step further south, the door of Johnny's cabin"},
    {"cabin", {113, 138, false}, 113, 137, 1, "11:00", 'F', "Un pas plus au sud, la porte de la cabane de Johnny", "One step further south, the door of Johnny's cabin"},
    {"cove", {131, 131, false}, 130, 131, 1, "11:00", 'R', "Un pas à l'est, au bord de l'eau, des traces mouillées", "One step to the east, at the water's edge, wet footprints"},
    {"cove", {131, 131, false}, 130, 131, 1, "11:00", 'F', "Des traces mouillées mènent un pas plus loin", "Wet footprints lead one step further"},
    {"camp", {127, 94, true}, 129, 94, 1, "11:00", 'R', "Un pas à l'ouest, la tente de Flint", "One step to the west, Flint's tent"},
    {"camp", {127, 94, true}, 125, 92, 1, "11:00", 'R', "Un pas au sud-est, la tente de Flint", "One step to the south-east, Flint's tent"},
    {"cliffs", {138, 112, true}, 137, 110, 1, "11:00", 'R', "Un pas plus au sud, le bord des falaises", "One step further south, the edge of the cliffs"},
    {"post", {63, 141, true}, 63, 139, 1, "11:00", 'R', "Un pas plus au sud, le guichet de la poste ; sa cabine téléphonique est à quelques pas au nord-ouest", "One step further south, the post office counter; its telephone box is a few steps to the north-west"},
    {"telephone", {58, 133, true}, 65, 133, 6, "11:00", 'R', "Un peu plus à l'ouest, la cabine téléphonique de la poste", "A little way to the west, the telephone box of the post office"},
    {"telephone", {58, 133, true}, 65, 132, 6, "11:00", 'R', "Un peu plus à l'ouest, la cabine téléphonique de la poste", "A little way to the west, the telephone box of the post office"},
    {"mill", {112, 120, true}, 112, 118, 1, "11:00", 'R', "Un pas plus au sud, sa porte qui grince", "One step further south, its creaking door"},
    {"mill", {112, 120, true}, 111, 122, 1, "11:00", 'R', "Un pas plus au nord, sa porte qui grince", "One step further north, its creaking door"},
    {"point", {33, 66, true}, 31, 65, 1, "11:00", 'R', "Vers l'est, au bout de la pointe, une plaque de bronze", "To the east, at the tip of the point, a bronze plaque"},
    {"wreck", {50, 26, true}, 52, 26, 1, "17:48", 'R', "Des débris flottent sur l'eau, un peu plus à l'ouest", "Wreckage is floating on the water, a little further west"},
    {"wreck", {50, 26, true}, 48, 26, 1, "17:48", 'R', "Des débris flottent sur l'eau, un peu plus à l'est", "Wreckage is floating on the water, a little further east"},
    {"wreck", {50, 26, true}, 50, 28, 1, "17:48", 'R', "Des débris flottent sur l'eau, un peu plus au nord", "Wreckage is floating on the water, a little further north"},
    {"wreck", {50, 26, true}, 50, 24, 1, "17:48", 'R', "Des débris flottent sur l'eau, un peu plus au sud", "Wreckage is floating on the water, a little further south"},
};

}  // namespace roziz_hints
