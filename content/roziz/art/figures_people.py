# SPDX-License-Identifier: CC-BY-SA-4.0
# The island's people as figures: one drawing function per figure number.

import figure as f
from figure import CX, W
from ink import INK, PAPER


def pastor(s):                          # 0
    y = f.bust(s, dict(fill=INK, width=13), 'bald', eye='glasses',
               mouth_kind='flat', w=6)
    # white preaching bands under the chin
    s.poly([(CX - 3, 27), (CX - 1, 27), (CX - 1, 34), (CX - 4, 34)], PAPER)
    s.poly([(CX + 1, 27), (CX + 3, 27), (CX + 4, 34), (CX + 1, 34)], PAPER)
    f.hair(s, kind='short', fill=6, w=6)
    f.eyes(s, y, 'glasses')
    # the bible held against the chest
    s.rect(5, 31, 13, 39, INK)
    s.rect(6, 32, 12, 38, INK)
    s.line([(9, 33), (9, 37)], PAPER)
    s.line([(7, 34), (11, 34)], PAPER)
    s.line([(13, 32), (13, 39)], PAPER)


def gwendal(s):                         # 1
    f.bust(s, dict(fill='hlines', lapels='vneck'), 'curly', mouth_kind='smile')
    # hands in pockets: the arms hang down to the box's bottom
    s.line([(6, 32), (8, 39)], INK)
    s.line([(25, 32), (23, 39)], INK)


def johnny(s):                          # 2
    f.bust(s, dict(fill=9, width=15), 'long', hair_fill=INK,
           beard_kind='full', brow='bushy')
    # woolly hat, ribbed
    s.ellipse(CX - 8, 0, CX + 8, 12, INK)
    s.rect(CX - 8, 7, CX + 8, 10, 'vlines', INK)
    # the net bag's strap across the chest and the bag at the side
    s.line([(9, 28), (25, 39)], INK, 2)
    s.ellipse(22, 30, 31, 39, 'cross', INK)


def macomber(s):                        # 3
    f.bust(s, dict(fill='cross', width=16, lapels='shirt'), 'parted',
           hair_fill=INK, beard_kind='moustache', w=8, jaw=1,
           mouth_kind='smile')
    # a bow tie instead of the tie
    s.rect(CX - 1, 29, CX + 1, 38, PAPER)
    s.poly([(CX - 4, 28), (CX, 30), (CX - 4, 32)], INK)
    s.poly([(CX + 4, 28), (CX, 30), (CX + 4, 32)], INK)
    # the cane's crook at the right
    s.line([(28, 39), (28, 27)], INK, 2)
    s.line([(28, 27), (29, 25), (31, 25), (31, 28)], INK)


def doctor(s):                          # 4
    y = f.bust(s, dict(fill=13, lapels='shirt'), 'bald', beard_kind='full',
               beard_fill=PAPER, eye=None, mouth_kind=None)
    # pince-nez: two small rings on the nose
    for x in (CX - 6, CX + 2):
        s.ellipse(x, y - 2, x + 4, y + 2, None, INK)
    s.line([(CX - 2, y - 1), (CX + 2, y - 1)], INK)
    s.dot(CX - 4, y)
    s.dot(CX + 4, y)
    s.line([(CX + 6, y + 1), (CX + 7, y + 5)], INK)
    # the black bag
    s.rect(19, 31, 31, 39, INK)
    s.line([(22, 31), (23, 28), (27, 28), (28, 31)], INK)
    s.line([(20, 33), (30, 33)], PAPER)
    s.dot(25, 35, PAPER)


def dickson(s):                         # 5
    y = f.bust(s, dict(fill=14, width=16, lapels='buttons'), None,
               hat_kind='cap', brow='angry', w=8, jaw=1)
    # no pipe: he lost it at the manor's gate this morning
    # scar across the left cheek
    s.line([(CX - 6, y + 2), (CX - 3, y + 6)], INK)
    s.dot(CX - 5, y + 5)
    # broad collar of the pea jacket
    s.poly([(CX - 8, 28), (CX - 3, 28), (CX, 34), (CX - 6, 33)], 8, INK)
    s.poly([(CX + 8, 28), (CX + 3, 28), (CX, 34), (CX + 6, 33)], 8, INK)


