#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks that tests/ mirrors the code: each folder of tests/ stands for a
folder of the code (tests/world/ for src/world/), and each test file is
named after its subject there, a source file or folder, alone or with an
aspect after it (tests/world/movement_test.cpp and movement_journey_test.cpp
for src/world/movement.cpp); no test file's name is used twice.

usage: check-test-tree.py [ROOT]      (default: the tree beside tools/)

Prints one line per misplaced file, "path: what is wrong", and exits 1 when
there is any; 0 when the tests mirror the code. HACKING.md says the same."""

import collections
import os
import re
import sys

# Folders of tests/ that stand for no folder of the code: the tests' own
# helpers, the golden run's records, and the tests of the whole program or
# the whole tree (its hostile environments, its install, its layer checks).
WHOLE = {"golden", "hardening", "install", "layers", "support"}
# Folders that mirror code outside src/: the content tool and the islands
# it builds, the browser page.
ELSEWHERE = {"content": ["tools/content", "content"], "web": ["web"]}

TEST_FILE = re.compile(r"^(.+)_test\.(cpp|py)$")


def code_folders(rel):
    """The folders of the code that tests/REL stands for."""
    return ELSEWHERE.get(rel, [os.path.join("src", rel)])


def subjects(root, folders):
    """The names a test file may take its name from: each file (without its
    extension) and each folder in the code's folders."""
    names = set()
    for folder in folders:
        path = os.path.join(root, folder)
        if os.path.isdir(path):
            for entry in os.listdir(path):
                names.add(entry if os.path.isdir(os.path.join(path, entry)) else entry.split(".")[0])
    return names


def check_tree(root):
    problems = []
    seen = collections.defaultdict(list)
    tests = os.path.join(root, "tests")
    for dirpath, dirnames, filenames in os.walk(tests):
        dirnames.sort()
        rel = os.path.relpath(dirpath, tests)
        if rel == ".":
            for name in sorted(filenames):
                if TEST_FILE.match(name):
                    problems.append(f"tests/{name}: lies in no folder of tests/")
            continue
        for name in filenames:
            if TEST_FILE.match(name):
                seen[name].append(f"tests/{rel}/{name}")
        if rel.split(os.sep)[0] in WHOLE:
            continue
        folders = code_folders(rel)
        if not any(os.path.isdir(os.path.join(root, f)) for f in folders):
            problems.append(f"tests/{rel}/: stands for no folder of the code ({', '.join(folders)})")
            continue
        names = subjects(root, folders)
        for name in sorted(filenames):
            m = TEST_FILE.match(name)
            if not m:
                continue   # a helper of the folder's tests
            stem = m.group(1)
            if not any(stem == s or stem.startswith(s + "_") for s in names):
                problems.append(f"tests/{rel}/{name}: names nothing in {' or '.join(f + '/' for f in folders)}"
                                " (a test file sits in the folder of its subject and is named after it)")
    for name, paths in sorted(seen.items()):
        if len(paths) > 1:
            problems.append(f"{paths[0]}: its name is used again by {', '.join(paths[1:])}")
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not os.path.isdir(os.path.join(root, "tests")):
        print(f"check-test-tree: {root} has no tests/", file=sys.stderr)
        return 2
    problems = check_tree(os.path.normpath(root))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
