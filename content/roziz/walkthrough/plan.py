#!/usr/bin/python3
# SPDX-License-Identifier: CC-BY-SA-4.0
# Plays the solution of Roziz on a model of the game's movement, clock and
# sightings, and writes walkthrough.script, the headless run that replays it.
# Every planned question, search and encounter is checked against world.toml.
# With --language en it plays the English island, ../roziz-en, a translation
# of this one, and writes its walkthrough.script there.
import os
import sys
import tomllib
from collections import deque

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ISLAND = os.path.dirname(HERE)
ENGLISH = sys.argv[1:] == ["--language", "en"]
# The island whose words are played: this one, or its English translation.
WORDS = os.path.join(os.path.dirname(ISLAND), "roziz-en") if ENGLISH else ISLAND
YES = "Y" if ENGLISH else "O"
sys.path.insert(0, os.path.join(ISLAND, "map"))
from island import PLACES, STAGES, BIKES  # noqa: E402

PALETTE = {(0, 0, 0): 0, (0, 170, 0): 1, (170, 0, 0): 2, (170, 85, 0): 3}
DIRS = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)]
DIGIT = "89632147"     # the direction keys, north clockwise
ON_FOOT, BY_BIKE, ON_ROAD, BY_BOAT = 0, 1, 2, 3
KINDS = {"question": 1, "search": 2, "look": 3, "encounter": 4}
STEP_WAIT = 0.1


def load_map():
    img = Image.open(os.path.join(ISLAND, "carte.png")).convert("RGB")
    m = {}
    for y in range(155):
        for x in range(144):
            m[(x, y + 1)] = PALETTE[img.getpixel((x, y))]
    for y in range(1, 156):
        m[(1, y)] = m[(143, y)] = 2
    for x in range(1, 144):
        m[(x, 1)] = m[(x, 155)] = 2
    return m


def slot(t):
    h, mi = map(int, t.split(":"))
    return h * 8 + mi // 8


