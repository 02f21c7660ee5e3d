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


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
