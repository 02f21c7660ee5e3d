# SPDX-License-Identifier: CC-BY-SA-4.0
# The island's inland places as portraits: mill, abbey, farm, moor, woods.

import ink
import scene as sc
from scene import W, H
from ink import INK, PAPER


def ground(s, y, fill='grass'):
    s.rect(0, y, W - 1, H - 1, fill)
    s.line([(0, y), (W - 1, y)], INK)


def mill(s):                            # 9 LE MOULIN
    sc.sky(s, 70, 3, 0)
    sc.cloud(s, 86, 12, 30)
    s.ellipse(-40, 66, 172, 140, 'grass', INK)
    # the tower, its cap, the small door and the great beam behind
    s.poly([(48, 78), (54, 36), (78, 36), (84, 78)], 2, INK)
    s.poly([(54, 78), (60, 36), (62, 36), (58, 78)], 8)
    s.poly([(50, 37), (66, 24), (82, 37)], 'tiles', INK)
    s.rect(62, 62, 70, 78, INK)
    s.rect(68, 44, 72, 50, 13, INK)
    s.line([(66, 36), (100, 88)], INK, 2)
    # four sails in a cross around the hub
    hx, hy = 66, 34
    for (dx, dy) in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        ex, ey = hx + dx * 34, hy + dy * 28
        px, py = -dy * 5, dx * 4
        s.poly([(hx + dx * 6, hy + dy * 5), (ex, ey), (ex + px, ey + py),
                (hx + dx * 6 + px, hy + dy * 5 + py)], 'cross', INK)
        s.line([(hx, hy), (ex, ey)], INK, 2)
    s.ellipse(hx - 3, hy - 3, hx + 3, hy + 3, INK)
    sc.frame(s)


def abbey(s):                           # 10 L'ABBAYE
    sc.sky(s, 60, 3, 0)
    ground(s, 80)
    # the gable ends of the roofless nave, broken off, a lancet in each
    s.poly([(2, 80), (2, 26), (10, 18), (16, 28), (24, 22), (26, 80)],
           'stone', INK)
    s.poly([(106, 80), (106, 36), (114, 26), (122, 40), (130, 32),
            (130, 80)], 'stone', INK)
    for x, top in ((9, 40), (113, 46)):
        s.poly([(x, top + 24), (x, top + 6), (x + 3, top), (x + 6, top + 6),
                (x + 6, top + 24)], INK)
    # the arcade: thick piers under pointed arches, the middle one fallen
    piers = (30, 50, 70, 90)
    for k, x in enumerate(piers):
        top = 42 if k != 2 else 56
        s.rect(x, top, x + 6, 80, 'stone', INK)
        s.rect(x - 1, top - 2, x + 7, top, INK)
    x0, x1 = piers[0] + 6, piers[1]
    mid = (x0 + x1) // 2
    s.poly([(x0 - 6, 42), (mid, 26), (x1 + 6, 42), (x1, 42), (mid, 32),
            (x0, 42)], 'stone', INK)
    x0, x1 = piers[2] + 6, piers[3]
    mid = (x0 + x1) // 2
    s.poly([(mid + 1, 29), (x1 + 6, 42), (x1, 42), (mid + 2, 34)], 'stone',
           INK)
    s.poly([(56, 42), (60, 34), (62, 36), (58, 42)], 'stone', INK)
    # ivy over the left gable, grass on the wall heads
    s.poly([(2, 80), (2, 50), (8, 40), (14, 52), (10, 66), (16, 80)],
           'foliage', INK)
    # the stone monk on his plinth, holding his open book
    s.rect(72, 70, 84, 80, 'stone', INK)
    s.poly([(73, 70), (74, 56), (78, 50), (82, 56), (83, 70)], 6, INK)
    s.ellipse(75, 48, 81, 55, 8, INK)
    s.rect(74, 60, 82, 64, PAPER, INK)
    s.line([(78, 60), (78, 64)], INK)
    # rubble, and the steps down into the crypt
    for (x, y) in ((42, 88), (96, 86), (60, 96)):
        sc.rock(s, x, y, 10, 4)
    s.poly([(6, 103), (10, 86), (38, 86), (42, 103)], 'stone', INK)
    s.poly([(12, 103), (14, 90), (34, 90), (36, 103)], INK)
    for k, y in enumerate((93, 97, 101)):
        s.line([(14 - k, y), (34 + k, y)], PAPER)