class Game:
    def __init__(self):
        self.m = load_map()
        w = tomllib.load(open(os.path.join(ISLAND, "world.toml"), "rb"))
        self.sightings = w["sighting"]
        words = tomllib.load(open(os.path.join(WORDS, "world.toml"), "rb"))
        self.texts = words["texts"]
        self.puzzle = words["puzzle"]
        self.answers = words["questionnaire"]["answers"]
        self.testimonies = {}
        tdir = os.path.join(WORDS, "testimonies")
        for f in os.listdir(tdir):
            self.testimonies[int(f[:2])] = open(os.path.join(tdir, f), encoding="utf-8").read()
        self.x, self.y = 136, 62
        self.mode = ON_FOOT
        self.bikes = list(BIKES)
        self.ridden = 0
        self.boat = (136, 61)
        self.hour, self.minute = 11, 0
        self.steps = 0
        self.exploded = False
        self.out = []
        self.log = []
        self.read, self.found, self.figures, self.encounters = set(), set(), set(), set()

    # --- the script -------------------------------------------------------
    def emit(self, line):
        self.out.append(line)

    def wait(self, s):
        self.emit("wait %.2f" % s)

    def key(self, name, then=0.6):
        self.emit("key " + name)
        self.wait(then)

    def type(self, text):
        """Types text key by key, slow enough for the line input to echo each."""
        for ch in text:
            self.key("Space" if ch == " " else ch, 0.2)

    def now(self):
        return "%02d:%02d" % (self.hour, self.minute)

    # --- movement ---------------------------------------------------------
    def colour(self, p):
        return self.m.get(p)

    def road_step(self, p, d):
        for k in (0, 1, 7, 2, 6):
            dx, dy = DIRS[(d + k) % 8]
            q = (p[0] + dx, p[1] + dy)
            if self.colour(q) == 0:
                return q
        return None

    def move_to(self, p, d):
        mode = self.mode
        if mode in (BY_BIKE, ON_ROAD):
            return self.road_step(p, d)
        dx, dy = DIRS[d]
        q = (p[0] + dx, p[1] + dy)
        c = self.colour(q)
        if c is None:
            return None
        if mode == ON_FOOT and c != 3:
            return q
        if mode == BY_BOAT and c == 3 and q[0] < 139:   # keep off the moving boat's lane
            return q
        return None

    def tick(self):
        self.minute += 1
        if self.minute == 60:
            self.minute = 0
            self.hour += 1

    def step(self, d):
        q = self.move_to((self.x, self.y), d)
        assert q is not None
        self.x, self.y = q
        self.steps = (self.steps + 1) % 8
        if self.mode == ON_FOOT or (self.mode in (ON_ROAD, BY_BOAT) and self.steps % 2 == 0) or \
                (self.mode == BY_BIKE and self.steps == 0):
            self.tick()
        self.key(DIGIT[d], STEP_WAIT)
        # The clock's events hold the game up: keys sent meanwhile would be lost.
        if (self.hour, self.minute) == (17, 44) and not self.exploded:
            self.exploded = True
            self.wait(3.0)
        if (self.hour, self.minute) == (18, 45):
            self.wait(4.5)

    def path(self, goal):
        start = (self.x, self.y)
        prev = {start: None}
        q = deque([start])
        while q:
            p = q.popleft()
            if p == goal:
                break
            for d in range(8):
                n = self.move_to(p, d)
                if n is not None and n not in prev:
                    prev[n] = (p, d)
                    q.append(n)
        assert goal in prev, "no way from %s to %s in mode %d" % (start, goal, self.mode)
        dirs = []
        p = goal
        while prev[p] is not None:
            p, d = prev[p]
            dirs.append(d)
        return dirs[::-1]

    def go(self, goal):
        if isinstance(goal, str):
            goal = PLACES[goal]
        for d in self.path(goal):
            self.step(d)

    # --- the travel-mode menu ----------------------------------------------
    def menu(self, want):
        if self.mode == BY_BIKE:
            self.bikes[self.ridden] = (self.x, self.y)
        here = (self.x, self.y)
        c = self.colour(here)
        flags = [False] * 4
        if c == 0:
            flags[ON_FOOT] = flags[ON_ROAD] = True
            for i, b in enumerate(self.bikes):
                if b == here:
                    flags[BY_BIKE] = True
                    self.ridden = i
        elif c in (1, 2):
            flags[ON_FOOT] = True
        else:
            flags[BY_BOAT] = True
        stage = None
        for i, (land, water) in enumerate(STAGES):
            if here == land:
                flags[BY_BOAT], stage = True, i
            if here == water:
                flags[ON_FOOT], stage = True, i
        options = [m for m in range(4) if flags[m]]
        assert want in options, "mode %d not offered at %s" % (want, here)
        self.key("Enter", 0.8)
        for _ in range(options.index(want)):
            self.key("Down", 0.8)
        self.key("Enter", 0.8)
        if self.mode != BY_BOAT and want == BY_BOAT:
            assert self.boat == STAGES[stage][1]
            self.x, self.y = self.boat
        if self.mode == BY_BOAT and want != BY_BOAT:
            self.boat = here
            self.x, self.y = STAGES[stage][0]
        self.mode = want

    # --- sightings --------------------------------------------------------
    def match(self, kind):
        t = slot(self.now())
        found, result = None, 0
        for s in self.sightings:
            sx, sy = s["place"]
            tol = s.get("tolerance", False)
            if not (sx == self.x or (tol and abs(sx - self.x) == 1)):
                continue
            if not (sy == self.y or (tol and abs(sy - self.y) == 1)):
                continue
            a, b = s["time"]
            if not (slot(a) <= t < slot(b)):
                continue
            found, result = s, 2
            if KINDS[s["kind"]] == kind:
                return s, 1
        return found, result

    def expect(self, kind, what=None):
        s, r = self.match(KINDS[kind])
        assert r == 1, "%s at %s (%d,%d): nothing of that kind (%s)" % (kind, self.now(), self.x, self.y, what)
        for k in ("testimony", "text", "encounter"):
            if what is not None and k in s:
                assert s[k] == what, "%s at %s (%d,%d): %r, not %r" % (kind, self.now(), self.x, self.y, s[k], what)
        self.figures.add(s.get("figure", 35))
        self.figures.update({1: [7], 2: [7, 4], 6: [20], 9: [32]}.get(s.get("encounter"), []))
        self.log.append("%s  (%3d,%3d)  %-9s %s" % (self.now(), self.x, self.y, kind, what))
        if os.environ.get("PLAN_DEBUG"):
            self.key("C", 0.5)
            self.snap("dbg%03d_%d_%d_%s" % (len(self.log), self.x, 199 - self.y, self.now().replace(":", "")))
        return s

    def ask(self, n):
        self.expect("question", n)
        self.read.add(n)
        self.key("I", 3.0 + 0.2 * len(self.testimonies[n]))

    def search(self, name):
        self.expect("search", name)
        text = self.texts[name]
        self.key("F", 2.0)
        if "*" in text:
            n = int(text.rsplit("*", 1)[1])
            self.found.add(n)
            self.snap("clue%02d" % n)

    def where(self):
        """Key C: the place as the questionnaire wants its coordinates."""
        self.log.append("%s  (%3d,%3d)  C shows %d - %d" % (self.now(), self.x, self.y, self.x, 199 - self.y))
        self.key("C", 1.0)

    def look(self):
        self.expect("look")
        self.key("R", 3.0)

    def act(self, n, answer=None, then=3.0):
        self.expect("encounter", n)
        self.encounters.add(n)
        self.key("A", 1.0)
        if answer is not None:
            self.type(answer)
            self.key("Enter", then)
        else:
            self.wait(then)

    def park_for(self, goal):
        """The road pixel, reachable in the current mode, nearest on foot to goal."""
        reach = set()
        q = deque([(self.x, self.y)])
        reach.add(q[0])
        while q:
            p = q.popleft()
            for d in range(8):
                n = self.move_to(p, d)
                if n is not None and n not in reach:
                    reach.add(n)
                    q.append(n)
        seen = {goal}
        q = deque([goal])
        while q:
            p = q.popleft()
            if p in reach:
                return p
            for dx, dy in DIRS:
                n = (p[0] + dx, p[1] + dy)
                if n not in seen and self.colour(n) not in (None, 3):
                    seen.add(n)
                    q.append(n)
        raise AssertionError("no road near %s" % (goal,))

    def on_foot(self, place, actions):
        """Leave the bicycle on the nearest road, walk to place, act, ride on."""
        goal = PLACES[place] if isinstance(place, str) else place
        park = self.park_for(goal)
        self.go(park)
        if park == goal:
            actions()
            return
        self.menu(ON_FOOT)
        self.go(goal)
        actions()
        self.go(park)
        self.menu(BY_BIKE)

    def phone(self):
        """Walk into the telephone box and wait there for the 14:00 ring."""
        box = [(57, 132), (58, 132), (59, 132), (57, 133), (58, 133), (59, 133),
               (57, 134), (58, 134), (59, 134)]
        self.on_foot_begin((58, 133))
        self.look()
        assert (self.hour, self.minute) < (14, 0), "too late for the telephone: %s" % self.now()
        a, b = (58, 133), (58, 134)
        while (self.hour, self.minute) < (14, 0):
            target = b if (self.x, self.y) == a else a
            self.go(target)
        assert (self.x, self.y) in box
        self.log.append("%s  (%3d,%3d)  telephone" % (self.now(), self.x, self.y))
        self.key("a", 2.5)
        self.type(self.puzzle["phone_answer"])
        self.key("Enter", 2.0)
        self.snap("w05_telephone")
        self.on_foot_end()

    def on_foot_begin(self, goal):
        self._park = self.park_for(goal)
        self.go(self._park)
        self.menu(ON_FOOT)
        self.go(goal)

    def on_foot_end(self):
        self.go(self._park)
        self.menu(BY_BIKE)

    def wait_until(self, t):
        """Ride to and fro on the spot's road until the clock shows t."""
        h, m = map(int, t.split(":"))
        home = (self.x, self.y)
        while (self.hour, self.minute) < (h, m):
            for d in range(8):
                n = self.move_to(home, d)
                if n is not None:
                    break
            self.step(d)
            back = self.path(home)
            for d2 in back:
                self.step(d2)

    def safe(self):
        """Turn the dial: left, right, left, by the clicks of the torn page."""
        self.expect("encounter", 7)
        self.encounters.add(7)
        self.key("A", 1.0)
        for count, key in zip(self.puzzle["safe_counts"], "464"):
            for _ in range(count):
                self.key(key, 0.3)
        self.wait(3.0)
        self.found.add(21)
        self.snap("clue21")

    def sail_until_seven(self):
        assert (self.hour, self.minute) < (19, 0), "missed the boat: %s" % self.now()
        home = (self.x, self.y)
        while (self.hour, self.minute) < (19, 0):
            for d in range(8):
                if self.move_to(home, d) is not None:
                    break
            self.step(d)
            if (self.hour, self.minute) == (19, 0):
                break
            self.step((d + 4) % 8)
        self.log.append("%s  (%3d,%3d)  the day ends in the boat" % (self.now(), self.x, self.y))

    def questionnaire(self):
        self.wait(6.0)
        self.snap("w16_evening")
        self.key(YES, 3.0)
        self.snap("w17_test")
        for i, answer in enumerate(self.answers, 1):
            self.type(answer)
            self.key("Enter", 1.5)
            self.snap("q%02d" % i)
        self.wait(2.0)
        self.key("N", 20.0)
        self.snap("w18_next_day")

    def snap(self, name):
        self.emit("snap " + name)


