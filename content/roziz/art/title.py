# SPDX-License-Identifier: CC-BY-SA-4.0
# The title picture: the game's name in green above the portrait panel.
#
# Only colour 1 survives the way the title is put on screen (2 and 3 turn
# black), so the letters are colour 1 on colour 0, with a dotted colour-1
# shadow standing in for depth.

import sys
from PIL import Image

WIDTH, HEIGHT = 172, 18
GAP = 4

LETTERS = {
    'Z': ["#############",
          "#############",
          ".........####",
          "........####.",
          ".......####..",
          "......####...",
          ".....####....",
          "....####.....",
          "...####......",
          "..####.......",
          ".####........",
          "####.........",
          "####.........",
          "#############",
          "#############"],
    'A': ["......###......",
          "......###......",
          ".....#####.....",
          ".....#####.....",
          "....###.###....",
          "....###.###....",
          "...###...###...",
          "...###...###...",
          "..###########..",
          "..###########..",
          ".###.......###.",
          ".###.......###.",
          "###.........###",
          "###.........###",
          "###.........###"],
    'M': ["####.......####",
          "#####.....#####",
          "######...######",
          "###.###.###.###",
          "###..#####..###",
          "###...###...###",
          "###....#....###",
          "###.........###",
          "###.........###",
          "###.........###",
          "###.........###",
          "###.........###",
          "###.........###",
          "###.........###",
          "###.........###"],
    'B': ["###########..",
          "############.",
          "###......####",
          "###.......###",
          "###......####",
          "############.",
          "###########..",
          "############.",
          "###......####",
          "###.......###",
          "###.......###",
          "###.......###",
          "###......####",
          "############.",
          "###########.."],
    'R': ["###########..",
          "############.",
          "###......####",
          "###.......###",
          "###.......###",
          "###......####",
          "############.",
          "###########..",
          "###....####..",
          "###.....####.",
          "###......###.",
          "###......####",
          "###.......###",
          "###.......###",
          "###.......###"],
    'E': ["############",
          "############",
          "###.........",
          "###.........",
          "###.........",
          "###.........",
          "##########..",
          "##########..",
          "###.........",
          "###.........",
          "###.........",
          "###.........",
          "###.........",
          "############",
          "############"],
    'L': ["###........."] * 13 + ["############"] * 2,
    'O': ["...########...",
          ".############.",
          "####......####",
          "###........###",
          "###........###",
          "###........###",
          "###........###",
          "###........###",
          "###........###",
          "###........###",
          "###........###",
          "###........###",
          "####......####",
          ".############.",
          "...########..."],
}


def letters_mask(word):
    """Rows of booleans for the word set in the letters above."""
    glyphs = [LETTERS[c] for c in word]
    width = sum(len(g[0]) for g in glyphs) + GAP * (len(glyphs) - 1)
    rows = [[False] * width for _ in range(15)]
    x = 0
    for g in glyphs:
        for y, line in enumerate(g):
            for i, c in enumerate(line):
                if c == '#':
                    rows[y][x + i] = True
        x += len(g[0]) + GAP
    return rows


def render(path):
    mask = letters_mask("ZAMBRELO")
    mw = len(mask[0])
    x0, y0 = (WIDTH - mw) // 2, 1
    img = Image.new('P', (WIDTH, HEIGHT), 0)
    img.putpalette([0, 0, 0, 0, 170, 0, 170, 0, 0, 170, 85, 0])
    px = img.load()
    # shadow first, one pixel right and one down, every other pixel lit
    for y, row in enumerate(mask):
        for x, on in enumerate(row):
            sx, sy = x0 + x + 2, y0 + y + 1
            if on and (sx + sy) % 2 == 0:
                px[sx, sy] = 1
    # the letters over it
    for y, row in enumerate(mask):
        for x, on in enumerate(row):
            if on:
                px[x0 + x, y0 + y] = 1
    # a black pixel right of every stroke keeps letter and shadow apart
    for y, row in enumerate(mask):
        for x, on in enumerate(row):
            if on and not (x + 1 < mw and row[x + 1]):
                px[x0 + x + 1, y0 + y] = 0
    img.save(path, bits=2)


if __name__ == '__main__':
    render(sys.argv[1])
