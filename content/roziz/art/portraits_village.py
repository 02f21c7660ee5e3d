# SPDX-License-Identifier: CC-BY-SA-4.0
# The village's places as portraits: harbour, inn, church, houses, shops.

import scene as sc
from scene import W, H
from ink import INK, PAPER


def harbour(s):                         # 0 LE PORT
    sc.sky(s, 40, 2, 0)
    sc.cloud(s, 30, 12, 30)
    sc.sea(s, 40)
    # the quay running out from the right, paved, its stone edge towards us
    s.poly([(131, 48), (131, 103), (58, 103), (92, 48)], 'paving', INK)
    s.poly([(58, 103), (92, 48), (88, 48), (50, 103)], 'rock', INK)
    for (x, y) in ((86, 58), (77, 72), (66, 88)):
        s.rect(x, y - 5, x + 3, y, INK)
        s.rect(x - 1, y - 6, x + 4, y - 5, INK)
        s.line([(x + 1, y - 4), (x + 1, y - 1)], PAPER)
    s.line([(67, 84), (40, 92)], INK)
    # the harbour office at the end of the quay
    sc.house(s, 108, 48, 20, 16, roof=8, walls='bricks', door_at=8,
             windows=(), chimney=True)
    # crates and a barrel waiting on the quay
    for (x, y) in ((100, 92), (112, 92), (106, 82)):
        s.rect(x, y - 10, x + 11, y, 8, INK)
        s.rect(x + 2, y - 8, x + 9, y - 2, None, PAPER)
    s.ellipse(84, 90, 94, 94, 6, INK)
    s.rect(84, 92, 94, 102, 'planks', INK)
    # the crane: a lattice mast on its base, the jib over the water
    s.rect(90, 62, 104, 66, INK)
    s.line([(97, 62), (97, 12)], INK, 3)
    for y in range(16, 60, 6):
        s.line([(96, y), (98, y + 5)], PAPER)
    s.line([(97, 12), (56, 22)], INK, 2)
    s.line([(97, 12), (103, 20), (103, 62)], INK)
    s.line([(62, 21), (62, 36)], INK)
    s.line([(60, 37), (62, 39), (64, 37)], INK)
    # two fishing boats at their moorings
    sc.boat(s, 4, 64, 34, mast=26)
    sc.boat(s, 10, 92, 42, mast=34)
    sc.frame(s)


def inn(s):                             # 1 L'AUBERGE
    sc.sky(s, 60, 2, 0)
    s.rect(0, 80, W - 1, H - 1, 'paving')
    s.line([(0, 80), (W - 1, 80)], INK)
    sc.house(s, 30, 80, 86, 30, roof=18, side=10, walls='stone',
             windows=((8, 8), (24, 8), (56, 8), (72, 8)), door_at=40,
             chimney=True)
    s.rect(72, 62, 78, 80, INK)
    s.ellipse(72, 58, 78, 66, INK)
    # the swinging sign on its iron bracket off the corner: a jug on it
    s.line([(6, 44), (30, 44)], INK, 2)
    s.line([(30, 52), (20, 44)], INK)
    for x in (9, 23):
        s.line([(x, 44), (x, 48)], INK)
    s.rect(6, 48, 26, 62, PAPER, INK)
    s.rect(12, 51, 19, 59, 10, INK)
    s.line([(19, 52), (22, 55), (19, 58)], INK)
    s.poly([(12, 51), (10, 49), (14, 51)], INK)
    # a bench and barrels by the wall
    s.rect(84, 86, 118, 88, 12, INK)
    for x in (86, 116):
        s.line([(x, 89), (x, 94)], INK, 2)
    for x in (8, 24):
        s.ellipse(x, 82, x + 12, 86, 6, INK)
        s.rect(x, 84, x + 12, 100, 'planks', INK)
        s.ellipse(x, 98, x + 12, 102, 'planks', INK)
        s.line([(x, 88), (x + 12, 88)], INK)
        s.line([(x, 96), (x + 12, 96)], INK)
    sc.frame(s)