def cemetery(s):                        # 11 LE CIMETIERE
    sc.sky(s, 50, 3, 0)
    ground(s, 60)
    s.rect(0, 54, W - 1, 62, 'stone', INK)
    # the yew, dark and spreading
    s.poly([(86, 62), (92, 40), (90, 28), (100, 16), (108, 6), (116, 14),
            (124, 24), (122, 40), (130, 62)], 'foliage', INK)
    s.poly([(110, 12), (122, 26), (120, 42), (126, 60), (112, 60)], 13)
    s.rect(106, 62, 110, 72, INK)
    # crosses, some Celtic with their ring, big in front
    crosses = ((12, 74, 1, False), (34, 70, 1, True), (56, 74, 1, False),
               (76, 72, 1, True), (20, 100, 2, True), (52, 98, 2, False),
               (90, 100, 2, True), (116, 96, 1, False))
    for x, base, k, celtic in crosses:
        h, a = 12 * k, 4 * k
        s.rect(x - k, base - h, x + k, base, 10, INK)
        s.rect(x - a, base - h + a - k, x + a, base - h + a + k, 10, INK)
        if celtic:
            s.ellipse(x - a + k, base - h + k, x + a - k,
                      base - h + 2 * a - k, None, INK)
        s.rect(x - a, base, x + a, base + k + 1, 'stone', INK)
    sc.frame(s)


def farm(s):                            # 15 LA FERME
    sc.sky(s, 50, 2, 0)
    ground(s, 76)
    sc.house(s, 6, 76, 44, 22, roof=14, side=6, walls='stone',
             windows=((6, 5),), door_at=26, chimney=True)
    # the barn: a high roof and wide doors crossed with planks
    s.rect(60, 40, 106, 76, 'planks', INK)
    s.poly([(56, 42), (83, 20), (110, 42)], 12, INK)
    s.rect(72, 54, 94, 76, 2, INK)
    s.line([(72, 54), (94, 76)], INK, 2)
    s.line([(94, 54), (72, 76)], INK, 2)
    # the haystack, the cart, hens
    s.ellipse(108, 52, 131, 84, 'hlines', INK)
    s.rect(106, 76, 131, 84, 'hlines')
    s.rect(28, 86, 62, 94, 'planks', INK)
    s.line([(62, 90), (80, 96)], INK, 2)
    s.ellipse(34, 88, 48, 102, None, INK)
    s.ellipse(35, 89, 47, 101, None, INK)
    s.dot(41, 95)
    for (x, y) in ((90, 94), (104, 98), (116, 92)):
        s.ellipse(x, y - 4, x + 7, y, PAPER, INK)
        s.ellipse(x + 5, y - 7, x + 8, y - 4, PAPER, INK)
        s.dot(x + 9, y - 6)
    sc.frame(s)


def wood(s):                            # 16 LE BOIS
    s.rect(0, 0, W - 1, H - 1, 5)
    # the path winding between the trunks
    s.poly([(48, 103), (60, 66), (66, 50), (72, 50), (78, 66), (96, 103)],
           PAPER, INK)
    # canopy overhead, trunks near and far
    s.rect(0, 0, W - 1, 22, 'foliage')
    s.poly([(0, 22), (20, 30), (44, 24), (70, 32), (96, 22), (131, 30),
            (131, 0), (0, 0)], 'foliage', INK)
    for (x, w) in ((6, 10), (30, 6), (44, 4), (86, 4), (98, 7), (118, 12)):
        s.rect(x, 18, x + w, 103 - (10 - w) * 3, 13, INK)
        s.line([(x + 1, 24), (x + 1, 90 - (10 - w) * 3)], PAPER)
    for x in (56, 78):
        sc.pine(s, x, 54, 28)
    sc.bush(s, 20, 103, 20)
    sc.bush(s, 104, 103, 18)
    sc.frame(s)


