# SPDX-License-Identifier: CC-BY-SA-4.0
# The things and scenes among the figures, and the empty box.

from figure import W, H
from ink import INK, PAPER


def body_in_armchair(s):                # 7
    # the armchair: a high padded back between two wings
    s.rect(4, 1, 27, 31, 2, INK)
    for (x, y) in ((9, 6), (16, 5), (22, 6), (9, 14), (22, 14)):
        s.dot(x, y)
    s.rect(0, 14, 6, 33, 10, INK)
    s.rect(25, 14, 31, 33, 10, INK)
    # the old man slumped in it, head fallen on his right shoulder
    s.poly([(7, 33), (7, 24), (11, 19), (21, 19), (25, 24), (25, 33)], INK)
    s.poly([(13, 19), (15, 24), (17, 19)], PAPER, INK)
    s.ellipse(15, 7, 27, 19, PAPER, INK)
    s.line([(16, 11), (21, 7), (26, 9)], INK, 2)
    # closed eyes, open mouth
    s.line([(18, 12), (20, 13)], INK)
    s.line([(22, 11), (24, 12)], INK)
    s.rect(21, 15, 22, 16, INK)
    # an arm hanging over the chair's edge
    s.line([(24, 22), (28, 28), (28, 33)], INK, 2)
    s.rect(27, 33, 29, 35, PAPER, INK)
    # the floor, the overturned teacup and its spill
    s.line([(0, 35), (W - 1, 35)], INK)
    s.ellipse(6, 36, 20, 39, 6)
    s.poly([(16, 34), (22, 33), (23, 37), (17, 38)], PAPER, INK)
    s.line([(16, 35), (17, 38)], INK)
    s.ellipse(13, 35, 16, 37, None, INK)


def ghost(s):                           # 16
    s.poly([(2, 39), (5, 18), (9, 6), (16, 2), (23, 6), (27, 18), (30, 39),
            (25, 36), (20, 39), (15, 35), (10, 39), (6, 36)], 5, INK)
    s.ellipse(10, 7, 22, 22, INK)
    for x in (13, 18):
        s.rect(x, 13, x + 1, 14, PAPER)
    # hands raised out of the sleeves
    for x, d in ((4, -1), (28, 1)):
        s.poly([(x - 3 * d, 30), (x, 14), (x + 2 * d, 14),
                (x + d, 30)], 5, INK)
        s.ellipse(x - 2, 8, x + 2, 14, PAPER, INK)
        for k in (-2, 0, 2):
            s.line([(x + k, 9), (x + k, 6)], INK)


def snorkel(s):                         # 17
    # the diving mask, strap behind
    s.ellipse(2, 4, 29, 20, None, INK)
    s.rect(5, 6, 26, 18, INK)
    s.rect(7, 8, 14, 15, 3)
    s.rect(17, 8, 24, 15, 3)
    s.line([(8, 9), (10, 9)], PAPER)
    s.line([(18, 9), (20, 9)], PAPER)
    # the tube lying diagonally with its mouthpiece
    s.line([(4, 37), (27, 24)], INK, 3)
    s.line([(5, 36), (26, 24)], PAPER)
    s.line([(27, 24), (29, 21), (30, 19)], INK, 3)
    s.rect(1, 34, 6, 39, INK)
    s.rect(2, 36, 4, 37, PAPER)


def parchment(s):                       # 18
    # a scroll torn in two: the halves drift apart along a ragged edge
    left = [(2, 6), (15, 6), (13, 10), (16, 14), (12, 19), (15, 24),
            (12, 29), (14, 34), (2, 34)]
    right = [(18, 4), (30, 4), (30, 32), (17, 32), (19, 27), (16, 22),
             (20, 17), (17, 12), (19, 8)]
    for pts in (left, right):
        s.poly(pts, PAPER, INK)
    # rolled ends top and bottom
    for (x0, x1, y) in ((0, 15, 3), (0, 14, 34), (17, 31, 1), (17, 31, 32)):
        s.rect(x0, y, x1, y + 3, 10, INK)
        s.line([(x0 + 1, y + 1), (x1 - 1, y + 1)], PAPER)
    # lines of writing, cut off at the tear
    for y in range(10, 32, 3):
        for x in range(4, 12, 3):
            s.line([(x, y), (x + 1, y)], INK)
        for x in range(21, 29, 3):
            s.line([(x, y - 1), (x + 1, y - 1)], INK)


