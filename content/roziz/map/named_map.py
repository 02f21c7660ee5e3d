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
import tomllib

from PIL import Image, ImageDraw, ImageFont


PALETTE = [(0, 0, 0), (0, 170, 0), (170, 0, 0), (170, 85, 0)]
SX, SY = 5, 6               # the screen's pixels are 1.2 times taller than wide
MARGIN = 190                # room for the names on each side
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"   # Debian's fonts-dejavu-core

# Each place the player can find on the map, by the text its look record
# says there, and the name its portrait shows in each edition. Its marker
# is that record's own place in world.toml, the pixel to stand on.
NAMES = [
    ("port", "LE PORT", "THE HARBOUR"), ("auberge", "L'AUBERGE", "THE INN"),
    ("eglise", "L'EGLISE", "THE CHURCH"), ("presbytere", "LE PRESBYTERE", "THE PARSONAGE"),
    ("phare", "LE PHARE", "THE LIGHTHOUSE"), ("manoir", "LE MANOIR", "THE MANOR"),
    ("grille", "LA GRILLE (manoir)", "THE GATE (manor)"),
    ("cabinet", "LE CABINET (docteur)", "THE SURGERY (doctor)"), ("cabane", "LA CABANE", "THE CABIN"),
    ("villa", "CHEZ MACOMBER", "MACOMBER'S"), ("moulin", "LE MOULIN", "THE MILL"),
    ("abbaye", "L'ABBAYE", "THE ABBEY"), ("cimetiere", "LE CIMETIERE", "THE CHURCHYARD"),
    ("place", "LA PLACE", "THE SQUARE"), ("poste", "LA POSTE", "THE POST OFFICE"),
    ("cabine", "LA CABINE", "THE TELEPHONE BOX"), ("maison_gwendal", "CHEZ GWENDAL", "GWENDAL'S HOUSE"),
    ("ferme", "LA FERME", "THE FARM"), ("menhir", "LE MENHIR", "THE MENHIR"),
    ("crique", "LA CRIQUE", "THE COVE"), ("gendarmerie", "LA GENDARMERIE", "POLICE STATION"),
    ("camp", "LE CAMPEMENT", "THE CAMP"), ("boulangerie", "LA BOULANGERIE", "THE BAKERY"),
    ("pointe", "LA POINTE", "THE POINT"), ("baie", "LA BAIE", "THE BAY"),
    ("calvaire", "LE CALVAIRE", "THE CALVARY"), ("marais", "LE MARAIS", "THE MARSH"),
    ("hangar", "LE HANGAR", "THE BOATHOUSE"), ("falaises", "LES FALAISES", "THE CLIFFS"),
    ("plage", "LA GRANDE PLAGE", "THE LONG BEACH"),
]


def look_spots(world):
    """The place of each look record there from the day's start, by its text.
    The hints on the way to a place (texts "vers_..."), one step short of it,
    are no places of their own."""
    with open(world, "rb") as f:
        sightings = tomllib.load(f)["sighting"]
    return {s["text"]: tuple(s["place"]) for s in sightings
            if s["kind"] == "look" and s["time"][0] == "11:00" and not s["text"].startswith("vers_")}


def markers(world, english=False):
    """(name, spot) of every place named, each spot its look record's place;
    every look record there from the start is named, none left unmarked."""
    spots = look_spots(world)
    named = {text for text, _, _ in NAMES}
    missing = sorted(set(spots) - named) + sorted(named - set(spots))
    if missing:
        raise SystemExit("named_map.py: no name or no look record for " + ", ".join(missing))
    return [(en if english else fr, spots[text]) for text, fr, en in NAMES]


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
    for name, (x, row) in markers(os.path.join(here, "..", "world.toml"), english):
        (left if x < 72 else right).append((name, screen_of(x, row)))
    spots = []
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
            draw.text((tx, ly), name, font=font, fill=(255, 255, 255), anchor="lm")
            spots.append((px, py))
    # Markers over every line: a line to a neighbouring spot never hides one.
    for px, py in spots:
        draw.ellipse([px - 3, py - 3, px + 3, py + 3], outline=(255, 255, 255), fill=(0, 0, 0))
    img.save(out, optimize=False)


if __name__ == "__main__":
    args = sys.argv[1:]
    english = args[:2] == ["--language", "en"]
    if english:
        args = args[2:]
    main(args[0] if args else "named_map.png", english)
