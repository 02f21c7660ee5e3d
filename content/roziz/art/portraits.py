# SPDX-License-Identifier: CC-BY-SA-4.0
# Renders the 32 place portraits into ../portraits/NN.png.

import os
import sys

import scene
import portraits_village
import portraits_coast
import portraits_country

COUNT = 32


def render(out_dir, only=None):
    drawers = {}
    for module in (portraits_village, portraits_coast, portraits_country):
        drawers.update(module.PLACES)
    missing = [n for n in range(COUNT) if n not in drawers]
    if missing:
        sys.exit("portraits: no drawing for %s" % missing)
    for n in range(COUNT):
        if only is not None and n not in only:
            continue
        s = scene.new()
        drawers[n](s)
        s.save(os.path.join(out_dir, "%02d.png" % n))


if __name__ == '__main__':
    render(sys.argv[1], [int(a) for a in sys.argv[2:]] or None)