def trunk(s):                           # 19
    # a sea trunk, its arched lid lifted a little off the body
    s.rect(1, 19, 30, 36, 'hlines3', INK)
    s.poly([(1, 16), (3, 10), (28, 8), (30, 13), (30, 16)], 6, INK)
    s.line([(3, 10), (28, 8)], INK)
    s.poly([(1, 17), (30, 16), (30, 18), (1, 19)], INK)
    for x in (6, 23):
        s.rect(x, 9, x + 2, 36, INK)
    s.rect(1, 26, 30, 27, INK)
    # the big padlock and the side handles
    s.ellipse(12, 18, 19, 25, None, INK)
    s.rect(11, 22, 20, 31, INK)
    s.dot(15, 25, PAPER)
    s.line([(15, 26), (15, 28)], PAPER)
    s.rect(0, 22, 1, 25, INK)
    s.rect(30, 22, 31, 25, INK)
    s.line([(0, 37), (W - 1, 37)], INK)


def hanged_man(s):                      # 21
    s.rect(0, 1, W - 1, 4, 'planks', INK)
    s.line([(16, 5), (16, 10)], INK)
    # a limp silhouette, head bent forward
    s.ellipse(13, 10, 20, 17, INK)
    s.poly([(11, 18), (21, 18), (22, 30), (10, 30)], INK)
    s.line([(11, 19), (9, 29)], INK, 2)
    s.line([(21, 19), (23, 29)], INK, 2)
    s.line([(13, 30), (13, 38)], INK, 2)
    s.line([(18, 30), (19, 38)], INK, 2)
    s.line([(19, 38), (21, 39)], INK)
    s.line([(13, 38), (11, 39)], INK)


def safe(s):                            # 22
    s.rect(2, 3, 29, 37, 12, INK)
    s.rect(5, 6, 26, 34, 6, INK)
    # the dial with its marks, the handle below
    s.ellipse(10, 10, 21, 21, PAPER, INK)
    s.ellipse(14, 14, 17, 17, INK)
    for (x, y) in ((15, 11), (15, 20), (11, 15), (20, 15)):
        s.dot(x, y)
    s.line([(15, 15), (15, 12)], INK)
    s.rect(13, 25, 18, 27, INK)
    s.line([(15, 24), (15, 30)], INK, 2)
    s.rect(5, 37, 8, 39, INK)
    s.rect(23, 37, 26, 39, INK)


def bicycle(s):                         # 23
    for cx in (7, 25):
        s.ellipse(cx - 6, 22, cx + 6, 35, None, INK)
        s.ellipse(cx - 5, 23, cx + 5, 34, None, INK)
        s.dot(cx, 28)
    # frame, saddle, handlebar and the wicker basket at the front
    s.line([(7, 28), (14, 18), (24, 18), (25, 28)], INK, 2)
    s.line([(7, 28), (16, 29), (14, 18)], INK, 2)
    s.line([(16, 29), (24, 18)], INK)
    s.line([(13, 16), (17, 16)], INK, 2)
    s.line([(24, 18), (22, 12)], INK)
    s.line([(20, 12), (25, 12)], INK, 2)
    s.rect(23, 13, 31, 19, 'cross', INK)


def radio_bench(s):                     # 24
    s.rect(0, 30, W - 1, 32, 12, INK)
    s.line([(2, 33), (2, 39)], INK, 2)
    s.line([(29, 33), (29, 39)], INK, 2)
    # radio set with two dials
    s.rect(2, 10, 18, 29, 10, INK)
    s.rect(4, 12, 16, 17, PAPER, INK)
    s.line([(7, 12), (7, 17)], INK)
    for x in (4, 12):
        s.ellipse(x, 20, x + 4, 26, PAPER, INK)
        s.dot(x + 2, 22)
    # headphones on top, tape recorder with two reels
    s.ellipse(4, 2, 16, 12, None, INK)
    s.rect(3, 6, 5, 10, INK)
    s.rect(15, 6, 17, 10, INK)
    s.rect(20, 18, 31, 29, 4, INK)
    for x in (21, 26):
        s.ellipse(x, 19, x + 4, 23, PAPER, INK)
        s.dot(x + 2, 21)
    # the soldering iron and its lead
    s.line([(19, 35), (30, 34)], INK, 2)
    s.line([(7, 36), (19, 35)], INK)


def letter(s):                          # 25
    s.poly([(3, 7), (28, 4), (30, 31), (5, 35)], PAPER, INK)
    s.line([(4, 20), (29, 17)], INK)
    for k in range(4):
        y = 9 + k * 2
        s.line([(7, y + 1), (24 - 3 * (k == 3), y - 1)], INK)
    # the wax seal on the fold
    s.ellipse(12, 21, 21, 30, INK)
    s.ellipse(15, 24, 18, 27, 8)
    s.line([(14, 30), (12, 34)], INK, 2)
    s.line([(19, 30), (21, 34)], INK, 2)


