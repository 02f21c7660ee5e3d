#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The test binary's names follow one style, so that a name from a log runs
# again as it stands with `ctest -R` and is the same in every build:
# suites are named by subsystem, `<folder under tests/>_<topic>` (a folder
# at any depth: `window_` for tests/platform/window/); test names
# and the names of parameterised cases are lower case with underscores, and
# every parameterised case has a name of its own (not its index), the same
# from one run to the next.
#
#   tools/check-test-names.sh BUILD_DIR/zambrelo_tests
set -eu
tests="$(cd "$(dirname "$0")/../tests" && pwd)"
folders=$(cd "$tests" && find . -mindepth 1 -type d ! -path './support*' ! -path './golden*' -printf '%f|' | tr '-' '_')
folders=${folders%|}
# A name made from an address or a padding byte differs from one run to the
# next (addresses move with every start), as it would between two builds; the
# values gtest lists beside the names are not part of them.
first=$(mktemp) second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT
"$1" --gtest_list_tests | sed 's/ *#.*//' >"$first"
"$1" --gtest_list_tests | sed 's/ *#.*//' >"$second"
if ! cmp -s "$first" "$second"; then
    echo "test names differ between two runs of $1:"
    diff "$first" "$second" | head -20
    exit 1
fi
"$1" --gtest_list_tests | awk -v folders="$folders" '
    /^Running main/ { next }
    /^[^ ]/ {
        suite = $1; sub(/\.$/, "", suite)
        name = suite; sub(/^[a-z0-9_]+\//, "", name)
        if (name !~ "^(" folders ")_[a-z0-9_]+$") { print "suite not named <subsystem>_<topic>: " suite; bad = 1 }
        next
    }
    {
        test = $1
        if (test !~ /^[a-z0-9_]+(\/[A-Za-z0-9_]+)?$/) { print "test name not in lower case with underscores: " suite "." test; bad = 1 }
        if (test ~ /\/[0-9]+$/) { print "parameterised case without a name: " suite "." test; bad = 1 }
    }
    END { exit bad }'
