# SPDX-License-Identifier: CC-BY-SA-4.0
# Building blocks of the place portraits: sky, sea, land, houses, trees,
# boats and the furniture of rooms, each drawn on a Sheet of ink.py.
#
# Light falls from the upper left: faces turned right or down take the
# darker tones. The screen's pixels are taller than wide, so a round thing
# is drawn about 1.2 times wider than it is high.

import ink
from ink import INK, PAPER

W, H = 132, 104     # every portrait has this size: the panel is not cleared


def new():
    return ink.Sheet(W, H)


# --- open air ---------------------------------------------------------------

def sky(s, horizon, top=3, bottom=0):
    s.hgrad(0, 0, W - 1, horizon, top, bottom)


def cloud(s, x, y, w):
    h = max(3, w // 4)
    s.ellipse(x, y, x + w, y + h, PAPER)
    s.ellipse(x + w // 5, y - h // 2, x + w * 3 // 5, y + h // 2, PAPER)
    s.line([(x + 2, y + h), (x + w - 2, y + h)], 6)


def sea(s, y0, y1=H - 1, x0=0, x1=W - 1):
    """Waves that thicken towards the viewer."""
    mid = (y0 + y1) // 2
    s.rect(x0, y0, x1, mid, 'waves')
    s.rect(x0, mid + 1, x1, y1, 'waves_dense')
    s.line([(x0, y0), (x1, y0)], 10)


def land(s, pts, fill='grass', outline=INK):
    s.poly(pts, fill, outline)


def hill(s, x0, x1, base, height, fill=4):
    s.poly([(x0, base), ((x0 + x1) // 2, base - height), (x1, base)], fill)
    s.line([(x0, base), ((x0 + x1) // 2, base - height), (x1, base)], INK)


def road(s, pts_left, pts_right, fill=1):
    s.poly(pts_left + list(reversed(pts_right)), fill)
    s.line(pts_left, INK)
    s.line(pts_right, INK)


def tree(s, x, base, r=8, trunk=None):
    """A round broad-leaved tree, shaded below and to the right."""
    trunk = trunk or r
    s.rect(x - 1, base - trunk, x + 1, base, INK)
    rx, ry = r * 6 // 5, r
    cy = base - trunk - ry + 2
    s.ellipse(x - rx, cy - ry, x + rx, cy + ry, 'foliage', INK)
    s.ellipse(x - rx + 2, cy - ry + 2, x, cy, 5)


def pine(s, x, base, h=24):
    s.rect(x, base - 3, x + 1, base, INK)
    for k in range(3):
        top = base - h + k * h // 4
        bot = top + h // 2
        half = (k + 2) * h // 10
        s.poly([(x, top), (x + half + 1, bot), (x - half, bot)], 12, INK)


def palm(s, x, base, h=30):
    pts = [(x + (k * k) // 40, base - k) for k in range(0, h, 2)]
    s.line(pts, INK, 2)
    tx, ty = pts[-1]
    for dx, dy in ((-12, 4), (-9, -3), (0, -6), (9, -3), (12, 5), (6, 7)):
        s.line([(tx, ty), (tx + dx // 2, ty + dy - 2), (tx + dx, ty + dy)],
               INK, 2)


def bush(s, x, base, w=10):
    s.ellipse(x, base - w // 2, x + w, base, 'foliage', INK)


def rock(s, x, base, w=12, h=7):
    s.poly([(x, base), (x + w // 4, base - h), (x + w * 2 // 3, base - h + 1),
            (x + w, base)], 'rock', INK)
    s.line([(x + w // 4, base - h), (x + w // 3, base)], 12)


def fence(s, x0, x1, base, h=6):
    for x in range(x0, x1 + 1, 4):
        s.line([(x, base), (x, base - h)], INK)
    s.line([(x0, base - h + 1), (x1, base - h + 1)], INK)
    s.line([(x0, base - 2), (x1, base - 2)], INK)


# --- buildings --------------------------------------------------------------

def window(s, x, y, w=6, h=7, lit=False):
    s.rect(x, y, x + w, y + h, PAPER if lit else 13, INK)
    s.line([(x + w // 2, y), (x + w // 2, y + h)], INK)
    s.line([(x, y + h // 2), (x + w, y + h // 2)], INK)
    if not lit:
        s.line([(x + 1, y + 1), (x + 1, y + h // 2 - 1)], PAPER)


def door(s, x, y, w=7, h=12, fill='planks'):
    s.rect(x, y, x + w, y + h, fill, INK)
    s.dot(x + w - 2, y + h // 2, PAPER)


def house(s, x, base, w, h, roof=12, side=0, walls=2, roof_fill='tiles',
          door_at=None, windows=(), chimney=True):
    """A house seen from the front, its right side wall `side` pixels deep
    in shadow. Returns the top of the roof."""
    top = base - h
    s.rect(x, top, x + w, base, walls, INK)
    if side:
        s.poly([(x + w, top), (x + w + side, top - side // 2),
                (x + w + side, base - side // 2), (x + w, base)], 9, INK)
        s.poly([(x - 2, top), (x + w // 2, top - roof),
                (x + w // 2 + side, top - roof - side // 2),
                (x + w + side + 2, top - side // 2), (x + w, top)],
               roof_fill, INK)
    s.poly([(x - 2, top), (x + w // 2, top - roof), (x + w + 2, top)],
           roof_fill, INK)
    s.line([(x - 2, top), (x + w // 2, top - roof), (x + w + 2, top)], INK)
    if chimney:
        cx = x + w * 3 // 4
        s.rect(cx, top - roof + 2, cx + 3, top - roof // 2 + 1, 'bricks', INK)
    for (wx, wy) in windows:
        window(s, x + wx, top + wy)
    if door_at is not None:
        door(s, x + door_at, base - 12)
    return top - roof


def church(s, x, base, w=50, h=26):
    """Nave with a bell tower and its spire on the left."""
    tw = 16
    house(s, x + tw - 2, base, w - tw, h, roof=14, side=6, walls='stone',
          chimney=False)
    for k in range(3):
        wx = x + tw + 6 + k * 10
        s.rect(wx, base - h + 6, wx + 4, base - h + 16, 14, INK)
        s.ellipse(wx, base - h + 4, wx + 4, base - h + 8, 14, INK)
    ttop = base - h - 20
    s.rect(x, ttop, x + tw, base, 'stone', INK)
    s.poly([(x - 1, ttop), (x + tw // 2, ttop - 26), (x + tw + 1, ttop)],
           'tiles', INK)
    s.line([(x + tw // 2, ttop - 26), (x + tw // 2, ttop - 33)], INK)
    s.line([(x + tw // 2 - 3, ttop - 30), (x + tw // 2 + 3, ttop - 30)], INK)
    # belfry opening and clock-less face; an arched door below
    s.rect(x + 5, ttop + 4, x + tw - 5, ttop + 12, INK)
    s.ellipse(x + 5, ttop + 2, x + tw - 5, ttop + 7, INK)
    s.dot(x + tw // 2, ttop + 9, PAPER)
    s.rect(x + 4, base - 13, x + tw - 4, base, 'planks', INK)
    s.ellipse(x + 4, base - 17, x + tw - 4, base - 9, 'planks', INK)
    s.line([(x + 4, base - 12), (x + 4, base)], INK)
    s.line([(x + tw - 4, base - 12), (x + tw - 4, base)], INK)


def lighthouse(s, x, base, h=64):
    """A tapering tower in bold bands, shaded on its right, with its
    gallery and lantern; x is its axis."""
    bw, tw = 12, 7
    top = base - h
    bands = 6
    for k in range(bands):
        y0 = top + k * h // bands
        y1 = top + (k + 1) * h // bands
        w0 = tw + (bw - tw) * (y0 - top) // h
        w1 = tw + (bw - tw) * (y1 - top) // h
        s.poly([(x - w0, y0), (x + w0, y0), (x + w1, y1), (x - w1, y1)],
               INK if k % 2 else PAPER, INK)
        if k % 2 == 0:
            s.poly([(x + w0 // 2, y0), (x + w0, y0), (x + w1, y1),
                    (x + w1 // 2, y1)], 6)
    s.rect(x - tw - 3, top - 2, x + tw + 3, top, INK)
    for gx in range(x - tw - 2, x + tw + 3, 3):
        s.line([(gx, top - 5), (gx, top - 2)], INK)
    s.line([(x - tw - 3, top - 5), (x + tw + 3, top - 5)], INK)
    s.rect(x - 5, top - 13, x + 5, top - 5, PAPER, INK)
    s.line([(x, top - 13), (x, top - 5)], INK)
    s.rect(x - 3, top - 11, x - 1, top - 7, 8)
    s.poly([(x - 7, top - 13), (x, top - 20), (x + 7, top - 13)], INK)
    s.line([(x, top - 20), (x, top - 23)], INK)
    s.rect(x - 2, base - 9, x + 2, base, INK)


def cabin(s, x, base, w=30, h=16):
    """A beach hut of planks on short stilts."""
    s.rect(x, base - 3, x + 1, base, INK)
    s.rect(x + w - 1, base - 3, x + w, base, INK)
    house(s, x, base - 3, w, h, roof=8, walls='vlines', roof_fill=13,
          chimney=False)
    door(s, x + w // 2 - 3, base - 14, 6, 11, 13)
    window(s, x + 3, base - 15, 6, 5)


def boat(s, x, y, w=40, sail=True, mast=None):
    """A fishing boat on the water line y, bow to the right."""
    hh = max(4, w // 6)
    s.poly([(x, y - hh), (x + w, y - hh - 2), (x + w - 5, y), (x + 4, y)],
           12, INK)
    s.line([(x + 1, y - hh + 1), (x + w - 1, y - hh - 1)], PAPER)
    if sail:
        mh = mast or w
        mx = x + w * 2 // 5
        s.line([(mx, y - hh), (mx, y - hh - mh)], INK)
        s.poly([(mx + 1, y - hh - mh + 2), (mx + 1, y - hh - 3),
                (mx + w // 2, y - hh - 3)], 2, INK)
        s.poly([(mx - 1, y - hh - mh + 6), (mx - 1, y - hh - 3),
                (mx - w // 3, y - hh - 3)], 4, INK)


def pier(s, x0, x1, y, posts=8):
    s.rect(x0, y, x1, y + 3, 'planks', INK)
    for x in range(x0 + 2, x1, posts):
        s.rect(x, y + 4, x + 1, y + 12, INK)


# --- rooms ------------------------------------------------------------------

def room(s, wall=2, floor='planks', floor_y=74, wall_fill=None):
    """Back wall and a floor running towards the viewer."""
    s.rect(0, 0, W - 1, floor_y, wall_fill or wall)
    s.rect(0, floor_y, W - 1, H - 1, PAPER)
    for k in range(-8, 9):
        s.line([(W // 2 + k * 8, floor_y), (W // 2 + k * 22, H - 1)], INK)
    for k, y in enumerate((floor_y + 5, floor_y + 12, floor_y + 21)):
        s.line([(0, y), (W - 1, y)], 8)
    s.line([(0, floor_y), (W - 1, floor_y)], INK)


def table(s, x, y, w=36, h=14, fill=PAPER):
    s.poly([(x, y), (x + w, y), (x + w + 6, y + 5), (x - 6, y + 5)], fill, INK)
    s.rect(x - 6, y + 5, x + w + 6, y + 7, 12, INK)
    for lx in (x - 4, x + w + 3):
        s.rect(lx, y + 8, lx + 1, y + 7 + h, INK)


def shelf(s, x, y, w=30, items=6):
    s.rect(x, y, x + w, y + 2, 12, INK)
    for k in range(items):
        bx = x + 2 + k * (w - 4) // items
        bh = 5 + (k * 7) % 4
        s.rect(bx, y - bh, bx + 2, y - 1, [16, 10, 6][k % 3], INK)


def bottle(s, x, base, h=10):
    s.rect(x, base - h + 4, x + 3, base, 10, INK)
    s.rect(x + 1, base - h, x + 2, base - h + 4, INK)


def picture_frame(s, x, y, w=16, h=12):
    s.rect(x, y, x + w, y + h, PAPER, INK)
    s.rect(x + 2, y + 2, x + w - 2, y + h - 2, 6, INK)


def frame(s):
    """A one-pixel ink border around the whole portrait."""
    s.rect(0, 0, W - 1, H - 1, None, INK)


# --- lettering --------------------------------------------------------------

FONT = {   # 3 x 5 capitals for painted signs, five rows each
    'A': ['.#.', '#.#', '###', '#.#', '#.#'],
    'B': ['##.', '#.#', '##.', '#.#', '##.'],
    'C': ['.##', '#..', '#..', '#..', '.##'],
    'D': ['##.', '#.#', '#.#', '#.#', '##.'],
    'E': ['###', '#..', '##.', '#..', '###'],
    'F': ['###', '#..', '##.', '#..', '#..'],
    'G': ['.##', '#..', '#.#', '#.#', '.##'],
    'H': ['#.#', '#.#', '###', '#.#', '#.#'],
    'I': ['###', '.#.', '.#.', '.#.', '###'],
    'L': ['#..', '#..', '#..', '#..', '###'],
    'M': ['#.#', '###', '###', '#.#', '#.#'],
    'N': ['#.#', '###', '###', '###', '#.#'],
    'O': ['.#.', '#.#', '#.#', '#.#', '.#.'],
    'P': ['##.', '#.#', '##.', '#..', '#..'],
    'Q': ['.#.', '#.#', '#.#', '##.', '.##'],
    'R': ['##.', '#.#', '##.', '#.#', '#.#'],
    'S': ['.##', '#..', '.#.', '..#', '##.'],
    'T': ['###', '.#.', '.#.', '.#.', '.#.'],
    'U': ['#.#', '#.#', '#.#', '#.#', '###'],
    'V': ['#.#', '#.#', '#.#', '#.#', '.#.'],
}



def text(s, x, y, word, t=INK):
    """Capitals 3 x 5 with one pixel between them."""
    for k, c in enumerate(word):
        rows = FONT.get(c)
        if rows is None:
            continue
        s.bitmap(x + 4 * k, y, rows, t)


def text_width(word):
    return 4 * len(word) - 1