def moor(s):                            # 17 LA LANDE
    sc.sky(s, 56, 3, 0)
    sc.cloud(s, 14, 14, 36)
    sc.cloud(s, 76, 24, 30)
    s.ellipse(-20, 48, 90, 64, 6, INK)
    s.ellipse(60, 50, 160, 62, 8, INK)
    # heather darkening towards us, a footpath winding through it
    s.hgrad(0, 56, W - 1, H - 1, 3, 8)
    s.line([(0, 56), (W - 1, 56)], INK)
    s.poly([(56, 103), (62, 84), (74, 72), (70, 62), (74, 58), (78, 62),
            (84, 72), (76, 86), (80, 103)], PAPER, INK)
    # granite boulders and big gorse bushes, spiky against the sky
    s.poly([(8, 82), (14, 70), (30, 66), (42, 72), (46, 84)], 'rock', INK)
    s.poly([(96, 72), (100, 64), (112, 62), (118, 72)], 'rock', INK)
    for (x, y, w) in ((2, 103, 30), (96, 103, 34), (36, 76, 18),
                      (86, 82, 16), (118, 66, 12)):
        h = w // 2
        s.ellipse(x, y - h, x + w, y + 2, 'foliage', INK)
        for k in range(x + 2, x + w - 1, 3):
            s.line([(k, y - h + 2), (k + 1, y - h - 1)], INK)


def menhir(s):                          # 20 LE MENHIR
    sc.sky(s, 70, 3, 0)
    ground(s, 72)
    # the standing stone, lit on its left
    s.poly([(50, 90), (52, 40), (58, 18), (66, 14), (74, 24), (78, 54),
            (80, 90)], 'rock', INK)
    s.poly([(52, 40), (58, 18), (62, 18), (58, 60), (54, 88), (50, 90)], 2)
    s.line([(52, 40), (58, 18)], INK)
    # its fallen companion
    s.poly([(88, 92), (92, 84), (124, 82), (128, 90), (120, 96), (92, 96)],
           'rock', INK)
    for k in range(10):
        x = ink._hash(k, 5) % 120
        y = 76 + ink._hash(k, 6) % 24
        s.ellipse(x, y - 3, x + 8, y, 'foliage', INK)
    sc.frame(s)


def camp(s):                            # 23 LE CAMPEMENT
    sc.sky(s, 56, 2, 0)
    sc.pine(s, 14, 64, 40)
    sc.pine(s, 118, 62, 36)
    ground(s, 64)
    # the tent, its flap open
    s.poly([(24, 92), (60, 40), (96, 92)], 3, INK)
    s.poly([(60, 40), (96, 92), (104, 88), (70, 40)], 10, INK)
    s.poly([(50, 92), (60, 60), (70, 92)], INK)
    s.line([(60, 40), (60, 34)], INK)
    s.line([(24, 92), (14, 98)], INK)
    s.line([(104, 88), (118, 94)], INK)
    # a pick and a spade leaning on it (he digs for the treasure), a camp stove with its pot
    s.line([(92, 98), (108, 62)], INK, 2)
    s.poly([(98, 60), (108, 62), (118, 66), (108, 64)], INK)
    s.line([(112, 98), (120, 66)], INK, 2)
    s.poly([(116, 98), (124, 98), (123, 90), (117, 90)], 8, INK)
    s.line([(118, 66), (123, 66)], INK)
    s.rect(8, 88, 20, 96, 12, INK)
    s.rect(9, 82, 19, 88, 4, INK)
    s.line([(12, 80), (11, 76), (13, 72)], INK)
    sc.frame(s)


def calvary(s):                         # 27 LE CALVAIRE
    sc.sky(s, 60, 3, 0)
    ground(s, 66)
    # two roads crossing at its foot
    s.poly([(0, 96), (56, 72), (76, 72), (131, 90), (131, 100), (0, 103)],
           PAPER, INK)
    s.poly([(54, 66), (62, 66), (30, 103), (10, 103)], PAPER)
    s.line([(54, 66), (10, 103)], INK)
    s.line([(62, 66), (32, 103)], INK)
    # the granite base, the shaft, the cross and the carved figures
    s.rect(62, 70, 100, 82, 'rock', INK)
    s.rect(58, 82, 104, 88, 'rock', INK)
    s.rect(78, 22, 84, 70, 'rock', INK)
    s.rect(66, 28, 96, 34, 'rock', INK)
    s.ellipse(77, 24, 85, 32, 10, INK)
    for x in (66, 92):
        s.rect(x, 52, x + 6, 70, 8, INK)
        s.ellipse(x, 46, x + 6, 53, 6, INK)
    s.rect(80, 10, 82, 22, INK)
    sc.frame(s)


