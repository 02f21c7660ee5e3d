#!/bin/sh
# SPDX-License-Identifier: CC-BY-SA-4.0
# Re-renders the island's pictures from their drawing scripts:
# the title, the 32 place portraits and the 36 figures.
# With --review, also writes enlarged previews as the game shows them
# (black ink on brown paper, tall screen pixels) into art/review/.
set -e
here=$(dirname "$0")
island="$here/.."
py=/usr/bin/python3
$py "$here/title.py" "$island/titre.png"
$py "$here/portraits.py" "$island/portraits"
$py "$here/figures.py" "$island/figures"
if [ "$1" = "--review" ]; then
    mkdir -p "$here/review"
    $py "$here/review.py" "$island" "$here/review"
fi
