#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Retakes the README's screenshots from headless runs of the built game
# (default build/zambrelo): each NAME.script gives NAME.png, shown at twice its size.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-"$here/../../build/zambrelo"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$here"/*.script; do
    name=$(basename "$script" .script)
    "$program" --headless --script "$script" --out "$work"
    convert "$work/$name.png" -filter point -resize 200% -strip "$here/$name.png"
done
