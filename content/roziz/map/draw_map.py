#!/usr/bin/python3
# SPDX-License-Identifier: CC-BY-SA-4.0
# Draws the island map carte.png (144 x 155, the four screen colours) and
# prints the place grid for world.toml; checks the map's fixed points.
#
# The game draws over two areas of this map: the zoom panel (ZOOM_PANEL,
# redrawn after every step, x 38 and 39 always road colour) and the clock's
# hands (CLOCK_CENTRE, 9 pixels out). The terrain there changes under the
# player's feet, so both sit inside red frames in open water, out of reach
# of every travel mode. The cursor is drawn over the map too, but the game
# takes it off before it reads the terrain.
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from island import *  # noqa: E402,F401,F403

W, H = 144, 160          # screen rows 0..159; the picture keeps rows 1..155
PALETTE = [(0, 0, 0), (0, 170, 0), (170, 0, 0), (170, 85, 0)]


def line_pixels(a, b):
    """8-connected Bresenham line from a to b, both ends included."""
    (x0, y0), (x1, y1) = a, b
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    out = []
    while True:
        out.append((x0, y0))
        if (x0, y0) == (x1, y1):
            return out
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def polygon_mask(points):
    img = Image.new("1", (W, H), 0)
    ImageDraw.Draw(img).polygon(points, fill=1, outline=1)
    return img


def draw():
    m = [[WATER] * W for _ in range(H)]

    def put(x, y, c):
        if 0 <= x < W and 0 <= y < H:
            m[y][x] = c

    land = polygon_mask(COAST)
    bay = polygon_mask(BAY)
    for y in range(H):
        for x in range(W):
            if land.getpixel((x, y)) and not bay.getpixel((x, y)):
                m[y][x] = GREEN

    for poly in ISLETS:
        mask = polygon_mask(poly)
        for y in range(H):
            for x in range(W):
                if mask.getpixel((x, y)):
                    m[y][x] = GREEN
        for y in range(1, H - 1):   # a rim of rocks
            for x in range(1, W - 1):
                if mask.getpixel((x, y)) and any(m[y + dy][x + dx] == WATER
                                                 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    m[y][x] = RED

    for poly in WOODS:
        mask = polygon_mask(poly)
        for y in range(H):
            for x in range(W):
                if mask.getpixel((x, y)) and m[y][x] == GREEN and (x + y) % 2 == 0:
                    m[y][x] = RED
    for poly in MOOR:
        mask = polygon_mask(poly)
        for y in range(H):
            for x in range(W):
                if mask.getpixel((x, y)) and m[y][x] == GREEN and x % 4 == 0 and y % 3 == 0:
                    m[y][x] = RED
    for a, b in HEDGES:
        for x, y in line_pixels(a, b):
            if m[y][x] == GREEN:
                m[y][x] = RED

    x0, y0, x1, y1 = CEMETERY
    for x in range(x0, x1 + 1):
        put(x, y0, RED)
        put(x, y1, RED)
    for y in range(y0, y1 + 1):
        put(x0, y, RED)
        put(x1, y, RED)
    for cx in range(x0 + 2, x1 - 1, 3):  # crosses
        put(cx, y0 + 2, RED)
        put(cx - 1, y0 + 3, RED)
        put(cx, y0 + 3, RED)
        put(cx + 1, y0 + 3, RED)
        put(cx, y0 + 4, RED)

    for x0, y0, x1, y1 in BUILDINGS.values():
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                put(x, y, RED)
    # The square: a ring of red posts around green, the well in the middle.
    for x in range(110, 123, 2):
        put(x, 68, RED)
        put(x, 76, RED)
    for y in range(68, 77, 2):
        put(110, y, RED)
        put(122, y, RED)
    put(118, 73, RED)
    put(119, 73, RED)
    put(118, 74, RED)
    put(119, 74, RED)

    for poly in ROADS:
        for a, b in zip(poly, poly[1:]):
            for x, y in line_pixels(a, b):
                put(x, y, ROAD)

    # The harbour's jetty and the quay's edge.
    for x in range(129, 140):
        put(x, 61, WATER)
    # Landing stages: a small pier of red on land, the water point kept water.
    for (lx, ly), (wx, wy) in STAGES:
        if m[ly][lx] != ROAD:
            put(lx, ly, RED)
        put(wx, wy, WATER)

    # The clock: green where the hands sweep, a red face with black hour marks.
    cx, cy = CLOCK_CENTRE
    for y in range(cy - CLOCK_FACE - 1, cy + CLOCK_FACE + 2):
        for x in range(cx - CLOCK_FACE - 1, cx + CLOCK_FACE + 2):
            d = math.hypot(x - cx, y - cy)
            if d <= 10.6:
                put(x, y, GREEN)
            elif d <= CLOCK_FACE + 0.5:
                put(x, y, RED)
    for h in range(12):
        a = 2 * math.pi * h / 12
        for r in (11, 12):
            put(round(cx + r * math.sin(a)), round(cy - r * math.cos(a)), ROAD)

    for x, y in COVE_ROCKS:
        put(x, y, RED)

    # The zoom panel's box: a red frame in open water. The game draws the
    # panel inside it after every step, its two right columns in road colour;
    # the frame and the water round it keep every travel mode out.
    x0, y0, x1, y1 = ZOOM_PANEL
    for y in range(y0 - 2, y1 + 3):
        for x in range(x0 - 2, x1 + 3):
            inside = x0 <= x <= x1 and y0 <= y <= y1
            frame = x0 - 1 <= x <= x1 + 1 and y0 - 1 <= y <= y1 + 1
            put(x, y, (ROAD if x >= x1 - 1 else WATER) if inside else RED if frame else WATER)

    # The moored boat's pixel is water: the game paints the boat itself.
    put(140, 54, WATER)
    return m


def save(m, path):
    img = Image.new("P", (144, 155))
    flat = []
    for c in PALETTE:
        flat.extend(c)
    img.putpalette(flat + [0] * (768 - len(flat)))
    img.putdata([m[y + 1][x] for y in range(155) for x in range(144)])
    img.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    m = draw()
    save(m, os.path.join(here, "..", "carte.png"))
    import checks
    problems = checks.check_map(m)
    for p in problems:
        print("map:", p)
    return 1 if problems else 0


if __name__ == "__main__" and "--grid" not in sys.argv:
    sys.exit(main())


def place_grid(m):
    """20 lines of 18 portrait numbers, top line first."""
    import island
    import checks
    bay = polygon_mask(BAY)
    island_land = checks.flood(m, (136, 62), lambda c: c != WATER)
    lines = []
    for r in range(20):
        row = []
        for c in range(18):
            cells = [(x, y) for y in range(8 * r, 8 * r + 8) for x in range(8 * c, 8 * c + 8)]
            land = [p for p in cells if p in island_land]
            if len(land) < 8:
                wet_bay = sum(1 for p in cells if bay.getpixel(p))
                row.append(26 if wet_bay > 32 else 31)
                continue
            cx = sum(x for x, _ in land) / len(land)
            cy = sum(y for _, y in land) / len(land)
            best = min(((px - cx) ** 2 + (py - cy) ** 2, n)
                       for n, pts in island.PORTRAIT_ANCHORS for px, py in pts)
            row.append(best[1])
        lines.append(row)
    # The places' own cells always show their own portrait.
    for n, pts in island.PORTRAIT_ANCHORS:
        x, y = pts[0]
        lines[y // 8][x // 8] = n
    return "\n".join(" ".join("%2d" % v for v in row) for row in lines)


if __name__ == "__main__" and "--grid" in sys.argv:
    print(place_grid(draw()))
