#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Formats the whole tree once: every C++ source laid out by .clang-format in
# a commit of its own, then that commit listed in .git-blame-ignore-revs in a
# second one, so that `git blame` passes over it (git config
# blame.ignoreRevsFile .git-blame-ignore-revs; HACKING.md, "Format").
#
#   tools/format-tree.sh
set -eu
cd "$(dirname "$0")/.."
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "format-tree: commit or stash your changes first"
    exit 1
fi
tools/check-format.sh --fix
if [ -z "$(git status --porcelain --untracked-files=no)" ]; then
    echo "format-tree: the tree is formatted already"
    exit 0
fi
git commit -q -a -m "Format every C++ source as .clang-format lays it out"
git rev-parse HEAD >>.git-blame-ignore-revs
git add .git-blame-ignore-revs
git commit -q -m "git blame passes over the tree's formatting"
echo "format-tree: formatted in $(git rev-parse --short HEAD~1), listed in .git-blame-ignore-revs"
