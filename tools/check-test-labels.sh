#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Every test of a build carries one of the labels HACKING.md lists (what it
# costs): a test without one would be left out of every labelled run, such as
# the loop of `ctest -L unit`.
#
#   tools/check-test-labels.sh BUILD_DIR [CTEST]
set -eu
labels='^(unit|golden|window|web|install|fuzz|hardening)$'
unlabelled=$("${2:-ctest}" --test-dir "$1" -N -LE "$labels" | sed -n 's/^ *Test *#[0-9]*: //p')
if [ -n "$unlabelled" ]; then
    echo "tests without a label of $labels:"
    echo "$unlabelled"
    exit 1
fi
