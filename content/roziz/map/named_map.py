#!/usr/bin/python3
# SPDX-License-Identifier: CC-BY-SA-4.0
# Draws the picture of Roziz with its places named, for the README: the map
# as the game shows it (tall pixels, the screen colours), each place's name
# in a margin with a line to its spot. Only what a player sees on arrival:
# no hours, no clue, nothing found later in the day.
#
#   /usr/bin/python3 map/named_map.py [--language en] OUT.png
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from island import PLACES  # noqa: E402

PALETTE = [(0, 0, 0), (0, 170, 0), (170, 0, 0), (170, 85, 0)]
SX, SY = 5, 6               # the screen's pixels are 1.2 times taller than wide
MARGIN = 190                # room for the names on each side
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"   # Debian's fonts-dejavu-core

# Each place the player can find on the map, by the name its portrait shows
# in each edition.
NAMES = [
    ("quay", "LE PORT", "THE HARBOUR"), ("inn", "L'AUBERGE", "THE INN"),
    ("church", "L'EGLISE", "THE CHURCH"), ("presbytery", "LE PRESBYTERE", "THE PARSONAGE"),
    ("lighthouse", "LE PHARE", "THE LIGHTHOUSE"), ("manor", "LE MANOIR", "THE MANOR"),
    ("doctor", "LE CABINET (docteur)", "THE SURGERY (doctor)"), ("cabin", "LA CABANE", "THE CABIN"),
    ("macomber", "CHEZ MACOMBER", "MACOMBER'S"), ("mill", "LE MOULIN", "THE MILL"),
    ("abbey", "L'ABBAYE", "THE ABBEY"), ("cemetery", "LE CIMETIERE", "THE CHURCHYARD"),
    ("square", "LA PLACE", "THE SQUARE"), ("post", "LA POSTE", "THE POST OFFICE"),
    ("phone", "LA CABINE", "THE TELEPHONE BOX"), ("gwendal", "CHEZ GWENDAL", "GWENDAL'S HOUSE"),
    ("farm", "LA FERME", "THE FARM"), ("menhir", "LE MENHIR", "THE MENHIR"),
    ("cove", "LA CRIQUE", "THE COVE"), ("gendarmerie", "LA GENDARMERIE", "THE POLICE POST"),
    ("camp", "LE CAMPEMENT", "THE CAMP"), ("bakery", "LA BOULANGERIE", "THE BAKERY"),
    ("point", "LA POINTE", "THE POINT"), ("bay_stage", "LA BAIE", "THE BAY"),
    ("calvary", "LE CALVAIRE", "THE CALVARY"), ("marsh", "LE MARAIS", "THE MARSH"),
    ("boathouse", "LE HANGAR", "THE BOATHOUSE"), ("cliffs", "LES FALAISES", "THE CLIFFS"),
    ("beach", "LA GRANDE PLAGE", "THE LONG BEACH"),
]


# Where a name points when the place's own spot is an answer of the
# questionnaire: at the building or the path, not at the pixel to stand on.
ANCHORS = {"cabin": (116, 138), "cove": (129, 131), "menhir": (120, 84)}


def screen_of(x, row):
    """The centre of screen pixel (x, row) in the picture."""
    return MARGIN + x * SX + SX // 2, row * SY + SY // 2


def spread(items, top, bottom, gap):
    """Label rows for items sorted by their spot's row, at least gap apart."""
    ys = []
    for _, y in items:
        ys.append(max(y, ys[-1] + gap) if ys else max(y, top))
    over = ys[-1] - bottom if ys else 0
    if over > 0:   # push back up from the bottom, keeping the gaps
        for i in range(len(ys) - 1, -1, -1):
            limit = bottom if i == len(ys) - 1 else ys[i + 1] - gap
            ys[i] = min(ys[i], limit)
    return ys


def crossings(segments):
    def cross(a, b, c, d):
        def turn(p, q, r):
            v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
            return (v > 0) - (v < 0)
        return turn(a, b, c) * turn(a, b, d) < 0 and turn(c, d, a) * turn(c, d, b) < 0
    return sum(cross(*segments[i], *segments[j])
               for i in range(len(segments)) for j in range(i + 1, len(segments)))


def untangle(items, labels):
    """Swaps neighbouring labels while that makes fewer leader lines cross."""
    def count():
        return crossings([(p, q) for (_, p), q in zip(items, labels)])
    better = True
    while better:
        better = False
        for i in range(len(items) - 1):
            before = count()
            items[i], items[i + 1] = items[i + 1], items[i]
            if count() < before:
                better = True
            else:
                items[i], items[i + 1] = items[i + 1], items[i]


def main(out, english=False):
    here = os.path.dirname(os.path.abspath(__file__))
    carte = Image.open(os.path.join(here, "..", "carte.png")).convert("RGB")
    w, h = MARGIN * 2 + 144 * SX, 156 * SY + 10
    img = Image.new("RGB", (w, h), PALETTE[3])
    img.paste(carte.resize((144 * SX, 155 * SY), Image.NEAREST), (MARGIN, SY))
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(FONT, 15)

    left, right = [], []
    for key, french, english_name in NAMES:
        name = english_name if english else french
        x, row = ANCHORS.get(key, PLACES[key])
        (left if x < 72 else right).append((name, screen_of(x, row)))
    for side, items in (("left", left), ("right", right)):
        items.sort(key=lambda item: item[1][1])
        rows = spread([(n, p[1]) for n, p in items], 12, h - 12, 20)
        edge = 8 if side == "left" else w - 8
        untangle(items, [(edge, y) for y in rows])
        for (name, (px, py)), ly in zip(items, rows):
            tw = draw.textlength(name, font=font)
            if side == "left":
                tx, end = 8, 8 + tw + 4
            else:
                tx, end = w - 8 - tw, w - 8 - tw - 4
            draw.line([(end, ly), (px, py)], fill=(255, 255, 255), width=1)
            draw.ellipse([px - 3, py - 3, px + 3, py + 3], outline=(255, 255, 255), fill=(0, 0, 0))
            draw.text((tx, ly), name, font=font, fill=(255, 255, 255), anchor="lm")
    img.save(out, optimize=False)


if __name__ == "__main__":
    args = sys.argv[1:]
    english = args[:2] == ["--language", "en"]
    if english:
        args = args[2:]
    main(args[0] if args else "named_map.png", english)
