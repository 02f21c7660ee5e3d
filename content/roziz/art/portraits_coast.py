# SPDX-License-Identifier: CC-BY-SA-4.0
# The island's shores as portraits: lighthouse, beach, cliffs, coves, sea.

import ink
import scene as sc
from scene import W, H
from ink import INK, PAPER


def gull(s, x, y, w=4):
    s.line([(x - w, y - 1), (x - w // 2, y - 2), (x, y), (x + w // 2, y - 2),
            (x + w, y - 1)], INK)


def foam(s, x, y, w):
    for k in range(0, w, 5):
        s.ellipse(x + k, y - 2, x + k + 6, y + 2, PAPER)
        s.dot(x + k + 3, y - 2)


def lighthouse(s):                      # 4 LE PHARE
    sc.sky(s, 64, 4, 0)
    sc.cloud(s, 90, 16, 28)
    sc.sea(s, 64)
    # the rocks it stands on, the keeper's house beside it
    s.poly([(22, 103), (34, 80), (48, 72), (100, 70), (118, 80), (130, 103)],
           'rock', INK)
    s.poly([(100, 70), (118, 80), (130, 103), (110, 103), (104, 84)], 12)
    sc.house(s, 80, 74, 28, 16, roof=9, walls=2, door_at=16,
             windows=((4, 4),), chimney=True)
    sc.lighthouse(s, 56, 76, 54)
    foam(s, 16, 100, 14)
    foam(s, 118, 96, 12)
    for (x, y) in ((8, 80), (14, 90), (112, 66)):
        s.line([(x, y), (x + 8, y)], PAPER)
    gull(s, 26, 30, 5)
    gull(s, 38, 22, 4)
    sc.frame(s)


def cabin(s):                           # 7 LA CABANE
    sc.sky(s, 46, 2, 0)
    sc.sea(s, 46, 58)
    # the dune the cabin leans on
    s.poly([(0, 103), (0, 60), (30, 52), (80, 56), (131, 64), (131, 103)],
           1, INK)
    for x in range(4, 128, 9):
        y = 64 + (x * 5) % 12
        s.line([(x, y), (x - 2, y - 5)], INK)
        s.line([(x, y), (x + 1, y - 6)], INK)
    # a ramshackle cabin of planks, roof askew, patched
    s.poly([(36, 88), (36, 56), (80, 54), (82, 88)], 'planks', INK)
    s.poly([(30, 58), (50, 38), (70, 38), (88, 56)], 12, INK)
    s.rect(54, 44, 62, 50, 'cross', INK)
    s.rect(50, 66, 60, 88, INK)
    s.rect(40, 62, 46, 70, PAPER, INK)
    s.line([(40, 66), (46, 66)], INK)
    # nets drying on two poles
    for x in (90, 124):
        s.line([(x, 90), (x, 52)], INK, 2)
    s.line([(90, 54), (124, 54)], INK)
    s.poly([(91, 55), (123, 55), (118, 80), (96, 82)], 'cross', INK)
    # the dog's kennel
    s.poly([(8, 92), (8, 80), (16, 72), (24, 80), (24, 92)], 'planks', INK)
    s.ellipse(12, 82, 20, 90, INK)
    s.rect(12, 86, 20, 92, INK)
    sc.frame(s)


def beach(s):                           # 18 LA GRANDE PLAGE
    sc.sky(s, 34, 3, 0)
    sc.cloud(s, 70, 10, 30)
    sc.sea(s, 34, 56)
    # the wet edge, then sand, dunes with marram grass at the back
    s.poly([(0, 56), (40, 60), (90, 58), (131, 62), (131, 66), (0, 64)], 6)
    s.rect(0, 64, W - 1, H - 1, 1)
    s.line([(0, 64), (131, 66)], INK)
    s.poly([(70, 103), (84, 74), (110, 68), (131, 72), (131, 103)], 3, INK)
    for x in range(80, 128, 9):
        y = 80 - (x - 76) // 8 + (x * 7) % 5
        for dx, h in ((-4, 7), (-1, 10), (2, 8), (5, 5)):
            s.line([(x, y + 2), (x + dx, y + 2 - h)], INK)
    # the rowing boat pulled up on the sand, its oars beside it
    s.poly([(10, 82), (56, 80), (50, 92), (16, 92)], 10, INK)
    s.line([(12, 83), (54, 81)], PAPER)
    for x in (24, 36):
        s.line([(x, 84), (x + 1, 90)], INK)
    s.line([(18, 98), (60, 94)], INK, 2)
    s.line([(22, 100), (64, 97)], INK, 2)
    for (x, y) in ((100, 40), (108, 36)):
        gull(s, x, y)
    sc.frame(s)


def cliffs(s):                          # 19 LES FALAISES
    sc.sky(s, 50, 3, 0)
    sc.sea(s, 50)
    # the cliff face falling to the sea, grass on its top
    s.poly([(0, 14), (44, 10), (62, 18), (70, 40), (64, 60), (76, 84),
            (70, 103), (0, 103)], 'rock', INK)
    s.poly([(0, 14), (44, 10), (62, 18), (50, 20), (20, 18), (0, 20)],
           'grass', INK)
    s.poly([(62, 18), (70, 40), (64, 60), (58, 40)], 12)
    s.poly([(64, 60), (76, 84), (70, 103), (60, 84)], 12)
    # rocks at its foot in the foam
    sc.rock(s, 78, 94, 18, 8)
    sc.rock(s, 96, 100, 14, 6)
    foam(s, 70, 96, 36)
    foam(s, 92, 102, 20)
    for (x, y, w) in ((90, 24, 5), (104, 30, 4), (116, 20, 5), (84, 40, 3)):
        gull(s, x, y, w)
    sc.frame(s)


def cove(s):                            # 21 LA CRIQUE
    sc.sky(s, 36, 3, 0)
    sc.sea(s, 36, 70, 30, 100)
    # rocks closing the cove on both sides; a cave in the right one
    s.poly([(0, 103), (0, 20), (16, 16), (34, 30), (40, 60), (30, 80),
            (46, 103)], 'rock', INK)
    s.poly([(131, 103), (131, 14), (110, 18), (96, 34), (92, 60), (104, 80),
            (90, 103)], 'rock', INK)
    s.ellipse(104, 50, 124, 78, INK)
    s.rect(104, 64, 124, 80, INK)
    # the pebble beach
    s.poly([(30, 80), (40, 70), (92, 70), (104, 80), (90, 103), (46, 103)],
           1, INK)
    for k in range(36):
        x = 44 + ink._hash(k, 1) % 50
        y = 74 + ink._hash(k, 2) % 26
        s.ellipse(x, y, x + 3, y + 2, None, INK)
    foam(s, 40, 70, 52)
    sc.frame(s)


def point(s):                           # 25 LA POINTE
    sc.sky(s, 54, 3, 0)
    sc.sea(s, 54)
    # the rocky point reaching into the sea
    s.poly([(0, 60), (40, 52), (84, 60), (110, 72), (100, 80), (60, 82),
            (0, 90)], 'rock', INK)
    s.poly([(0, 60), (40, 52), (84, 60), (60, 62), (20, 62)], 'grass', INK)
    # a wind-bent tree, leaning away from the west
    s.line([(30, 58), (34, 44), (44, 34), (56, 30)], INK, 3)
    s.poly([(30, 34), (40, 22), (56, 18), (76, 22), (90, 30), (74, 30),
            (84, 36), (60, 36), (44, 40)], 'foliage', INK)
    s.poly([(44, 36), (56, 30), (74, 30), (60, 36)], 13)
    # the small landing stage on piles
    s.rect(92, 74, 126, 77, 'planks', INK)
    for x in (96, 106, 116, 124):
        s.rect(x, 78, x + 1, 90, INK)
    s.line([(124, 77), (124, 70)], INK)
    foam(s, 100, 84, 16)
    sc.frame(s)


def dinghy(s, x, y, w):
    """A small open boat seen from above its side, on the water line y."""
    s.poly([(x, y - 7), (x + w, y - 10), (x + w - 5, y), (x + 4, y + 1)], 12,
           INK)
    s.poly([(x + 3, y - 6), (x + w - 3, y - 9), (x + w - 6, y - 5),
            (x + 5, y - 3)], PAPER, INK)
    s.line([(x + w // 2, y - 7), (x + w // 2 - 1, y - 4)], INK)
    for k in range(0, w - 6, 4):
        s.line([(x + 5 + k, y + 3), (x + 6 + k, y + 3)], INK)
        s.line([(x + 7 + k, y + 5), (x + 8 + k, y + 5)], INK)


def bay(s):                             # 26 LA BAIE
    sc.sky(s, 36, 2, 0)
    # hills round the bay, fields and a farm on their slopes
    s.ellipse(-40, 22, 80, 70, 'hlines3', INK)
    s.ellipse(50, 14, 180, 74, 5, INK)
    s.line([(70, 30), (100, 46), (131, 40)], INK)
    sc.house(s, 20, 40, 12, 6, roof=4, walls=PAPER, chimney=False)
    sc.tree(s, 96, 30, 4, 3)
    sc.tree(s, 110, 28, 4, 3)
    # the shore's curve at the foot of the hills
    s.poly([(0, 50), (40, 46), (90, 46), (131, 52), (131, 54), (0, 54)], 1,
           INK)
    # calm water with long thin ripples
    s.rect(0, 54, W - 1, H - 1, PAPER)
    for k in range(26):
        x = ink._hash(k, 11) % 120
        y = 58 + ink._hash(k, 12) % 44
        s.line([(x, y), (x + 4 + (y - 54) // 4, y)], INK)
    s.line([(0, 54), (W - 1, 54)], INK)
    # dinghies at their moorings, buoys beside them
    for (x, y, w) in ((10, 72, 30), (70, 64, 24), (62, 94, 36)):
        dinghy(s, x, y, w)
        s.line([(x + w, y - 10), (x + w + 10, y - 2)], INK)
        s.ellipse(x + w + 9, y - 3, x + w + 13, y, PAPER, INK)


def boathouse(s):                       # 29 LE HANGAR
    sc.sky(s, 40, 2, 0)
    sc.sea(s, 70)
    s.rect(0, 60, W - 1, 70, 1)
    # the shed on the water's edge, big doors open
    s.rect(10, 30, 80, 70, 'planks', INK)
    s.poly([(4, 32), (45, 12), (86, 32)], 12, INK)
    s.rect(26, 40, 64, 70, INK)
    s.line([(45, 40), (45, 70)], 8)
    # the slipway running down into the sea, a boat on its trolley
    s.poly([(26, 70), (64, 70), (80, 103), (40, 103)], 'hlines', INK)
    s.poly([(84, 60), (124, 58), (120, 70), (88, 70)], 12, INK)
    s.line([(86, 61), (122, 59)], PAPER)
    s.rect(90, 71, 118, 73, INK)
    for x in (94, 112):
        s.ellipse(x - 3, 72, x + 3, 78, PAPER, INK)
        s.dot(x, 75)
    sc.frame(s)


def open_sea(s):                        # 31 LA MER
    sc.sky(s, 44, 3, 0)
    sc.cloud(s, 20, 14, 34)
    # the island far off on the horizon
    s.poly([(70, 44), (80, 38), (96, 36), (104, 40), (116, 44)], 10, INK)
    s.line([(90, 36), (90, 32)], INK)
    sc.sea(s, 44)
    for (x, y) in ((10, 70), (40, 84), (80, 66), (100, 92), (60, 98)):
        s.poly([(x, y), (x + 6, y - 4), (x + 12, y)], PAPER, INK)
    gull(s, 40, 30, 8)
    s.line([(40, 30), (40, 31)], INK)
    sc.frame(s)


PLACES = {4: lighthouse, 7: cabin, 18: beach, 19: cliffs, 21: cove,
          25: point, 26: bay, 29: boathouse, 31: open_sea}

