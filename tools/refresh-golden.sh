#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The golden run: the walkthrough of the bundled island, the demonstration, the
# tour of every command key in each edition and the demonstration ended by a
# key in each of its three walks, replayed headless, against
# the outputs kept in tests/golden/ (each run's trace, the read-back text of every snapshot, a SHA-256 of every
# snapshot's video memory and of audio.wav, and the hash of every frame a
# display would have presented, from --frames). Headless runs are deterministic,
# so any difference is a change in what the game shows, plays or asks of DOS.
#
#   tools/refresh-golden.sh [BUILD_DIR]           rewrite tests/golden/ from a fresh run
#   tools/refresh-golden.sh --check [BUILD_DIR]   compare a fresh run with it (ctest's golden_run)
#
# BUILD_DIR defaults to build/. Refresh only on purpose, when a change of the
# game's behaviour or of the island is meant, and commit the new outputs with
# that change. The fresh run is left in BUILD_DIR/golden/ (without the video
# memory and audio, which the hashes stand for).
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
mode=refresh
if [ "${1:-}" = "--check" ]; then mode=check; shift; fi
build="$(cd "${1:-$root/build}" && pwd)"
kept="$root/tests/golden"
fresh="$build/golden"

# The walkthrough is the bundled island's: a build on the placeholder island
# has nothing to compare (77 is ctest's "skipped").
if ! grep -q "content/roziz" "$build/generated/island.stamp" 2>/dev/null; then
    echo "golden: $build was not built with content/roziz; nothing to compare"
    exit 77
fi

# run NAME ARGS...: one headless run into $fresh/NAME, reduced to the kept form.
run() {
    name="$1"; shift
    out="$fresh/$name"
    rm -rf "$out" && mkdir -p "$out/raw"
    status=0
    "$build/zambrelo" --headless --frames --data "$build/data" --out "$out/raw" "$@" 2>"$out/stderr.txt" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "golden: the $name run exited with $status:" >&2
        cat "$out/stderr.txt" >&2
        exit 1
    fi
    mv "$out/raw/trace.txt" "$out/trace.txt"
    mv "$out/raw/frames.txt" "$out/frames.txt"
    (
        cd "$out/raw"
        for txt in $(ls *.txt 2>/dev/null | LC_ALL=C sort); do
            echo "=== ${txt%.txt}"
            cat "$txt"
        done >"$out/readback.txt"
        LC_ALL=C sha256sum $(ls *.bin | LC_ALL=C sort) audio.wav >"$out/hashes.txt"
    )
    rm -f "$out"/raw/*.bin "$out"/raw/*.txt "$out/raw/audio.wav"
    mv "$out/raw" "$out/snapshots"
}

# answer_first SNAPSHOT PART: the walkthrough on standard input with PART put
# in before the encounter that leads to SNAPSHOT (its last `key A` that waits
# a second for the question; the typed letters wait less), so that PART's
# wrong answer comes before the walkthrough's right one.
answer_first() {
    awk -v snapshot="snap $1" -v part="$2" '
        { line[NR] = $0 }
        $0 == "wait 1.00" && line[NR - 1] == "key A" { encounter = NR - 1 }
        $0 == snapshot { at = encounter }
        END {
            for (i = 1; i <= NR; i++) {
                if (i == at) while ((getline text < part) > 0) print text
                print line[i]
            }
        }'
}

# tour WALKTHROUGH: the tour's script, its first part put in after the
# walkthrough's arrival on the quay and its last part after the wreck, so
# that it reaches every place of the route with each command key tried; two
# wrong turns of the safe's dial before the right one, and a wrong answer
# before the monk's and the treasure's right ones.
tour() {
    sed -n '1,/^snap w01_start$/p' "$1"
    cat "$kept/tour-opening.script"
    sed -n '/^snap w01_start$/,/^snap w15_wreck$/p' "$1" | sed 1d | sed "/^snap clue22$/r $kept/tour-safe.script" |
        answer_first w04_parchment "$kept/tour-monk.script" | answer_first w12_box "$kept/tour-treasure.script"
    cat "$kept/tour-closing.script"
}

rm -rf "$fresh"
mkdir -p "$fresh"
tour "$root/content/roziz/walkthrough.script" >"$fresh/tour.script"
tour "$root/content/roziz-en/walkthrough.script" >"$fresh/tour-en.script"
# A part whose place in the walkthrough was not found would be left out unseen.
for part in tour-safe tour-monk tour-treasure; do
    first=$(grep -m1 '^snap ' "$kept/$part.script")
    for script in tour tour-en; do
        if ! grep -qx "$first" "$fresh/$script.script"; then
            echo "golden: $part.script found no place in the walkthrough of $script" >&2
            exit 1
        fi
    done
done
run walkthrough --script "$root/content/roziz/walkthrough.script"
run demonstration --script "$kept/demonstration.script" demo
run tour --script "$fresh/tour.script"
run tour-en --language en --script "$fresh/tour-en.script"
# The demonstration ended by a key in each of its walks (the first cycle's two,
# the second cycle's first), the second in English.
run tour-demo-road --script "$kept/tour-demo-road.script" demo
run tour-demo-bicycle --language en --script "$kept/tour-demo-bicycle.script" demo
run tour-demo-boat --script "$kept/tour-demo-boat.script" demo

failed=0
for name in walkthrough demonstration tour tour-en tour-demo-road tour-demo-bicycle tour-demo-boat; do
    for file in trace.txt readback.txt hashes.txt frames.txt stderr.txt; do
        if [ "$mode" = refresh ]; then
            mkdir -p "$kept/$name"
            cp "$fresh/$name/$file" "$kept/$name/$file"
        elif ! cmp -s "$kept/$name/$file" "$fresh/$name/$file"; then
            echo "golden: $name/$file differs from tests/golden/ (first lines of the diff):"
            diff -u "$kept/$name/$file" "$fresh/$name/$file" | head -40 || true
            failed=1
        fi
    done
done
if [ "$mode" = refresh ]; then
    echo "golden: tests/golden/ refreshed from $fresh"
elif [ "$failed" -ne 0 ]; then
    echo "golden: the fresh run is in $fresh (snapshots as PNG); if the change is meant, run tools/refresh-golden.sh"
    exit 1
else
    echo "golden: the walkthrough, the demonstration and the tours are identical to tests/golden/"
fi