def marsh(s):                           # 28 LE MARAIS
    sc.sky(s, 44, 3, 0)
    ground(s, 44, 4)
    s.rect(0, 40, W - 1, 46, 'foliage')
    s.line([(0, 46), (W - 1, 46)], INK)
    # pools reflecting the pale sky
    for (x, y, w, h) in ((4, 52, 50, 10), (70, 56, 58, 14), (20, 76, 70, 14)):
        s.ellipse(x, y, x + w, y + h, PAPER, INK)
        for k in range(2, h - 1, 3):
            s.line([(x + w // 4 + k, y + k), (x + w * 3 // 4 - k, y + k)], 6)
    # the plank footbridge running back across the water
    s.poly([(52, 103), (60, 58), (66, 58), (80, 103)], 'hlines', INK)
    for x0, x1 in ((52, 60), (80, 66)):
        s.line([(x0, 103), (x1, 58)], INK, 2)
    # reeds crowding the edges, bulrush heads on some
    for k in range(26):
        side = k % 2
        x = (ink._hash(k, 7) % 40) + (90 if side else 0)
        base = 70 + ink._hash(k, 8) % 34
        h = 12 + ink._hash(k, 9) % 14
        lean = (ink._hash(k, 10) % 5) - 2
        s.line([(x, base), (x + lean, base - h)], INK, 1 + k % 2)
        if k % 3 == 0:
            s.ellipse(x + lean - 1, base - h - 2, x + lean + 1, base - h + 4,
                      INK)
    # the heron standing in the far pool
    hx, hy = 108, 44
    s.ellipse(hx - 9, hy, hx + 5, hy + 8, 6, INK)
    s.poly([(hx - 9, hy + 4), (hx - 14, hy + 7), (hx - 8, hy + 7)], INK)
    s.line([(hx + 3, hy + 2), (hx + 6, hy - 4), (hx + 3, hy - 9),
            (hx + 5, hy - 13)], INK, 2)
    s.ellipse(hx + 3, hy - 16, hx + 9, hy - 12, PAPER, INK)
    s.line([(hx + 9, hy - 14), (hx + 16, hy - 13)], INK)
    s.line([(hx + 5, hy - 16), (hx + 1, hy - 15)], INK)
    s.line([(hx - 3, hy + 8), (hx - 3, hy + 20)], INK)
    s.line([(hx, hy + 8), (hx + 1, hy + 20)], INK)


def fields(s):                          # 30 LES CHAMPS
    sc.sky(s, 36, 3, 0)
    # strips of field in perspective, each its own texture, hedges between
    bands = ((36, 44, 'hlines3'), (44, 54, 4), (54, 66, 'grass'),
             (66, 82, 'hlines'), (82, 103, 1))
    for y0, y1, t in bands:
        s.rect(0, y0, W - 1, y1, t)
        s.rect(0, y0, W - 1, y0 + 1, 'foliage')
        s.line([(0, y0), (W - 1, y0)], INK)
    for k in range(-4, 6):
        s.line([(66 + k * 6, 36), (66 + k * 40, 103)], 8)
    # the gate and a scarecrow
    sc.fence(s, 4, 40, 98, 10)
    s.line([(4, 88), (40, 98)], INK)
    x = 94
    s.line([(x, 96), (x, 54)], INK, 2)
    s.line([(x - 16, 66), (x + 16, 64)], INK, 2)
    s.poly([(x - 9, 64), (x + 9, 64), (x + 7, 84), (x - 7, 84)], 'diag', INK)
    s.ellipse(x - 5, 52, x + 5, 62, PAPER, INK)
    s.rect(x - 7, 50, x + 7, 52, INK)
    s.rect(x - 4, 44, x + 4, 50, INK)
    s.dot(x - 2, 56)
    s.dot(x + 2, 56)
    s.line([(x - 2, 59), (x + 2, 59)], INK)
    gull(s, 60, 20)
    sc.frame(s)


def gull(s, x, y, w=4):
    s.line([(x - w, y - 1), (x - w // 2, y - 2), (x, y), (x + w // 2, y - 2),
            (x + w, y - 1)], INK)


PLACES = {9: mill, 10: abbey, 11: cemetery, 15: farm, 16: wood, 17: moor,
          20: menhir, 23: camp, 27: calvary, 28: marsh, 30: fields}