def church(s):                          # 2 L'EGLISE
    sc.sky(s, 70, 2, 0)
    s.rect(0, 70, W - 1, H - 1, 'grass')
    sc.church(s, 22, 80, 92, 30)
    # the churchyard wall and its gate piers across the foreground
    s.rect(0, 86, 52, 96, 'stone', INK)
    s.rect(80, 86, W - 1, 96, 'stone', INK)
    for x in (48, 80):
        s.rect(x, 80, x + 4, 96, 6, INK)
        s.ellipse(x - 1, 77, x + 5, 82, INK)
    sc.road(s, [(52, 103), (56, 80)], [(80, 103), (72, 80)], PAPER)
    sc.pine(s, 118, 86, 34)
    for x in (8, 20):
        s.rect(x, 100, x + 1, 103, INK)
    sc.frame(s)


def presbytery(s):                      # 3 LE PRESBYTERE
    sc.sky(s, 60, 2, 0)
    s.rect(0, 76, W - 1, H - 1, 'grass')
    sc.house(s, 30, 82, 60, 32, roof=20, side=8, walls=2,
             windows=((6, 6), (44, 6), (44, 18)), door_at=26)
    # the rose bush by the door, flowers left as paper
    s.ellipse(8, 62, 52, 84, 'foliage', INK)
    for (x, y) in ((14, 68), (22, 64), (30, 70), (40, 66), (18, 76),
                   (36, 76), (46, 72)):
        s.rect(x, y, x + 2, y + 2, PAPER)
        s.dot(x + 1, y + 1)
    s.rect(52, 70, 62, 82, 'planks', INK)
    # the bicycle stand, left empty
    for x in (86, 96, 106, 116):
        s.line([(x, 96), (x, 88), (x + 2, 86), (x + 4, 86), (x + 6, 88),
                (x + 6, 96)], INK)
    s.line([(82, 96), (126, 96)], INK, 2)
    sc.frame(s)


def manor(s):                           # 5 LE MANOIR
    sc.sky(s, 56, 3, 0)
    s.rect(0, 78, W - 1, H - 1, 'grass')
    x0, x1, base, top = 12, 120, 78, 34
    s.rect(x0, top, x1, base, 'stone', INK)
    s.poly([(x0 - 3, top), (x0 + 10, top - 16), (x1 - 10, top - 16),
            (x1 + 3, top)], 'tiles', INK)
    for cx in (26, 102):
        s.rect(cx, top - 26, cx + 6, top - 12, 'bricks', INK)
        s.rect(cx - 1, top - 27, cx + 7, top - 25, INK)
    # tall windows on two floors and a door between pillars
    for x in (20, 38, 84, 102):
        for y in (top + 4, top + 24):
            s.rect(x, y, x + 9, y + 14, 13, INK)
            s.line([(x + 4, y), (x + 4, y + 14)], INK)
            s.line([(x, y + 5), (x + 9, y + 5)], INK)
            s.line([(x + 1, y + 1), (x + 1, y + 4)], PAPER)
    s.rect(60, 54, 72, base, 'planks', INK)
    s.ellipse(60, 50, 72, 58, 'planks', INK)
    s.rect(56, 50, 58, base, 4, INK)
    s.rect(74, 50, 76, base, 4, INK)
    # ivy up the left corner
    s.poly([(x0, base), (x0, top + 6), (x0 + 8, top), (x0 + 14, top + 20),
            (x0 + 6, top + 30), (x0 + 10, base)], 'foliage', INK)
    # the gate: iron bars between two stone posts
    for x in range(30, 103, 3):
        s.line([(x, 84), (x, 101)], INK)
        s.dot(x, 83)
    s.line([(28, 88), (104, 88)], INK)
    s.line([(28, 99), (104, 99)], INK)
    for x in (22, 104):
        s.rect(x, 80, x + 6, 103, 'stone', INK)
    sc.frame(s)


