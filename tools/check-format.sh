#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The tree's C++ sources as .clang-format lays them out. Names each file
# that clang-format would change and fails; with --fix, formats every file
# in place instead. clang-format 14, the version the style is checked with
# (another version lays some lines out otherwise); exits 77, a skipped
# test, where it is not installed.
#
#   tools/check-format.sh [--fix] [ROOT]
set -eu
fix=false
if [ "${1:-}" = "--fix" ]; then fix=true; shift; fi
cd "${1:-$(dirname "$0")/..}"
format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then
    echo "check-format: clang-format-14 is not installed (Debian: clang-format-14)"
    exit 77
fi
# Every C++ file of the program, its tests, tools, fuzz targets and
# benchmarks; the fuzz targets' inputs are data, whatever their names.
files=$(find src tests tools fuzz bench \( -name regressions -o -name corpus \) -prune -o \
             -type f \( -name '*.cpp' -o -name '*.h' \) -print 2>/dev/null | LC_ALL=C sort)
if $fix; then
    # shellcheck disable=SC2086
    [ -z "$files" ] || "$format" --style=file -i $files
    exit 0
fi
# One run over them all; each file at fault named once.
# shellcheck disable=SC2086
faults=$([ -z "$files" ] || "$format" --style=file --dry-run --Werror $files 2>&1 >/dev/null |
         sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | uniq)
[ -z "$faults" ] && exit 0
for f in $faults; do
    echo "$f: not as .clang-format lays it out (tools/check-format.sh --fix formats the tree)"
done
exit 1
