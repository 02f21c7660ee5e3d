# SPDX-License-Identifier: CC-BY-SA-4.0
# The island of Roziz as data: coast, roads, buildings and places, in screen pixels.
# Used by draw_map.py (the picture and the place grid) and plan_walk.py.

ROAD, GREEN, RED, WATER = 0, 1, 2, 3

# Outline of the island, clockwise from the north tip (screen x, row).
COAST = [
    (70, 13), (76, 8), (86, 6), (94, 10), (97, 20), (96, 32), (99, 43),
    (105, 50), (116, 54), (127, 56), (128, 62), (139, 62), (140, 66),
    (140, 102), (138, 118), (134, 128), (134, 136), (126, 141), (116, 146),
    (100, 149), (82, 150), (72, 148), (60, 146), (50, 141), (45, 132),
    (45, 125), (34, 125), (18, 124), (7, 112), (4, 98), (4, 80), (6, 64),
    (10, 55), (20, 50), (33, 48), (48, 50), (60, 53), (68, 53), (69, 40),
    (68, 26),
]

# The bay of the monks, cut into the west: its mouth opens to the south-west.
# Its southern part holds the zoom panel's box, with water all round it.
BAY = [
    (34, 59), (40, 62), (47, 70), (53, 78), (55, 82), (58, 88), (58, 100),
    (52, 108), (45, 114), (44, 121), (30, 121), (10, 121), (0, 121), (0, 112),
    (14, 108), (19, 101), (30, 92), (33, 80), (33, 64),
]

# Islets off the coast, out of the boats' lanes.
ISLETS = [
    [(110, 38), (115, 35), (118, 39), (114, 43)],
    [(14, 131), (20, 128), (24, 133), (18, 137)],
    [(132, 146), (136, 144), (138, 148), (134, 150)],
]

# Roads, one pixel wide, as polylines.
ROADS = [
    # main road, north tip to the post office (the walks of the demonstration)
    [(80, 11), (78, 17), (78, 44), (82, 52), (82, 104), (70, 122), (66, 128),
     (63, 141)],
    # harbour quay and the east road
    [(128, 62), (137, 62)],
    [(137, 62), (137, 111)],
    # village street
    [(83, 66), (136, 66)],
    # spurs to the doors of the village
    [(110, 61), (110, 65)],        # church
    [(102, 62), (102, 65)],        # presbytery
    [(123, 62), (123, 65)],        # inn
    [(91, 63), (91, 65)],          # bakery
    [(98, 67), (98, 68)],          # gendarmerie
    [(88, 67), (88, 68)],          # doctor
    [(116, 67), (116, 71)],        # square (the piper's spot)
    [(136, 73), (135, 73)],        # Macomber's house
    # west road to the manor, north to the boathouse, west to the abbey
    [(81, 74), (64, 74)],
    [(72, 73), (72, 58), (69, 55)],
    [(71, 58), (50, 55), (36, 55), (26, 60), (19, 70), (19, 78)],
    # farm road
    [(81, 92), (68, 92)],
    # south road: the calvary to the east road
    [(83, 104), (136, 104)],
    [(100, 105), (100, 106)],      # Gwendal's house
    # road to the mill and down to the beach
    [(112, 105), (112, 120), (108, 128), (106, 136)],
    # coastal path from the beach road to the cove, track across the moor
    [(108, 128), (118, 131), (130, 131)],
    [(136, 92), (127, 94), (122, 88)],
    [(114, 130), (113, 137)],
    # cemetery lane
    [(86, 65), (86, 55)],
]

# Buildings: filled red rectangles (x0, y0, x1, y1), inclusive.
BUILDINGS = {
    "lighthouse": (78, 8, 82, 10),
    "church": (106, 56, 114, 60),
    "presbytery": (99, 58, 104, 61),
    "inn": (119, 58, 126, 61),
    "bakery": (88, 59, 93, 62),
    "gendarmerie": (95, 69, 101, 72),
    "doctor": (85, 69, 91, 72),
    "macomber": (128, 71, 133, 75),
    "manor": (55, 71, 62, 77),
    "boathouse": (64, 54, 67, 56),
    "farm": (60, 89, 66, 95),
    "gwendal": (97, 107, 103, 110),
    "mill": (113, 121, 116, 124),
    "post": (57, 142, 64, 145),
    "phone": (57, 132, 59, 134),
    "cabin": (114, 137, 117, 139),
    "abbey": (14, 79, 24, 85),
    "camp": (124, 93, 126, 95),
    "harbour_office": (130, 58, 133, 61),
    # the village's other houses, and farms along the south road
    "house1": (95, 59, 97, 61), "house2": (116, 58, 117, 61), "house3": (103, 69, 107, 71),
    "house4": (124, 69, 127, 71), "house5": (83, 59, 84, 61), "house6": (87, 106, 90, 108),
    "house7": (121, 106, 124, 108), "house8": (128, 64, 131, 64),
    # the menhir, standing north of its flat stone
    "menhir": (120, 83, 120, 85),
}