def surgery(s):                         # 6 LE CABINET
    sc.room(s, 1, floor_y=72)
    # panelling below the dado rail
    s.rect(0, 50, W - 1, 72, 5)
    s.line([(0, 50), (W - 1, 50)], INK, 2)
    for x in range(6, W, 22):
        s.rect(x, 54, x + 16, 68, 2, INK)
    sc.window(s, 8, 8, 22, 30, lit=True)
    s.rect(4, 6, 34, 8, INK)
    # a shelf of jars
    s.rect(40, 28, 80, 30, 12, INK)
    for k, x in enumerate(range(42, 78, 7)):
        h = 8 + (k % 2) * 3
        s.rect(x, 28 - h, x + 5, 27, [4, 8, 2, 10, 6][k % 5], INK)
        s.rect(x + 1, 27 - h - 2, x + 4, 27 - h, INK)
    # the doctor's framed diploma
    s.rect(44, 36, 66, 46, PAPER, INK)
    sc.text(s, 46, 38, 'DR M')
    # the desk with its drawers, a lamp and papers
    s.poly([(14, 60), (70, 60), (76, 66), (8, 66)], 2, INK)
    s.rect(8, 66, 76, 92, 10, INK)
    for y in (70, 78):
        s.rect(12, y, 32, y + 6, 4, INK)
        s.rect(52, y, 72, y + 6, 4, INK)
        s.dot(22, y + 3, PAPER)
        s.dot(62, y + 3, PAPER)
    s.rect(36, 68, 48, 92, INK)
    s.rect(22, 58, 30, 60, INK)
    s.line([(26, 58), (26, 52)], INK)
    s.ellipse(19, 46, 33, 54, INK)
    s.rect(19, 50, 33, 54, INK)
    s.poly([(40, 56), (56, 55), (58, 60), (42, 61)], PAPER, INK)
    # the skeleton, pale against its dark cupboard
    s.rect(88, 6, 122, 92, 14, INK)
    x = 105
    s.ellipse(x - 5, 10, x + 5, 21, PAPER, INK)
    s.rect(x - 3, 14, x - 2, 16, INK)
    s.rect(x + 2, 14, x + 3, 16, INK)
    s.line([(x - 2, 19), (x + 2, 19)], INK)
    s.line([(x, 22), (x, 58)], PAPER, 2)
    for y in range(27, 45, 4):
        s.line([(x - 8, y + 3), (x, y), (x + 8, y + 3)], PAPER)
    s.line([(x - 9, 25), (x + 9, 25)], PAPER)
    s.line([(x - 9, 25), (x - 12, 42), (x - 10, 58)], PAPER, 2)
    s.line([(x + 9, 25), (x + 12, 42), (x + 10, 58)], PAPER, 2)
    s.ellipse(x - 8, 50, x + 8, 58, None, PAPER)
    s.line([(x - 5, 58), (x - 7, 86)], PAPER, 2)
    s.line([(x + 5, 58), (x + 7, 86)], PAPER, 2)
    s.line([(x - 10, 88), (x - 6, 88)], PAPER)
    s.line([(x + 6, 88), (x + 10, 88)], PAPER)
    sc.frame(s)


