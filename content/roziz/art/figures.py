# SPDX-License-Identifier: CC-BY-SA-4.0
# Renders the 36 figures into ../figures/NN.png.

import os
import sys

import figure
from figures_people import PEOPLE
from figures_things import THINGS

COUNT = 36


def render(out_dir):
    drawers = dict(PEOPLE)
    drawers.update(THINGS)
    missing = [n for n in range(COUNT) if n not in drawers]
    if missing:
        sys.exit("figures: no drawing for %s" % missing)
    for n in range(COUNT):
        s = figure.new()
        drawers[n](s)
        s.save(os.path.join(out_dir, "%02d.png" % n))


if __name__ == '__main__':
    render(sys.argv[1])
