#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes a release in one command:
#
#   ZAMBRELO_MAINTAINER="Name <address>" tools/release.sh VERSION
#
# 1. the changelog entry: unless NEWS already has VERSION (write it first to
#    word it yourself), adds "VERSION (now, UTC)" with one item
#    per commit since the last release's tag, sets the project's version in
#    CMakeLists.txt, and commits both as "Release VERSION";
# 2. the source tarball of that commit, release/VERSION/zambrelo-VERSION.tar.gz
#    (git archive, gzip -9n);
# 3. a clean build from that tarball alone (a Release build, in a fresh
#    directory), every test, and the Debian package signed by the maintainer;
#    release/VERSION/SHA256SUMS then holds the tarball's and the package's
#    checksums;
# 4. the tag vVERSION, once all of it passed.
#
# The working tree must be clean but for NEWS. JOBS (default 6) sets the
# build's and the tests' parallelism. Push the commit and the tag yourself.
set -eu

usage() {
    echo "usage: ZAMBRELO_MAINTAINER=\"Name <address>\" $0 VERSION" >&2
    exit 2
}
[ $# -eq 1 ] || usage
version=$1
echo "$version" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' || { echo "release: VERSION is MAJOR.MINOR.PATCH" >&2; exit 2; }
maintainer=${ZAMBRELO_MAINTAINER:-}
echo "$maintainer" | grep -Eq '^[^<>]+ <[^<> @]+@[^<> @]+\.[^<> @]+>$' ||
    { echo "release: set ZAMBRELO_MAINTAINER to \"Name <address>\", who signs the changelog and the package" >&2; exit 2; }
jobs=${JOBS:-6}

cd "$(dirname "$0")/.."
top=$(pwd)
# NEWS alone may hold changes: the entry of this release, written by hand.
if [ -n "$(git status --porcelain -- . ':!NEWS')" ]; then
    echo "release: the working tree has changes besides NEWS; commit or stash them first" >&2
    exit 1
fi
if git rev-parse -q --verify "refs/tags/v$version" >/dev/null; then
    echo "release: v$version is already tagged" >&2
    exit 1
fi

# --- 1. the changelog entry and the version ---------------------------------
if ! grep -q "^$version (" NEWS; then
    previous=$(sed -n 's/^\([0-9][0-9.]*\) (.*)$/\1/p' NEWS | head -1)
    if git rev-parse -q --verify "refs/tags/v$previous" >/dev/null; then
        range="v$previous..HEAD"
    else
        range="HEAD"
    fi
    entry=$(mktemp)
    {
        echo "$version ($(date -u '+%Y-%m-%d %H:%M'))"
        git log --no-merges --reverse --format='%s' "$range" | while IFS= read -r subject; do
            printf '%s\n' "$subject" | fold -s -w 70 | sed -e 's/ *$//' -e '1s/^/  * /' -e '2,$s/^/    /'
        done
        echo
    } >"$entry"
    # The new entry goes above the newest one, below NEWS's preamble.
    awk -v entry="$entry" '
        !done && /^[0-9][0-9.]* \(/ { while ((getline line < entry) > 0) print line; done = 1 }
        { print }' NEWS >NEWS.new
    mv NEWS.new NEWS
    rm -f "$entry"
fi
sed -i "s/^project(zambrelo VERSION [0-9.]* /project(zambrelo VERSION $version /" CMakeLists.txt
grep -q "^project(zambrelo VERSION $version " CMakeLists.txt ||
    { echo "release: could not set the version in CMakeLists.txt" >&2; exit 1; }
if [ -n "$(git status --porcelain -- NEWS CMakeLists.txt)" ]; then
    git commit -q -m "Release $version" NEWS CMakeLists.txt
    echo "release: committed the version and the entry of $version in NEWS:"
    awk -v v="$version" 'index($0, v " (") == 1 { on = 1 } on && /^[0-9]/ && index($0, v " (") != 1 { exit }
        on { print }' NEWS
fi

# --- 2. the source tarball ---------------------------------------------------
out="$top/release/$version"
rm -rf "$out"
mkdir -p "$out"
tarball="zambrelo-$version.tar.gz"
git archive --format=tar --prefix="zambrelo-$version/" HEAD | gzip -9n >"$out/$tarball"

# --- 3. a clean build from the tarball, the tests, the package ---------------
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$out/$tarball" -C "$work"
source="$work/zambrelo-$version"
cmake -G Ninja -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    "-DZAMBRELO_MAINTAINER=$maintainer"
ninja -C "$work/build" -j "$jobs"
ctest --test-dir "$work/build" --output-on-failure -j "$jobs"
(cd "$work/build" && cpack -G DEB -B "$work/package")
cp "$work/package"/zambrelo_"$version"_*.deb "$out/"
(cd "$out" && sha256sum -- *.tar.gz *.deb >SHA256SUMS)

# --- 4. the tag ---------------------------------------------------------------
git tag -a "v$version" -m "Release $version"
echo "release: $version is tagged v$version; in $out:"
ls -l "$out"