def macomber_house(s):                  # 8 CHEZ MACOMBER
    sc.sky(s, 50, 2, 0)
    s.rect(0, 88, W - 1, H - 1, 1)
    s.line([(0, 88), (W - 1, 88)], INK)
    s.rect(14, 32, 118, 88, 1, INK)
    s.poly([(10, 32), (30, 12), (102, 12), (122, 32)], 'tiles', INK)
    s.rect(92, 6, 98, 20, 'bricks', INK)
    # windows above with their shutters open
    for x in (26, 58, 90):
        s.rect(x, 38, x + 14, 52, 13, INK)
        s.line([(x + 7, 38), (x + 7, 52)], INK)
        s.rect(x - 7, 38, x - 1, 52, 'hlines', INK)
        s.rect(x + 15, 38, x + 21, 52, 'hlines', INK)
    # the shop window with vases and a clock
    s.rect(18, 60, 82, 86, PAPER, INK)
    s.rect(16, 58, 84, 60, INK)
    for (x, h) in ((22, 14), (34, 10), (62, 16), (74, 9)):
        s.ellipse(x, 86 - h, x + 8, 86, 8, INK)
        s.rect(x + 2, 84 - h - 3, x + 6, 86 - h + 1, 8, INK)
    s.rect(46, 64, 58, 86, 12, INK)
    s.ellipse(47, 66, 57, 76, PAPER, INK)
    s.line([(52, 71), (52, 67)], INK)
    s.line([(52, 71), (55, 72)], INK)
    s.ellipse(50, 78, 54, 82, PAPER)
    s.rect(94, 62, 108, 88, 'planks', INK)
    s.dot(105, 76, PAPER)
    sc.frame(s)


def square(s):                          # 12 LA PLACE
    sc.sky(s, 40, 2, 0)
    # shop fronts along the back of the square
    fronts = ((0, 22, 8), (22, 30, 2), (52, 26, 10), (78, 30, 3), (108, 24, 7))
    for x, w, t in fronts:
        top = 28 + (x * 7) % 12
        s.rect(x, top, x + w, 66, t, INK)
        s.rect(x + 3, 52, x + w - 3, 66, 13, INK)
        s.rect(x + 4, top + 6, x + 10, top + 14, PAPER if t > 6 else 13, INK)
    s.rect(0, 66, W - 1, H - 1, 'paving')
    s.line([(0, 66), (W - 1, 66)], INK)
    # the well with its little roof and bucket
    s.ellipse(46, 82, 86, 90, 'stone', INK)
    s.rect(46, 86, 86, 98, 'stone', INK)
    s.ellipse(46, 94, 86, 102, 'stone', INK)
    s.ellipse(50, 83, 82, 89, INK)
    for x in (50, 80):
        s.rect(x, 58, x + 2, 86, INK)
    s.poly([(44, 60), (66, 50), (88, 60)], 'tiles', INK)
    s.line([(52, 66), (80, 66)], INK)
    s.line([(66, 66), (66, 76)], INK)
    s.rect(63, 76, 69, 81, 8, INK)
    # a bench and a lamp post
    s.rect(8, 84, 34, 86, 12, INK)
    s.rect(8, 78, 34, 80, 12, INK)
    for x in (10, 32):
        s.line([(x, 86), (x, 92)], INK, 2)
    s.line([(110, 100), (110, 56)], INK, 2)
    s.rect(106, 100, 114, 102, INK)
    s.poly([(104, 48), (116, 48), (113, 56), (107, 56)], PAPER, INK)
    s.poly([(104, 48), (110, 43), (116, 48)], INK)
    sc.frame(s)


def post_office(s):                     # 13 LA POSTE
    sc.sky(s, 50, 2, 0)
    s.rect(0, 84, W - 1, H - 1, 1)
    s.line([(0, 84), (W - 1, 84)], INK)
    sc.house(s, 8, 84, 70, 36, roof=16, side=8, walls='bricks',
             windows=((8, 14),), door_at=44, chimney=True)
    s.rect(28, 52, 58, 60, PAPER, INK)
    sc.text(s, 34, 54, 'POSTE')
    s.rect(30, 64, 40, 76, 13, INK)
    # the letter box on its post
    s.rect(62, 62, 70, 72, INK)
    s.line([(63, 65), (69, 65)], PAPER)
    # the telephone box beside it
    s.rect(98, 30, 122, 96, INK)
    s.poly([(96, 30), (110, 20), (124, 30)], INK)
    s.rect(103, 31, 117, 37, PAPER, INK)
    sc.text(s, 105, 32, 'TEL')
    for y in (40, 54, 68, 82):
        for x in (101, 111):
            s.rect(x, y, x + 8, y + 11, 3)
    sc.frame(s)


