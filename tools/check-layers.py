#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the layers of src/: every #include "..." of the tree's own headers
runs downward, and the game includes nothing of the platform but its service
headers (src/platform/services/).

usage: check-layers.py [SRC_DIR]      (default: the src/ beside tools/)

Prints one line per wrong include, "file:line: what is wrong", and exits 1
when there is any; 0 when the tree holds to its layers. HACKING.md draws
the same layers."""

import os
import re
import sys

# Each folder's layer, top first. A file may include headers of its own
# folder and of folders of a lower layer; folders of one layer are
# independent of each other. src/main.cpp joins the game to the backends.
LAYERS = [
    ("src", 30),
    ("src/frame", 27),
    ("src/presentation", 26),
    ("src/encounters", 25),
    ("src/questionnaire", 25),
    ("src/world", 24),
    ("src/data", 23),
    ("src/screen", 22),
    ("src/sound", 22),
    ("src/state", 21),
    ("src/texts", 21),
    ("src/platform/window", 16),
    ("src/platform/web", 16),
    ("src/platform/headless", 16),
    ("src/platform/script", 15),   # the script format, its player and its recorder, for every backend
    ("src/platform/program", 14),
    ("src/platform/services", 13),
    ("src/platform/output", 13),   # checked files, snapshots, read-back, WAV, for every backend
    ("src/platform/speech", 13),   # reading aloud, over the machine's text lines
    ("src/platform/machine", 12),
    ("src/platform/speaker", 12),
    ("src/platform/text", 11),   # UTF-8 and the TOML guard, shared with the content tool
]
RANK = dict(LAYERS)
GAME = {f for f, rank in LAYERS if rank > 20 and f != "src"}
SERVICES = "src/platform/services"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer folder of a path relative to the tree's root, or None."""
    folder = os.path.dirname(path)
    return folder if folder in RANK else None


def check_file(src_dir, path):
    """The wrong includes of one source file (path as "src/..."), as
    "path:line: message"."""
    here = folder_of(path)
    problems = []
    if here is None:
        return [f"{path}:1: lies in no layer folder (add its folder to tools/check-layers.py)"]
    def exists(p):   # p as "src/..."
        return os.path.exists(os.path.join(src_dir, os.path.relpath(p, "src")))

    with open(os.path.join(src_dir, os.path.relpath(path, "src")), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(1)
            target = os.path.normpath(os.path.join("src", name))
            if not exists(target):
                # Relative to the including file (a header of its own folder).
                target = os.path.normpath(os.path.join(os.path.dirname(path), name))
                if not exists(target):
                    continue   # generated or outside src/: not ours to check
            there = folder_of(target)
            if there is None or there == here:
                continue
            if here in GAME and there.startswith("src/platform") and there != SERVICES:
                problems.append(f'{path}:{number}: game code includes "{name}": '
                                f"only the platform's service headers ({SERVICES}/)")
            elif RANK[there] >= RANK[here]:
                side = "a higher" if RANK[there] > RANK[here] else "a parallel"
                problems.append(f'{path}:{number}: includes "{name}" of {side} layer '
                                f"({there} over {here})")
    return problems


def check_tree(src_dir):
    problems = []
    for dirpath, _, names in os.walk(src_dir):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                path = os.path.join("src", os.path.relpath(os.path.join(dirpath, name), src_dir))
                problems += check_file(src_dir, os.path.normpath(path))
    return problems


def main(argv):
    src_dir = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(src_dir):
        print(f"check-layers: {src_dir} is not a directory", file=sys.stderr)
        return 2
    problems = check_tree(os.path.normpath(src_dir))
    for p in sorted(problems):
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
