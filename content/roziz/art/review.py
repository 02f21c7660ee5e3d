# SPDX-License-Identifier: CC-BY-SA-4.0
# Writes contact sheets and enlarged previews of the island's pictures, as
# the game shows them, for looking over the art.

import os
import sys

import ink


def main(island, out):
    portraits = [os.path.join(island, 'portraits', '%02d.png' % n)
                 for n in range(32)]
    figures = [os.path.join(island, 'figures', '%02d.png' % n)
               for n in range(36)]
    ink.sheet_of(portraits, os.path.join(out, 'portraits.png'), 8, 2)
    ink.sheet_of(figures, os.path.join(out, 'figures.png'), 12, 3)
    for p in portraits + figures:
        kind = os.path.basename(os.path.dirname(p))
        name = '%s-%s' % (kind, os.path.basename(p))
        ink.preview(p, os.path.join(out, name), 4)
    mock_screen(island, 0, 13, os.path.join(out, "screen.png"))


def mock_screen(island, portrait, figure_no, out_path):
    """The right-hand side of the play screen as it will look: title,
    portrait panel and figure box with their red frames on black."""
    from PIL import Image
    screen = Image.new('RGB', (320, 200), ink.SCREEN_RGB[0])
    px = screen.load()
    red = ink.SCREEN_RGB[2]
    for x in range(160, 309):
        px[x, 18] = px[x, 154] = red
    for y in range(18, 155):
        px[160, y] = px[308, y] = red
    for x in range(3, 37):
        px[x, 157] = px[x, 198] = red
    for y in range(157, 199):
        px[3, y] = px[36, y] = red
    title = Image.open(os.path.join(island, 'titre.png')).convert('RGB')
    tp = title.load()
    for y in range(title.size[1]):
        for x in range(title.size[0]):
            if tp[x, y] == ink.SCREEN_RGB[1]:
                px[148 + x, y] = ink.SCREEN_RGB[1]
    for path, x0, y_bottom in (
            (os.path.join(island, 'portraits', '%02d.png' % portrait), 168,
             129),
            (os.path.join(island, 'figures', '%02d.png' % figure_no), 4,
             197)):
        img = Image.open(path).convert('1')
        ip = img.load()
        w, h = img.size
        for y in range(h):
            for x in range(w):
                px[x0 + x, y_bottom - h + 1 + y] = \
                    ink.SCREEN_RGB[0] if ip[x, y] == 0 else ink.SCREEN_RGB[3]
    screen.resize((960, 720), Image.NEAREST).save(out_path)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
