// SPDX-License-Identifier: GPL-2.0-or-later
// The points of a straight line as draw_line sets them, in y-up coordinates:
// horizontal and vertical lines include both ends, sloped ones are stepped
// along the longer axis by Bresenham's rule and leave the far end open.
// The content linter walks the clock's hands with it too.
#pragma once

template <class Point>
void line_points(int x1, int yu1, int x2, int yu2, Point point) {
    if (x1 > x2) {
        int t = x1;
        x1 = x2;
        x2 = t;
        t = yu1;
        yu1 = yu2;
        yu2 = t;
    }
    if (x1 == x2) {
        int lo = yu1 < yu2 ? yu1 : yu2;
        int hi = yu1 < yu2 ? yu2 : yu1;
        for (int yu = lo; yu <= hi; ++yu) point(x1, yu);
        return;
    }
    if (yu1 == yu2) {
        for (int x = x1; x <= x2; ++x) point(x, yu1);
        return;
    }
    int dx = x2 - x1;
    int dy = yu2 > yu1 ? yu2 - yu1 : yu1 - yu2;
    int sy = yu2 > yu1 ? 1 : -1;
    int x = x1, yu = yu1;
    if (dx > dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            point(x, yu);
            if (err > 0) {
                yu += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            ++x;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            point(x, yu);
            if (err > 0) {
                ++x;
                err -= 2 * dy;
            }
            err += 2 * dx;
            yu += sy;
        }
    }
}
