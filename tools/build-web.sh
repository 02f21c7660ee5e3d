#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the browser page into OUT: the game compiled to WebAssembly with
# em++, the page (web/), the islands packed for it. The island and the puzzle
# constants come from a native build (NATIVE, configured here when absent).
#
# usage: tools/build-web.sh [NATIVE [OUT]]     (default: build build-web)
#
# Serve OUT with tools/serve-web.py (or any static server) and open its
# address. Exits 77 when em++ is missing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-build}
out=${2:-build-web}
mkdir -p "$native" "$out"
native=$(cd "$native" && pwd)
out=$(cd "$out" && pwd)

# Debian's emscripten runs its optimiser on Debian's node modules; a Node of
# another origin does not look there by itself.
if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs ]; then export NODE_PATH=/usr/share/nodejs; fi
if ! command -v em++ >/dev/null 2>&1; then
    echo "build-web: em++ not found (Debian: apt-get install emscripten)" >&2
    exit 77
fi

# The island and the generated puzzle sources of the native build.
if [ ! -f "$native/build.ninja" ]; then
    cmake -G Ninja -S "$root" -B "$native" -DZAMBRELO_TESTS=OFF >/dev/null
fi
ninja -C "$native" zambrelo_island >/dev/null

# The game, and the platform's parts that a page needs: no PNG, no SDL, no
# settings file, no signals.
sources=""
for dir in state texts frame screen data world encounters sound questionnaire presentation \
           platform/services platform/machine platform/speaker platform/text platform/web; do
    sources="$sources $(ls "$root/src/$dir/"*.cpp)"
done
for f in host_keys input_file options orderly_end pad_mapping pacing typed_text user_text; do
    sources="$sources $root/src/platform/program/$f.cpp"
done
sources="$sources $root/src/platform/script/script.cpp $root/src/platform/script/script_player.cpp $root/src/main_web.cpp"
sources="$sources $native/generated/puzzle.cpp $native/generated/puzzle_en.cpp $native/generated/island_build.cpp"

version=$(sed -n 's/^project(zambrelo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cflags="-std=c++17 -O2 -Wall -Wextra -fexceptions -I$root/src -DZAMBRELO_VERSION=\\\"$version\\\" -DZAMBRELO_BUILD_DATA_DIR=\\\"/data\\\""
# Asyncify turns every call that may reach a sleep into one that can unwind;
# the game's deepest waits sit a dozen calls down.
ldflags="-O2 -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1"
ldflags="$ldflags -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_web_key_buffer,_web_key,_web_video_memory,_web_set_look"
ldflags="$ldflags -sEXPORTED_RUNTIME_METHODS=FS"
# A test script may take some megabytes once parsed: the memory grows as needed.
ldflags="$ldflags -sALLOW_MEMORY_GROWTH=1"

# A Ninja file: objects rebuilt only when their source or a header changed.
{
    echo "cflags = $cflags"
    echo "ldflags = $ldflags"
    echo "rule cxx"
    echo "  command = em++ \$cflags -MD -MF \$out.d -c \$in -o \$out"
    echo "  depfile = \$out.d"
    echo "  deps = gcc"
    echo "  description = em++ \$in"
    echo "rule link"
    echo "  command = em++ \$ldflags \$in -o \$out"
    echo "  description = linking \$out"
    objects=""
    for s in $sources; do
        o="obj/$(echo "$s" | sed "s|^$root/||; s|^$native/|native/|; s|/|_|g").o"
        echo "build $o: cxx $s"
        objects="$objects $o"
    done
    echo "build zambrelo.js | zambrelo.wasm: link$objects"
} >"$out/build.ninja.new"
if ! cmp -s "$out/build.ninja.new" "$out/build.ninja" 2>/dev/null; then mv "$out/build.ninja.new" "$out/build.ninja"
else rm "$out/build.ninja.new"; fi
ninja -C "$out" -j "${WEB_JOBS:-6}" zambrelo.js

# The page, its icons, and the islands as one file with its table of contents.
for f in index.html page.js page.css texts.js controls.js manifest.webmanifest howto-fr.html howto-en.html; do
    cp "$root/web/$f" "$out/"
done
mkdir -p "$out/icons"
for size in 32 128 256; do cp "$root/dist/icons/zambrelo-$size.png" "$out/icons/"; done
python3 "$root/tools/web-pack.py" "$native/data" "$out/island.bin" "$out/island.json"

# What the page fetches, with its weight for the loading bar, and the
# service worker with the build's version: the game's version and a digest
# of every file it keeps, so that any change is a new cache.
digest=$(cd "$out" && cat index.html page.js page.css texts.js controls.js manifest.webmanifest howto-fr.html \
    howto-en.html zambrelo.js zambrelo.wasm island.json island.bin icons/*.png | sha256sum | cut -c1-16)
size() { wc -c <"$out/$1" | tr -d ' '; }
printf '{"version": "%s-%s", "sizes": {"zambrelo.wasm": %s, "island.json": %s, "island.bin": %s}}\n' \
    "$version" "$digest" "$(size zambrelo.wasm)" "$(size island.json)" "$(size island.bin)" >"$out/build.json"
sed "s/^const version = 'unbuilt';/const version = '$version-$digest';/" "$root/web/sw.js" >"$out/sw.js"
rm -f "$out/howto.html"   # the panel of older builds, now one for each language
echo "build-web: the page is in $out (serve it: tools/serve-web.py $out)"
