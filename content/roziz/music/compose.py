#!/usr/bin/python3
# SPDX-License-Identifier: CC-BY-SA-4.0
# Writes score.txt, the island's tune: a 6/8 air in D dorian, "L'air de
# Roziz", for the speaker. Each eighth lasts 4 ticks: 3 sounding, 1 silent.
import os

TEMPO = 20
# (note with octave, length in eighths); octave 5 is the score's octave 3.
A1 = "D5:2 F5:1 A5:2 F5:1 | G5:2 E5:1 C5:2 E5:1 | D5:2 F5:1 A5:1 G5:1 F5:1 | E5:3 C5:3 |" \
     "D5:2 F5:1 A5:2 D6:1 | C6:2 A5:1 G5:2 E5:1 | F5:1 E5:1 D5:1 C5:2 E5:1 | D5:6"
A2 = "D5:2 F5:1 A5:2 F5:1 | G5:2 E5:1 C5:2 E5:1 | D5:2 F5:1 A5:1 G5:1 F5:1 | E5:3 G5:3 |" \
     "A5:2 G5:1 F5:2 E5:1 | D5:2 C5:1 A4:2 C5:1 | F5:1 G5:1 A5:1 G5:2 E5:1 | D5:6"
B1 = "A5:2 C6:1 D6:2 C6:1 | A5:2 G5:1 F5:2 G5:1 | A5:2 C6:1 D6:1 E6:1 F6:1 | E6:3 C6:3 |" \
     "D6:2 C6:1 A5:2 F5:1 | G5:2 A5:1 C6:2 A5:1 | G5:1 F5:1 E5:1 C5:2 E5:1 | D5:6"
B2 = "A5:2 C6:1 D6:2 C6:1 | A5:2 G5:1 F5:2 G5:1 | A5:1 C6:1 D6:1 F6:2 E6:1 | D6:3 C6:3 |" \
     "A5:1 C6:1 A5:1 G5:2 F5:1 | E5:2 F5:1 G5:2 E5:1 | F5:1 E5:1 D5:1 C5:2 E5:1 | D5:6"
INTRO = "A4:1 D5:1 F5:1 A5:3 | G5:1 E5:1 C5:1 A4:3"
CODA = "F5:1 E5:1 D5:1 C5:2 A4:1 | D5:3 R:1 D5:1 D5:1 | D5:6"

NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def events(part):
    out, octave = [], None
    for word in part.replace("|", " ").split():
        note, eighths = word.split(":")
        ticks = 4 * int(eighths) - 1
        length = 2 * (ticks - 1)          # 1 + ceil(L * 20 / 40) ticks
        if note == "R":
            out.append("R:%d W" % length)
            continue
        name, o = note[:-1], int(note[-1]) - 2   # C2 is the score's octave 0
        if o != octave:
            out.append("O %d" % o)
            octave = o
        out.append("%s:%d W" % (name, length))
    return " ".join(out)


def main():
    parts = [("intro", INTRO), ("A", A1), ("A'", A2), ("B", B1), ("B'", B2),
             ("A", A1), ("A'", A2), ("B'", B2), ("coda", CODA)]
    lines = ["; L'air de Roziz: the island's tune, written by music/compose.py.",
             "; Eighths of 4 ticks (3 sounding, 1 silent) at tempo %d." % TEMPO,
             "T %d" % TEMPO]
    for name, part in parts:
        lines.append("; " + name)
        lines.append(events(part))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "score.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
