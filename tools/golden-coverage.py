#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# What the golden run reaches of the game: a build with gcov's counters of
# its own, the golden scripts replayed on it (tools/refresh-golden.sh --check),
# then gcov over every object, each line of the game (src/ outside platform)
# counted once whatever the objects that include it. Prints the figure and
# every line not reached.
#
#   tools/golden-coverage.py [BUILD_DIR]
#
# BUILD_DIR (build-cov/ by default) is configured for it when new; an
# existing one must have been configured with --coverage.
import glob
import os
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-cov"))
game = os.path.join(root, "src") + os.sep
platform = os.path.join(game, "platform") + os.sep


def run(*command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


# Unoptimised, so that no line is folded into another.
if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
    run("cmake", "-G", "Ninja", "-S", root, "-B", build, "-DZAMBRELO_TESTS=OFF", "-DCMAKE_BUILD_TYPE=Debug",
        "-DCMAKE_CXX_FLAGS=--coverage", "-DCMAKE_EXE_LINKER_FLAGS=--coverage",
        "-DCMAKE_SHARED_LINKER_FLAGS=--coverage", stdout=subprocess.DEVNULL)
run("ninja", "-C", build, stdout=subprocess.DEVNULL)
for counters in glob.glob(os.path.join(build, "**", "*.gcda"), recursive=True):
    os.remove(counters)
# A golden file that differs is reported, and the run still measured: a
# change of the tour is measured before its golden files are refreshed.
golden = subprocess.run([os.path.join(root, "tools", "refresh-golden.sh"), "--check", build],
                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
if golden.returncode != 0:
    print("golden-coverage: the run differs from tests/golden/:")
    for line in golden.stdout.splitlines():
        if line.startswith("golden:"):
            print("  " + line)

# executable[(file, line)] = the line's text; reached: those counted at least once.
executable = {}
reached = set()
with tempfile.TemporaryDirectory() as scratch:
    for notes in glob.glob(os.path.join(build, "**", "*.gcno"), recursive=True):
        subprocess.run(["gcov", "-l", "-p", "-o", os.path.dirname(notes), notes], cwd=scratch,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for report in glob.glob(os.path.join(scratch, "*.gcov")):
        source = None
        with open(report, errors="replace") as lines:
            for line in lines:
                fields = line.rstrip("\n").split(":", 2)
                if len(fields) < 3:
                    continue
                count, number, text = fields[0].strip(), int(fields[1]), fields[2]
                if number == 0:
                    if text.startswith("Source:"):
                        source = os.path.normpath(os.path.join(build, text[len("Source:"):]))
                    continue
                if not source or not source.startswith(game) or source.startswith(platform):
                    break
                if count == "-":
                    continue
                executable[(source, number)] = text.strip()
                # "#####" and "=====" mark a line never run (the second on an
                # exception's path); a count may carry a "*" of its own.
                if count[0] not in "#=":
                    reached.add((source, number))

if not executable:
    sys.exit("golden-coverage: no counters of the game in " + build)
missed = sorted(set(executable) - reached)
print("golden-coverage: %d of the %d lines of the game reached, %.1f %%"
      % (len(reached), len(executable), 100.0 * len(reached) / len(executable)))
for source, number in missed:
    print("%s:%d: %s" % (os.path.relpath(source, root), number, executable[(source, number)]))