# Woods (dithered red and green) and the moor (sparse red) as polygons.
WOODS = [
    [(72, 24), (92, 22), (94, 34), (88, 46), (74, 46), (70, 36)],
    [(8, 66), (18, 60), (28, 64), (30, 76), (24, 90), (10, 92), (6, 80)],
    [(46, 116), (58, 110), (62, 120), (56, 132), (48, 130)],
]
MOOR = [
    [(104, 78), (136, 78), (136, 100), (116, 100), (104, 92)],
    [(8, 96), (26, 96), (22, 106), (8, 108)],
]
# Hedges between the fields: short red lines on the green.
HEDGES = [
    [(86, 80), (100, 80)], [(86, 88), (100, 88)], [(100, 76), (100, 100)],
    [(86, 110), (98, 114)], [(84, 120), (104, 120)], [(92, 112), (92, 132)],
    [(120, 108), (132, 108)], [(120, 108), (122, 128)], [(66, 100), (78, 100)],
    [(66, 80), (66, 88)], [(40, 58), (54, 66)],
]
# The cemetery: a walled plot with crosses.
CEMETERY = (83, 47, 91, 54)

# Rocks at the end of the cove path, beside the spot where the snorkel lies.
COVE_ROCKS = [(132, 130), (132, 131), (132, 132), (133, 131)]

# Screen areas the game draws over the map; no travel mode may reach them
# (see draw_map.py). The cursor is taken off before every terrain read, so
# it needs no room of its own.
ZOOM_PANEL = (24, 103, 39, 116)   # x0, row0, x1, row1; x 38 and 39 stay road colour
CLOCK_CENTRE = (26, 27)
CLOCK_HANDS = 9     # every pixel this close is green: the hands' reach
CLOCK_FACE = 12     # outer edge of the face, drawn red

# Places where something is met: name -> (x, row). Doors stand on roads where
# a road leads there.
PLACES = {
    "start": (136, 62),
    "quay": (136, 62),
    "lighthouse": (80, 11),
    "church": (110, 61),
    "presbytery": (102, 62),
    "inn": (123, 62),
    "bakery": (91, 63),
    "gendarmerie": (98, 68),
    "doctor": (88, 68),
    "square": (116, 71),
    "macomber": (135, 73),
    "manor": (64, 74),
    "gate": (68, 74),
    "boathouse": (69, 55),
    "abbey": (19, 78),
    "farm": (68, 92),
    "calvary": (82, 104),
    "gwendal": (100, 106),
    "mill": (112, 120),
    "beach_path": (106, 136),
    "cabin": (113, 138),
    "post": (63, 141),
    "phone": (58, 133),
    "cemetery": (86, 55),
    "camp": (127, 94),
    "menhir": (120, 86),
    "cove": (131, 131),
    "cove_path": (130, 131),
    "cliffs": (138, 112),
    "marsh": (56, 124),
    "point": (33, 66),
    "bay_stage": (54, 81),
    "beach": (81, 150),
    "wreck": (50, 26),
    "mooring": (140, 54),
}

# Landing stages: (land, water).
STAGES = [((136, 62), (136, 61)), ((68, 53), (67, 52)), ((81, 150), (82, 151)),
          ((33, 66), (34, 66)), ((54, 81), (54, 82))]
BIKES = [(110, 62), (137, 69)]

# Portrait of each place, for the place grid: (portrait, anchor points).
# A cell takes the portrait of the nearest anchor; water cells show the sea
# or the bay.
PORTRAIT_ANCHORS = [
    (0, [(136, 62), (132, 60), (140, 56)]),
    (1, [(123, 62)]),
    (2, [(110, 61)]),
    (3, [(102, 62)]),
    (4, [(80, 11), (80, 17)]),
    (5, [(64, 74), (58, 74)]),
    (6, [(88, 68)]),
    (7, [(113, 138)]),
    (8, [(135, 73)]),
    (9, [(112, 120)]),
    (10, [(19, 78), (18, 84)]),
    (11, [(86, 52)]),
    (12, [(116, 71), (124, 70)]),
    (13, [(63, 141), (58, 133)]),
    (14, [(100, 106)]),
    (15, [(68, 92), (62, 98)]),
    (16, [(82, 32), (86, 40), (18, 66), (12, 74), (54, 120)]),
    (17, [(14, 100), (106, 92)]),
    (18, [(88, 144), (98, 146), (122, 140)]),
    (19, [(138, 112), (136, 124)]),
    (20, [(120, 86)]),
    (21, [(131, 131)]),
    (22, [(98, 68)]),
    (23, [(123, 94)]),
    (24, [(91, 63)]),
    (25, [(33, 66), (28, 56)]),
    (27, [(82, 104)]),
    (28, [(56, 124), (52, 128), (48, 136)]),
    (29, [(69, 55)]),
    (30, [(94, 84), (92, 126), (72, 112), (126, 112), (100, 96), (76, 62)]),
]
