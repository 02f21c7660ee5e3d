# SPDX-License-Identifier: CC-BY-SA-4.0
# Checks of the drawn map against the game's movement rules (screen pixels).
from collections import deque

from island import BIKES, PLACES, STAGES, ROAD, WATER, ZOOM_PANEL

DIRS = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)]


def colour(m, x, y):
    if 1 <= x <= 143 and 1 <= y <= 155:
        if x in (1, 143) or y in (1, 155):
            return 2          # the map frame
        return m[y][x]
    return None


def road_step(m, p, d):
    for k in (0, 1, 7, 2, 6):
        dx, dy = DIRS[(d + k) % 8]
        q = (p[0] + dx, p[1] + dy)
        if colour(m, *q) == ROAD:
            return q
    return None


def walk(m, start, d, goal, limit=400):
    p, path = start, [start]
    while p != goal and len(path) < limit:
        p = road_step(m, p, d)
        if p is None:
            return None
        path.append(p)
    return path if p == goal else None


def flood(m, start, ok):
    seen = {start}
    q = deque([start])
    while q:
        x, y = q.popleft()
        for dx, dy in DIRS:
            n = (x + dx, y + dy)
            c = colour(m, *n)
            if c is not None and n not in seen and ok(c):
                seen.add(n)
                q.append(n)
    return seen


def check_map(m):
    bad = []
    for i, ((lx, ly), (wx, wy)) in enumerate(STAGES):
        if colour(m, lx, ly) in (None, WATER):
            bad.append(f"stage {i} land point ({lx},{ly}) is not land")
        if colour(m, wx, wy) != WATER:
            bad.append(f"stage {i} water point ({wx},{wy}) is not water")
    for b in BIKES:
        if colour(m, *b) != ROAD:
            bad.append(f"bicycle {b} is not on road")
    boat = [(140, y) for y in range(2, 55)] + [(x, 2) for x in range(50, 141)] + \
        [(50, y) for y in range(2, 27)]
    for p in boat:
        if colour(m, *p) != WATER:
            bad.append(f"moving boat course {p} is not water")
            break
    if walk(m, (78, 21), 4, (82, 83)) is None:
        bad.append("walk 0 does not reach (82,83)")
    if walk(m, (82, 83), 4, (63, 141)) is None:
        bad.append("walk 1 does not reach (63,141)")
    # walk 2: by boat north-west to row 3, then west to (79,3)
    p = (126, 30)
    while p[1] != 3:
        p = (p[0] - 1, p[1] - 1)
        if colour(m, *p) != WATER:
            bad.append(f"walk 2 blocked at {p}")
            break
    while p != (79, 3) and colour(m, p[0] - 1, p[1]) == WATER:
        p = (p[0] - 1, p[1])
    if p != (79, 3):
        bad.append("walk 2 does not reach (79,3)")
    foot = flood(m, (136, 62), lambda c: c != WATER)
    if any(x in (1, 143) or y in (1, 155) for x, y in foot):
        bad.append("a walker reaches the map frame")
    for dy in range(-10, 11):
        for dx in range(-10, 11):
            if (26 + dx, 27 + dy) in foot:
                bad.append("the clock dial is reachable on foot")
                break
    sea = flood(m, (136, 61), lambda c: c == WATER)
    x0, y0, x1, y1 = ZOOM_PANEL
    panel = {(x, y) for x in range(x0 - 1, x1 + 2) for y in range(y0 - 1, y1 + 2)}
    if panel & (foot | sea):
        bad.append("the zoom panel's box is reachable at %s" % (min(panel & (foot | sea)),))
    for i, (_, w) in enumerate(STAGES):
        if w not in sea:
            bad.append(f"stage {i} cannot be reached by boat")
    for name, p in PLACES.items():
        if name in ("mooring", "wreck"):
            continue
        if p not in foot and p != (33, 66) and p != (54, 81):
            bad.append(f"place {name} {p} not reachable on foot from the start")
    for x in range(57, 60):
        for y in range(132, 135):
            if (x, y) not in foot:
                bad.append(f"telephone pixel {(x, y)} not reachable")
    return bad
