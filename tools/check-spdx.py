#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks that every source file of the tree begins with its SPDX line: the
# C++ sources and headers, CMake files, shell and Python scripts (by name or
# by their #! line), and the web page's script, style and HTML. Files under
# content/ are the islands' and carry CC-BY-SA-4.0, all others
# GPL-2.0-or-later. The line is the file's first, or its second after a #!
# line or an HTML doctype. Build trees (a directory holding CMakeCache.txt),
# the golden outputs and the fuzz regression inputs are data, not sources.
#
#   tools/check-spdx.py [--add] [ROOT]
#
# One line per file at fault, "PATH: ..."; exit status 1 if any. With --add,
# a file without the line gets it, in its place, and is named on standard
# error; a line naming another licence than the file's place wants is only
# reported, as a licence is not changed by a script.
import os
import sys

CONTENT_LICENCE = "CC-BY-SA-4.0"
PROGRAM_LICENCE = "GPL-2.0-or-later"
TAG = "SPDX-License-Identifier:"

# Comment delimiters by the file's kind.
SLASHES = ("// ", "")
HASH = ("# ", "")
BLOCK = ("/* ", " */")
MARKUP = ("<!-- ", " -->")
BY_EXTENSION = {
    ".cpp": SLASHES, ".cc": SLASHES, ".c": SLASHES, ".h": SLASHES, ".hpp": SLASHES, ".js": SLASHES,
    ".mjs": SLASHES, ".cmake": HASH, ".py": HASH, ".sh": HASH, ".css": BLOCK, ".html": MARKUP,
}
# Data the tree keeps beside its sources, relative to the root.
DATA_DIRECTORIES = {os.path.join("tests", "golden"), os.path.join("fuzz", "regressions"), ".git", "release"}


def comment_style(path, first_line):
    name = os.path.basename(path)
    if name == "CMakeLists.txt":
        return HASH
    style = BY_EXTENSION.get(os.path.splitext(name)[1])
    if style:
        return style
    if first_line.startswith(b"#!"):
        return HASH
    return None


# Files whose licence is neither, as the package's copyright file lists them.
OWN_LICENCES = {
    # The console font's shapes, public domain at their origin.
    os.path.join("src", "platform", "machine", "font_cp437.cpp"): "LicenseRef-public-domain",
}


def expected_licence(relative):
    if relative in OWN_LICENCES:
        return OWN_LICENCES[relative]
    return CONTENT_LICENCE if relative.split(os.sep)[0] == "content" else PROGRAM_LICENCE


def source_files(root):
    for directory, subdirectories, files in os.walk(root):
        relative_dir = os.path.relpath(directory, root)
        keep = []
        for d in sorted(subdirectories):
            relative = os.path.normpath(os.path.join(relative_dir, d))
            if relative in DATA_DIRECTORIES or d == "__pycache__":
                continue
            if os.path.exists(os.path.join(directory, d, "CMakeCache.txt")):
                continue
            keep.append(d)
        subdirectories[:] = keep
        for f in sorted(files):
            path = os.path.join(directory, f)
            if os.path.isfile(path) and not os.path.islink(path):
                yield path, os.path.normpath(os.path.join(relative_dir, f))


def line_index(lines):
    """Where the SPDX line belongs: after a #! line or a doctype, else first."""
    if lines and (lines[0].startswith(b"#!") or lines[0].lower().startswith(b"<!doctype")):
        return 1
    return 0


def check(root, add):
    problems = []
    for path, relative in source_files(root):
        with open(path, "rb") as f:
            data = f.read()
        lines = data.split(b"\n")
        style = comment_style(path, lines[0] if lines else b"")
        if style is None:
            continue
        licence = expected_licence(relative)
        wanted = (style[0] + TAG + " " + licence + style[1]).encode()
        at = line_index(lines)
        found = lines[at].rstrip(b"\r") if at < len(lines) else b""
        if found == wanted:
            continue
        if TAG.encode() in found:
            problems.append("%s:%d: \"%s\", but a file here is under %s" %
                            (relative, at + 1, found.decode("utf-8", "replace"), licence))
            continue
        elsewhere = [i for i, line in enumerate(lines[:8]) if TAG.encode() in line]
        if elsewhere:
            problems.append("%s:%d: the SPDX line belongs on line %d" % (relative, elsewhere[0] + 1, at + 1))
            continue
        if add:
            lines.insert(at, wanted)
            with open(path, "wb") as f:
                f.write(b"\n".join(lines))
            print("%s: SPDX line added" % relative, file=sys.stderr)
            continue
        problems.append("%s:%d: no SPDX line (wanted: %s)" % (relative, at + 1, wanted.decode()))
    return problems


def main(argv):
    add = "--add" in argv
    rest = [a for a in argv if a != "--add"]
    if len(rest) > 1 or any(a.startswith("-") for a in rest):
        print("usage: tools/check-spdx.py [--add] [ROOT]", file=sys.stderr)
        return 2
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root, add)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