def gendarme(s):                        # 6
    # the cape spreads wide from the shoulders
    s.poly([(1, 39), (5, 30), (11, 27), (21, 27), (27, 30), (31, 39)], INK)
    s.line([(CX, 29), (CX, 39)], 8)
    f.bust(s, None, None, hat_kind='kepi', beard_kind='walrus',
           brow='bushy')
    s.rect(CX - 3, 25, CX + 3, 27, PAPER, INK)
    # the notebook and pencil
    s.rect(20, 31, 27, 38, PAPER, INK)
    for yy in (33, 35):
        s.line([(22, yy), (26, yy)], INK)
    s.line([(18, 38), (22, 30)], INK)


def keeper(s):                          # 8
    f.bust(s, dict(fill=4, width=15, lapels='buttons'), None,
           hat_kind='sou_wester', beard_kind='moustache', brow='bushy')
    # shine on the oilskins
    s.line([(5, 33), (7, 30)], PAPER)
    s.line([(26, 33), (24, 30)], PAPER)
    # the lantern held up at the side
    s.line([(27, 30), (27, 14)], INK, 2)
    s.line([(26, 8), (28, 6), (30, 8)], INK)
    s.rect(24, 9, 31, 17, PAPER, INK)
    s.rect(26, 11, 29, 15, 5, INK)
    s.rect(24, 17, 31, 18, INK)


def postmistress(s):                    # 9
    f.bust(s, dict(fill=10, lapels='vneck'), 'bun', hair_fill=8,
           eye='glasses', mouth_kind='lips')
    # the counter grille in front of her
    s.rect(0, 30, W - 1, 39, None, INK)
    for x in range(0, W, 4):
        s.line([(x, 30), (x, 39)], INK)
    s.line([(0, 34), (W - 1, 34)], INK)
    # the rubber stamp in her hand
    s.rect(22, 22, 25, 27, INK)
    s.rect(20, 27, 27, 29, INK)
    s.ellipse(21, 19, 26, 23, INK)


def innkeeper(s):                       # 10
    f.shoulders(s, INK, 28, width=16)
    f.head(s, 11, 8, 8, jaw=1)
    # dark hair drawn back under the coiffe, showing at the temples
    s.poly([(CX - 8, 20), (CX - 7, 13), (CX + 7, 13), (CX + 8, 20),
            (CX + 5, 15), (CX - 5, 15)], INK)
    f.face(s, 19, 'dots', 'flat', 'plain', 'lips')
    f.earrings(s, 11, 8, 8)
    # the tall white lace coiffe, ribbons falling beside the face
    s.poly([(CX - 7, 0), (CX + 7, 0), (CX + 5, 13), (CX - 5, 13)], PAPER, INK)
    for x in (CX - 3, CX, CX + 3):
        s.line([(x, 2), (x, 11)], 'checker')
    s.line([(CX - 5, 4), (CX + 5, 4)], 'checker')
    s.line([(CX - 6, 13), (CX - 9, 16), (CX - 9, 27)], INK)
    s.line([(CX + 6, 13), (CX + 9, 16), (CX + 9, 27)], INK)
    # the apron's bib, white on the dark dress
    s.rect(CX - 5, 30, CX + 5, 39, PAPER, INK)
    s.line([(CX - 5, 30), (CX - 8, 28)], PAPER)
    s.line([(CX + 5, 30), (CX + 8, 28)], PAPER)
    # a jug in her hand
    s.rect(0, 29, 8, 39, 4, INK)
    s.line([(8, 31), (11, 33), (8, 37)], INK, 2)
    s.poly([(0, 29), (0, 26), (4, 29)], INK)