def gwendal_house(s):                   # 14 CHEZ GWENDAL
    sc.sky(s, 50, 2, 0)
    s.rect(0, 84, W - 1, H - 1, 'grass')
    s.rect(16, 50, 112, 86, 'stone', INK)
    # a deep thatched roof, rounded over the eaves
    s.poly([(10, 54), (24, 22), (104, 22), (118, 54), (112, 58), (16, 58)],
           'thatch', INK)
    s.line([(24, 22), (104, 22)], INK, 2)
    s.rect(98, 12, 106, 26, 'stone', INK)
    for x in (28, 84):
        sc.window(s, x, 64, 12, 12)
    sc.door(s, 56, 64, 14, 22)
    # lobster pots stacked by the door
    for (x, y) in ((72, 90), (88, 90), (80, 80)):
        s.ellipse(x, y - 10, x + 14, y + 2, 'cross', INK)
        s.rect(x, y - 4, x + 14, y + 2, 'cross', INK)
        s.line([(x, y + 2), (x + 14, y + 2)], INK)
    sc.frame(s)


def gendarmerie(s):                     # 22 LA GENDARMERIE
    sc.sky(s, 60, 2, 0)
    s.rect(0, 86, W - 1, H - 1, 1)
    s.line([(0, 86), (W - 1, 86)], INK)
    sc.house(s, 18, 86, 80, 38, roof=18, side=10, walls=2,
             windows=(), chimney=True)
    for x in (26, 78):
        sc.window(s, x, 66, 10, 12)
    sc.door(s, 50, 66, 16, 20)
    s.rect(26, 52, 90, 60, PAPER, INK)
    sc.text(s, 37, 54, 'GENDARMERIE')
    # the flagpole and the tricolour, its red band dotted grey
    s.line([(114, 86), (114, 12)], INK, 2)
    s.dot(114, 10)
    s.rect(86, 14, 112, 30, PAPER, INK)
    s.rect(86, 14, 94, 30, INK)
    s.rect(103, 14, 112, 30, 6, INK)
    sc.frame(s)


def bakery(s):                          # 24 LA BOULANGERIE
    s.rect(0, 0, W - 1, 20, 'bricks')
    s.rect(0, 20, W - 1, 92, 2)
    s.rect(10, 22, 122, 32, PAPER, INK)
    sc.text(s, 44, 25, 'BOULANGERIE')
    # the striped awning with its scalloped edge
    s.poly([(4, 34), (128, 34), (132, 48), (0, 48)], 'vlines', INK)
    for x in range(0, W, 8):
        s.ellipse(x, 46, x + 8, 52, INK)
    # the window of loaves and the door
    s.rect(10, 54, 84, 90, PAPER, INK)
    for (x, y, w) in ((14, 74, 30), (44, 74, 34), (16, 84, 24), (42, 84, 18),
                      (62, 84, 18)):
        s.ellipse(x, y, x + w, y + 6, 10, INK)
        for k in range(x + 5, x + w - 2, 6):
            s.line([(k, y + 1), (k + 2, y + 4)], PAPER)
    for (x, y) in ((18, 60), (38, 58), (58, 60)):
        s.ellipse(x, y, x + 14, y + 10, 8, INK)
        s.line([(x + 4, y + 3), (x + 10, y + 3)], PAPER)
    s.rect(94, 54, 120, 92, 'planks', INK)
    s.rect(98, 58, 116, 72, 13, INK)
    s.rect(0, 92, W - 1, H - 1, 'stone')
    s.line([(0, 92), (W - 1, 92)], INK)
    sc.frame(s)


PLACES = {0: harbour, 1: inn, 2: church, 3: presbytery, 5: manor,
          6: surgery, 8: macomber_house, 12: square, 13: post_office,
          14: gwendal_house, 22: gendarmerie, 24: bakery}