def dog(s):                             # 26
    # a shaggy dog sitting, facing us
    s.poly([(5, 39), (6, 26), (10, 19), (22, 19), (26, 26), (27, 39)],
           8, INK)
    for x in (9, 13, 19, 23):
        s.line([(x, 24), (x - 1, 28)], PAPER)
    s.rect(10, 31, 13, 39, 3, INK)
    s.rect(19, 31, 22, 39, 3, INK)
    # the head: one ear pricked up, one flopped, tongue out
    s.ellipse(8, 4, 24, 21, 3, INK)
    s.poly([(8, 10), (8, 0), (14, 5)], INK)
    s.poly([(21, 5), (28, 8), (27, 18), (23, 15)], INK)
    s.rect(11, 9, 13, 11, INK)
    s.rect(18, 9, 20, 11, INK)
    s.ellipse(11, 12, 21, 20, PAPER, INK)
    s.rect(14, 12, 18, 14, INK)
    s.line([(16, 15), (16, 17)], INK)
    s.rect(15, 18, 17, 23, PAPER, INK)


def telephone(s):                       # 30
    s.rect(7, 3, 24, 36, 'planks', INK)
    s.rect(9, 6, 22, 14, 12, INK)
    # the two bells, the mouthpiece horn, the crank at the side
    for x in (10, 17):
        s.ellipse(x, 7, x + 5, 12, PAPER, INK)
    s.rect(14, 18, 17, 22, INK)
    s.ellipse(11, 21, 20, 27, INK)
    s.ellipse(13, 22, 18, 25, 8)
    s.line([(24, 18), (28, 18), (28, 23)], INK, 2)
    s.rect(27, 23, 30, 25, INK)
    # the earpiece hanging on its cord
    s.line([(7, 18), (3, 22), (3, 28)], INK)
    s.rect(1, 28, 5, 36, INK)
    s.rect(0, 35, 6, 37, INK)


def stone_monk(s):                      # 31
    s.rect(4, 35, 27, 39, 'stone', INK)
    s.poly([(6, 35), (8, 14), (12, 8), (20, 8), (24, 14), (26, 35)],
           'stone', INK)
    s.ellipse(10, 3, 22, 16, 7, INK)
    s.ellipse(12, 7, 20, 16, 12, INK)
    s.rect(14, 10, 15, 11, INK)
    s.rect(17, 10, 18, 11, INK)
    # the open book, and the carved word
    s.poly([(4, 19), (16, 22), (28, 19), (28, 31), (16, 33), (4, 31)],
           PAPER, INK)
    s.line([(16, 22), (16, 33)], INK)
    s.bitmap(5, 23, [".##..", "#..#.", "#..#.", "#.##.", ".###."])
    s.bitmap(11, 23, ["#..#", "#..#", "#..#", "#..#", ".##."])
    s.bitmap(17, 23, ["###", ".#.", ".#.", ".#.", "###"])
    s.bitmap(21, 23, ["###.", "#..#", "#..#", "#..#", "###."])


def iron_box(s):                        # 33
    # the lid thrown open behind the box
    s.poly([(4, 20), (6, 8), (25, 8), (27, 20)], 10, INK)
    # coins heaped over the rim
    for (x, y) in ((8, 18), (13, 16), (18, 17), (23, 18), (11, 20), (16, 20),
                   (21, 20)):
        s.ellipse(x - 3, y - 2, x + 3, y + 2, PAPER, INK)
        s.dot(x, y)
    # the box itself, rusty iron with two bands
    s.rect(2, 22, 29, 35, 6, INK)
    s.rect(2, 22, 29, 23, INK)
    for x in (7, 23):
        s.rect(x, 22, x + 1, 35, INK)
    # a string of pearls over the front, coins spilled on the floor
    for k, x in enumerate(range(10, 22, 2)):
        s.dot(x, 24 + min(k, 5 - k), PAPER)
    for (x, y) in ((5, 38), (27, 38)):
        s.ellipse(x - 3, y - 1, x + 3, y + 1, PAPER, INK)
    s.line([(0, 36), (W - 1, 36)], INK)


def motor_boat(s):                      # 34
    s.rect(0, 31, W - 1, H - 1, 'waves_dense')
    s.poly([(0, 22), (31, 20), (28, 31), (3, 31)], 12, INK)
    s.line([(1, 24), (30, 22)], PAPER)
    # the cabin with portholes, the mast and the exhaust
    s.rect(6, 12, 19, 21, PAPER, INK)
    s.poly([(5, 12), (7, 9), (19, 9), (21, 12)], INK)
    for x in (8, 14):
        s.ellipse(x, 14, x + 3, 17, INK)
    s.line([(13, 9), (13, 1)], INK)
    s.line([(13, 2), (19, 5)], INK)
    s.rect(22, 14, 23, 21, INK)
    s.dot(22, 12, 6)
    s.dot(24, 10, 6)


def nobody(s):                          # 35
    """An empty box: the frame around it is the game's own."""


THINGS = {7: body_in_armchair, 16: ghost, 17: snorkel, 18: parchment,
          19: trunk, 21: hanged_man, 22: safe, 23: bicycle, 24: radio_bench,
          25: letter, 26: dog, 30: telephone, 31: stone_monk, 33: iron_box,
          34: motor_boat, 35: nobody}