def baker(s):                           # 11
    f.bust(s, dict(fill=PAPER, lapels='vneck'), None,
           beard_kind='moustache', mouth_kind='smile', top=7, h=9)
    # tall puffed baker's cap
    s.ellipse(CX - 8, 0, CX + 8, 9, PAPER, INK)
    s.rect(CX - 7, 6, CX + 7, 10, PAPER, INK)
    s.line([(CX - 3, 2), (CX - 4, 7)], INK)
    s.line([(CX + 3, 2), (CX + 4, 7)], INK)
    # apron strings and the long loaf under the arm
    s.line([(4, 34), (28, 34)], INK)
    s.poly([(1, 28), (4, 26), (30, 36), (28, 39)], 6, INK)
    for x in (9, 15, 21):
        s.line([(x, 29 + (x - 9) // 3), (x + 2, 28 + (x - 9) // 3)], PAPER)


def farmer_wife(s):                     # 12
    f.bust(s, dict(fill=8, width=14), None, hat_kind='scarf',
           mouth_kind='smile', w=7)
    # the pitchfork upright at her side, tines above the head
    s.line([(28, 39), (28, 8)], INK, 2)
    s.line([(25, 8), (31, 8)], INK)
    for x in (25, 28, 31):
        s.line([(x, 8), (x, 1)], INK)
    # a hen at the bottom corner
    s.ellipse(1, 32, 9, 39, PAPER, INK)
    s.ellipse(6, 29, 10, 33, PAPER, INK)
    s.dot(8, 30)
    s.poly([(10, 31), (12, 32), (10, 33)], INK)
    s.line([(7, 28), (8, 27)], INK)
    s.line([(2, 33), (1, 30)], INK)


def piper(s):                           # 13
    y = f.bust(s, dict(fill=INK, lapels='vneck'), 'short', mouth_kind=None,
               top=7, h=9)
    # round felt hat with a wide brim and a ribbon
    s.ellipse(CX - 6, 1, CX + 6, 9, INK)
    s.ellipse(CX - 12, 6, CX + 12, 10, INK)
    s.line([(CX - 6, 6), (CX + 6, 6)], PAPER)
    # the bag under his arm, checked cloth, its three drones over the
    # shoulder with their tassels
    for (x0, x1) in ((3, 1), (7, 4), (11, 8)):
        s.line([(x0 + 2, 30), (x1, 12 + x0)], INK, 2)
        s.rect(x1 - 1, 10 + x0, x1 + 1, 11 + x0, INK)
    s.line([(1, 15), (0, 20)], INK)
    s.ellipse(1, 27, 17, 39, PAPER, INK)
    s.rect(2, 29, 16, 38, 'cross')
    s.ellipse(1, 27, 17, 39, None, INK)
    # the chanter from his lips down, fingers on its holes
    s.line([(CX, y + 7), (CX + 3, 39)], INK, 2)
    s.ellipse(CX + 1, 30, CX + 6, 34, PAPER, INK)
    s.ellipse(CX + 2, 35, CX + 7, 39, PAPER, INK)


def old_fisherman(s):                   # 14
    y = f.bust(s, dict(fill='hlines3', width=15), 'bald', beard_kind='full',
               beard_fill=PAPER, eye='closed', brow='bushy', mouth_kind=None,
               nose_kind='big')
    f.pipe(s, y + 7)
    # the net across his hands
    s.rect(0, 32, W - 1, 39, 'cross', INK)
    s.line([(0, 32), (W - 1, 32)], INK)


def agathe(s):                          # 20
    # crouched low in the box, a shawl over head and shoulders
    s.poly([(0, 39), (2, 26), (CX, 6), (29, 26), (31, 39)], 'diag', INK)
    s.ellipse(CX - 6, 11, CX + 6, 29, PAPER, INK)
    s.ellipse(CX - 5, 10, CX + 5, 15, INK)
    # wide eyes above the hands pressed on her mouth
    for x in (CX - 5, CX + 2):
        s.rect(x, 16, x + 3, 19, None, INK)
        s.rect(x + 1, 17, x + 2, 18, INK)
    s.line([(CX - 5, 14), (CX - 2, 15)], INK)
    s.line([(CX + 5, 14), (CX + 2, 15)], INK)
    for x0, x1 in ((CX - 8, CX), (CX, CX + 8)):
        s.ellipse(x0, 21, x1, 31, PAPER, INK)
        for x in range(x0 + 2, x1 - 1, 2):
            s.line([(x, 22), (x, 26)], INK)
    # knees drawn up under the shawl
    s.ellipse(3, 31, 15, 41, 10, INK)
    s.ellipse(16, 31, 28, 41, 10, INK)


def flint(s, armed=False):              # 27, 32
    f.bust(s, dict(fill=INK, width=13, lapels='shirt'), None, w=6, h=11,
           top=6, eye='wide' if armed else 'dots',
           brow='angry' if armed else 'flat', nose_kind='hook',
           mouth_kind='grin' if armed else 'flat')
    # yachting cap: white crown, black band and peak
    s.ellipse(CX - 9, 0, CX + 9, 8, PAPER, INK)
    s.rect(CX - 7, 7, CX + 7, 9, INK)
    s.poly([(CX - 7, 9), (CX + 10, 9), (CX + 8, 11), (CX - 7, 11)], INK)
    s.rect(CX - 1, 3, CX + 1, 5, INK)
    if armed:
        # the revolver held out across the foreground, barrel to the left
        s.rect(0, 28, 14, 31, INK)
        s.dot(1, 27)
        s.rect(13, 27, 20, 33, INK)
        for x in (15, 18):
            s.line([(x, 28), (x, 32)], PAPER)
        s.poly([(18, 33), (22, 33), (25, 39), (19, 39)], INK)
        s.line([(14, 33), (14, 35), (18, 35)], INK)
        # the fist round the grip
        s.ellipse(17, 31, 27, 39, PAPER, INK)
        for yy in (33, 35, 37):
            s.line([(18, yy), (24, yy)], INK)
    else:
        # binoculars on the chest
        s.line([(CX - 5, 28), (CX - 3, 32)], INK)
        s.line([(CX + 5, 28), (CX + 3, 32)], INK)
        s.rect(CX - 6, 32, CX - 1, 39, INK)
        s.rect(CX + 1, 32, CX + 6, 39, INK)
        s.rect(CX - 5, 36, CX - 2, 39, 8)
        s.rect(CX + 2, 36, CX + 5, 39, 8)


def gossip(s):                          # 28
    # hunched: the back rises behind a low head
    s.poly([(0, 39), (2, 24), (10, 14), (20, 16), (30, 28), (31, 39)], INK)
    f.bust(s, None, None, hat_kind=None, top=12, w=7, h=9, eye='small',
           brow='angry', nose_kind='hook', mouth_kind='frown')
    s.ellipse(CX - 8, 10, CX + 8, 20, INK)
    s.ellipse(CX - 6, 16, CX + 6, 31, PAPER, INK)
    f.face(s, 21, 'small', 'angry', 'hook', 'frown')
    # the basket on her arm
    s.rect(18, 32, 30, 39, 'cross', INK)
    s.ellipse(18, 27, 30, 37, None, INK)


def sexton(s):                          # 29
    f.bust(s, dict(fill=12), 'bald', brow='flat', mouth_kind='smile',
           nose_kind='big')
    s.rect(CX - 7, 31, CX + 7, 39, PAPER, INK)
    # a big ring of keys at his apron
    s.ellipse(CX - 4, 31, CX + 2, 36, None, INK)
    for dx, dy in ((-5, 8), (-1, 8), (3, 7)):
        s.line([(CX + dx // 2, 35), (CX + dx, 35 + dy - 3)], INK)
        s.dot(CX + dx + 1, 35 + dy - 3)
    # his broom held upright at his side, bristles up
    s.line([(28, 39), (28, 12)], INK, 2)
    s.poly([(24, 12), (31, 12), (31, 2), (24, 2)], 'vlines', INK)
    s.rect(24, 10, 31, 12, INK)


def children(s):                        # 15
    for k, cx in enumerate((6, 16, 26)):
        top = 10 - (k == 1) * 3
        s.poly([(cx - 5, 39), (cx - 5, top + 17), (cx + 5, top + 17),
                (cx + 5, 39)], 10 if k != 1 else 'hlines', INK)
        s.ellipse(cx - 5, top, cx + 5, top + 12, PAPER, INK)
        s.ellipse(cx - 5, top - 1, cx + 5, top + 5, INK if k != 2 else 6,
                  INK)
        s.rect(cx - 4, top + 4, cx + 4, top + 5, PAPER)
        s.dot(cx - 2, top + 6)
        s.dot(cx + 2, top + 6)
        s.ellipse(cx - 1, top + 8, cx + 1, top + 11, INK)
    # the song sheet in the middle child's hands
    s.rect(11, 29, 21, 36, PAPER, INK)
    for yy in (31, 33):
        s.line([(13, yy), (19, yy)], INK)
    s.dot(14, 30)
    s.dot(18, 32)


PEOPLE = {0: pastor, 1: gwendal, 2: johnny, 3: macomber, 4: doctor,
          5: dickson, 6: gendarme, 8: keeper, 9: postmistress,
          10: innkeeper, 11: baker, 12: farmer_wife, 13: piper,
          14: old_fisherman, 15: children, 20: agathe, 27: flint,
          28: gossip, 29: sexton, 32: lambda s: flint(s, armed=True)}
