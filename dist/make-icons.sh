#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Renders the application icons from the title art: its first letter, the
# title's Z, scaled by a whole factor (sharp pixels) onto a black square.
# Run after the title art changes; the icons are committed under dist/icons.
set -eu
cd "$(dirname "$0")/.."
title=content/roziz/titre.png
for size in 16 32 48 64 128 256; do
    # The letter is 15x16: the small sizes fill the square, the others keep a margin.
    if [ "$size" -le 32 ]; then factor=$((size / 16)); else factor=$((size * 7 / 8 / 16)); fi
    left=$(( (size - 15 * factor) / 2 )); top=$(( (size - 16 * factor) / 2 ))
    convert "$title" -crop 15x16+18+1 +repage -filter point -resize "$((factor * 100))%" \
        -background black -gravity northwest -splice "${left}x${top}" -extent "${size}x${size}" \
        -define png:exclude-chunks=date,time -strip "dist/icons/zambrelo-$size.png"
done