def solution(g):
    P = g.puzzle
    g.emit("# The solution of Roziz, replayed from the start: written by walkthrough/plan.py.")
    g.emit("# The credits and the prologue, then the play screen at 11:00.")
    # "0" ends the credits' and the prologue's waits, and does nothing in play.
    g.wait(1)
    for _ in range(12):
        g.key("0", 3)
    g.wait(5)
    g.snap("w01_start")

    # 11:00, the harbour and the village
    g.look()
    g.ask(0)
    g.search("criee")
    g.go((137, 69))
    g.menu(BY_BIKE)
    g.go("macomber"); g.ask(21); g.search("surveille")
    g.go("inn"); g.ask(3); g.search("malle")
    g.go("church"); g.ask(6)
    g.go("presbytery"); g.ask(9); g.search("support_vide")
    g.go("bakery"); g.ask(11)
    g.go("cemetery"); g.ask(13); g.search("flacon")
    g.go("doctor"); g.ask(15); g.search("registre_docteur")
    g.go("gendarmerie"); g.ask(16)
    g.go("square"); g.ask(19)
    g.snap("w02_village")

    # the manor, the boathouse and the lighthouse
    g.go("manor"); g.look(); g.ask(24); g.search("tasse")
    g.go("gate"); g.search("pipe")
    g.go("boathouse"); g.search("velo_hangar")
    g.act(5, P["scanner_code"], 4.0)
    g.snap("w03_scanner")
    g.snap("clue03")
    g.go("lighthouse"); g.ask(26); g.search("mouchoir")
    g.go("boathouse"); g.ask(25)

    # noon: the abbey, its ghost and the stone monk
    g.on_foot("point", lambda: g.search("plaque"))
    g.go("abbey"); g.look(); g.ask(28)
    g.act(8, P["parchment_word"], 4.0)
    g.snap("w04_parchment")

    # the south
    g.go("farm"); g.ask(29)
    g.go("gwendal"); g.ask(32); g.search("gwendal_la")
    g.on_foot("cove", lambda: (g.ask(37), g.search("tuba"), g.where()))
    g.on_foot("cabin", lambda: (g.ask(34), g.search("coupure"), g.where()))

    g.go("post"); g.ask(40); g.search("registre_poste")
    g.on_foot("marsh", lambda: g.look())

    # 14:00, the telephone by the post office
    g.phone()
    g.go("post"); g.ask(41)

    # the pastor's house: the body, VEVIVARUZU
    g.go("presbytery"); g.ask(45)
    g.act(1, P["name_word"], 3.0 + 0.2 * len(g.testimonies[43]))
    g.snap("w06_body")
    g.go("quay"); g.ask(22)
    g.go("macomber"); g.search("carnet")
    g.act(3, None, 32.0)
    g.snap("w07_beeps")
    g.go("gendarmerie"); g.ask(17); g.search("tasse_gendarmerie")
    g.go("presbytery"); g.search("velo")
    g.go("bakery"); g.ask(12)
    g.go("church"); g.ask(8)
    g.go("inn"); g.ask(4)
    g.go("quay"); g.wait_until("14:40")
    g.ask(1); g.search("malle_quai")

    # Agathe at the lighthouse, the safe at the manor
    g.go("lighthouse"); g.ask(27)
    g.act(6, P["second_name_word"], 3.0 + 0.2 * len(g.testimonies[42]))
    g.snap("w08_agathe")
    g.go("manor"); g.search("page")
    g.safe()
    g.snap("w09_safe")
    g.go("farm"); g.ask(30)

    # 15:00: Dickson has sailed; the doctor at the pastor's
    g.go("presbytery")
    g.act(2, P["name_word"], 3.0)
    g.snap("w10_dead")
    g.act(2, None, 3.0)
    g.snap("w11_doctor")
    g.go("inn"); g.ask(5)
    g.go("square"); g.ask(20)
    g.go("quay"); g.search("billet")
    g.go("cemetery"); g.ask(33)
    g.go("gwendal"); g.ask(31); g.search("lettre_gwendal")
    # the moor and the cliffs, while Flint is at his camp
    g.go("camp"); g.look(); g.ask(38); g.search("lettre_anglaise")
    g.on_foot("menhir", lambda: (g.look(), g.search("pioche"), g.where()))
    g.on_foot("cliffs", lambda: (g.look(), g.ask(39)))

    # 16:00 and after
    g.go("calvary"); g.ask(23)
    g.go("doctor"); g.ask(14)
    g.go("presbytery"); g.ask(10)
    g.go("church"); g.act(10, None, 4.0)
    g.go("quay"); g.ask(2)
    g.go("gwendal"); g.ask(18)
    g.on_foot("cabin", lambda: g.ask(36))
    g.on_foot("menhir", lambda: (g.look(), g.act(9, P["action_word"], 3.0), g.snap("w12_box"),
                                 g.act(9, None, 16.0), g.snap("w13_treasure")))
    g.on_foot("cabin", lambda: g.ask(35))
    g.go("church"); g.ask(7)
    g.go("mill"); g.wait_until("17:48")
    g.look(); g.search("confession")
    g.snap("w14_mill")

    # by boat past the wreck, and away at 19:00
    g.go("quay"); g.ask(44)
    g.menu(BY_BOAT)
    g.go("wreck"); g.look(); g.search("debris")
    g.snap("w15_wreck")
    g.sail_until_seven()
    g.questionnaire()
    return g


def main():
    g = solution(Game())
    with open(os.path.join(WORDS, "walkthrough.script"), "w") as f:
        f.write("\n".join(g.out) + "\nend\n")
    print("\n".join(g.log))
    print("ends at", g.now())
    print("testimonies missing:", sorted(set(range(46)) - g.read - {42, 43}))
    print("clues missing:", sorted(set(range(1, 23)) - g.found - {3, 21}))
    print("figures not seen:", sorted(set(range(36)) - g.figures))


if __name__ == "__main__":
    main()
