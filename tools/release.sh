#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes a release in one command:
#
#   ZAMBRELO_MAINTAINER="Name <address>" tools/release.sh [--sign] VERSION
#   tools/release.sh --entry VERSION      # prints the entry it would write, and ends
#
# 1. the release commit, "Release VERSION": the NEWS entry (unless NEWS
#    already has one for VERSION: write it first to word it yourself, or start
#    from --entry's), dated now (UTC), with the commits since the last
#    release's tag (since the first commit for the first release) grouped by
#    the part of the tree they changed, a short line each; the project's
#    version in CMakeLists.txt; debian/changelog made from NEWS, signed by the
#    maintainer, who becomes debian/control's Maintainer (the override for
#    the first entry's closing no bug goes once there are two);
# 2. the source tarball of that commit, release/VERSION/zambrelo-VERSION.tar.gz
#    (git archive without debian/, gzip -9n), which is the Debian package's
#    upstream tarball;
# 3. a clean build from that tarball alone (a Release build, in a fresh
#    directory) and every test; the Debian source and binary packages built
#    from the tarball and the commit's debian/ (tools/debian-build.sh, with
#    lintian at full strength); release/VERSION/SHA256SUMS holds the
#    checksums of the tarball and the packages;
# 4. the commit joins the branch and the tag vVERSION is made, once all of it
#    passed.
#
# Until step 4 the commit is made aside (no branch or file moves), so that a
# failure leaves no commit, no tag and the working tree as it was. With
# --sign, the tarball (an armoured .asc beside it), the .dsc and .changes and
# the tag are signed with the maintainer's GPG key, which must be there;
# without it nothing is signed, and it says so. The working tree must be
# clean but for NEWS. JOBS (default 6) sets the build's and the tests'
# parallelism. Push the branch and the tag yourself.
set -eu

usage() {
    echo "usage: ZAMBRELO_MAINTAINER=\"Name <address>\" $0 [--sign] VERSION" >&2
    echo "       $0 --entry VERSION" >&2
    exit 2
}
sign=no
entry_only=no
case "${1:-}" in
    --sign) sign=yes; shift ;;
    --entry) entry_only=yes; shift ;;
esac
[ $# -eq 1 ] || usage
version=$1
echo "$version" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' || { echo "release: VERSION is MAJOR.MINOR.PATCH" >&2; exit 2; }
jobs=${JOBS:-6}

cd "$(dirname "$0")/.."
top=$(pwd)

# The entry of VERSION: one item per part of the tree, the commits that
# changed it most counted there, each commit's subject cut at its first
# clause; a commit touching no part the table names counts under "Other".
new_entry() {
    previous=$(sed -n 's/^\([0-9][0-9.]*\) (.*)$/\1/p' NEWS | head -1)
    if [ -n "$previous" ] && git rev-parse -q --verify "refs/tags/v$previous" >/dev/null; then
        range="v$previous..HEAD"
    else
        range="HEAD"
    fi
    echo "$version ($(date -u '+%Y-%m-%d %H:%M'))"
    git log --no-merges --reverse --name-only --format='@%s' "$range" | awk '
        function part(path) {
            if (path ~ /^src\/platform\/(window|web)\// || path ~ /^web\//) return "The window and the browser page"
            if (path ~ /^src\/platform\//) return "The platform"
            if (path ~ /^src\//) return "The game"
            if (path ~ /^content\//) return "The islands"
            if (path ~ /^tools\/content\//) return "The content tool"
            if (path ~ /^(tests|fuzz|bench)\//) return "Tests and benchmarks"
            if (path ~ /^(cmake|dist|debian|tools|\.ci)\// || path == "CMakeLists.txt") return "Building and packaging"
            if (path ~ /\.md$/ || path ~ /^docs\//) return "Documentation"
            return "Other"
        }
        function flush(   p, best, most) {
            if (subject == "") return
            most = 0
            for (p in files) if (files[p] > most) { most = files[p]; best = p }
            if (most == 0) best = "Other"
            if (!(best in count)) order[++parts] = best
            count[best]++
            short = subject
            sub(/[:;,(].*$/, "", short)
            # Cut at a space, so that no letter of several bytes is cut.
            if (length(short) > 60 && index(substr(short, 1, 60), " ")) {
                short = substr(short, 1, 60); sub(/ [^ ]*$/, "", short); short = short "..."
            }
            if (count[best] <= 3) examples[best] = examples[best] (count[best] > 1 ? "; " : "") short
            split("", files)
        }
        /^@/ { flush(); subject = substr($0, 2); next }
        NF { files[part($0)]++ }
        END {
            flush()
            for (i = 1; i <= parts; i++) {
                p = order[i]
                more = count[p] > 3 ? " and " (count[p] - 3) " more" : ""
                print "* " p " (" count[p] (count[p] > 1 ? " changes" : " change") "): " examples[p] more "."
            }
        }' | awk '
        # Items wrapped at spaces to 72 columns, continued four spaces in:
        # a letter of several bytes is never cut.
        {
            line = "  " $1; rest = substr($0, length($1) + 2)
            n = split(rest, words, " ")
            for (i = 1; i <= n; i++) {
                if (length(line) + 1 + length(words[i]) > 72) { print line; line = "   " }
                line = line " " words[i]
            }
            print line
        }'
}

if [ "$entry_only" = yes ]; then
    if grep -q "^$version (" NEWS; then
        echo "release: NEWS already has $version" >&2
        exit 1
    fi
    new_entry
    exit 0
fi

maintainer=${ZAMBRELO_MAINTAINER:-}
echo "$maintainer" | grep -Eq '^[^<>]+ <[^<> @]+@[^<> @]+\.[^<> @]+>$' ||
    { echo "release: set ZAMBRELO_MAINTAINER to \"Name <address>\", who signs the changelog and the package" >&2; exit 2; }
address=$(echo "$maintainer" | sed 's/.*<\(.*\)>/\1/')
# The release commit and tag are the maintainer's, unless git is told otherwise.
export GIT_AUTHOR_NAME="${GIT_AUTHOR_NAME:-${maintainer% <*}}" GIT_AUTHOR_EMAIL="${GIT_AUTHOR_EMAIL:-$address}"
export GIT_COMMITTER_NAME="${GIT_COMMITTER_NAME:-${maintainer% <*}}" GIT_COMMITTER_EMAIL="${GIT_COMMITTER_EMAIL:-$address}"
# NEWS alone may hold changes: the entry of this release, written by hand.
if [ -n "$(git status --porcelain -- . ':!NEWS')" ]; then
    echo "release: the working tree has changes besides NEWS; commit or stash them first" >&2
    exit 1
fi
if git rev-parse -q --verify "refs/tags/v$version" >/dev/null; then
    echo "release: v$version is already tagged" >&2
    exit 1
fi
key=""
if [ "$sign" = yes ]; then
    key=$(gpg --list-secret-keys --with-colons "<$address>" 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
    [ -n "$key" ] || { echo "release: --sign: no GPG secret key for $address" >&2; exit 1; }
    echo "release: signing with the GPG key $key of $address"
else
    echo "release: not signing (no --sign): the tarball, the Debian packages and the tag are left unsigned"
fi

work=$(mktemp -d)
out="$top/release/$version"
released=no
# A release that fails leaves nothing of itself: no commit or tag is made
# before the end, and its outputs go.
trap 'rm -rf "$work"; [ "$released" = yes ] || rm -rf "$out"' EXIT

# --- 1. the release commit, made aside ---------------------------------------
mkdir "$work/files"
if grep -q "^$version (" NEWS; then
    cp NEWS "$work/files/NEWS"
else
    new_entry >"$work/entry"
    echo >>"$work/entry"
    # The new entry goes above the newest one, below NEWS's preamble.
    awk -v entry="$work/entry" '
        function put() { while ((getline line < entry) > 0) print line; done = 1 }
        !done && /^[0-9][0-9.]* \(/ { put() }
        { print }
        END { if (!done) { print ""; put() } }' NEWS >"$work/files/NEWS"
fi
sed "s/^project(zambrelo VERSION [0-9.]* /project(zambrelo VERSION $version /" CMakeLists.txt >"$work/files/CMakeLists.txt"
grep -q "^project(zambrelo VERSION $version " "$work/files/CMakeLists.txt" ||
    { echo "release: could not set the version in CMakeLists.txt" >&2; exit 1; }
cmake "-DNEWS=$work/files/NEWS" "-DVERSION=$version" "-DZAMBRELO_MAINTAINER=$maintainer" -DREVISION=1 \
    "-DOUT=$work/files/changelog" -P cmake/news.cmake
sed "s/^Maintainer: .*/Maintainer: $maintainer/" debian/control >"$work/files/control"
# The first entry alone closes no bug (the upload to Debian closes its ITP):
# its override goes once the changelog has a second.
awk -v entries="$(grep -c '^zambrelo (' "$work/files/changelog")" '
    entries > 1 && /^# The package is not in Debian yet/ { skip = 1 }
    !skip { print }
    /initial-upload-closes-no-bugs/ { skip = 0 }' debian/zambrelo.lintian-overrides >"$work/files/zambrelo.lintian-overrides"
export GIT_INDEX_FILE="$work/index"
git read-tree HEAD
for file in NEWS CMakeLists.txt debian/changelog debian/control debian/zambrelo.lintian-overrides; do
    blob=$(git hash-object -w "$work/files/$(basename "$file")")
    git update-index --cacheinfo "100644,$blob,$file"
done
commit=$(git commit-tree "$(git write-tree)" -p HEAD -m "Release $version")
unset GIT_INDEX_FILE
echo "release: the entry of $version in NEWS:"
awk -v v="$version" 'index($0, v " (") == 1 { on = 1 } on && /^[0-9]/ && index($0, v " (") != 1 { exit }
    on { print }' "$work/files/NEWS"

# --- 2. and 3. the tarball, its build and tests, the Debian packages ---------
rm -rf "$out"
mkdir -p "$out"
tarball="zambrelo-$version.tar.gz"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$jobs}"
if [ -n "$key" ]; then
    tools/debian-build.sh --sign "$key" --commit "$commit" "$work/debian"
else
    tools/debian-build.sh --commit "$commit" "$work/debian"
fi
cp "$work/debian/zambrelo_$version.orig.tar.gz" "$out/$tarball"
tar -xzf "$out/$tarball" -C "$work"
source="$work/zambrelo-$version"
cmake -G Ninja -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release "-DZAMBRELO_MAINTAINER=$maintainer"
ninja -C "$work/build" -j "$jobs"
ctest --test-dir "$work/build" --output-on-failure -j "$jobs"
for file in "$work/debian"/zambrelo_"$version"-*; do
    case "$file" in *.build) continue ;; esac
    cp "$file" "$out/"
done
cp "$work/debian"/zambrelo-dbgsym_"$version"-*.deb "$work/debian/zambrelo_$version.orig.tar.gz" "$out/"
if [ -n "$key" ]; then
    gpg --batch --yes --local-user "$key" --armor --detach-sign --output "$out/$tarball.asc" "$out/$tarball"
fi
(cd "$out" && sha256sum -- "$tarball" *.deb *.dsc *.debian.tar.* >SHA256SUMS)

# --- 4. the commit on the branch, the tag ------------------------------------
git update-ref -m "release: $version" HEAD "$commit" "$(git rev-parse "$commit^")"
git checkout -q HEAD -- NEWS CMakeLists.txt debian/changelog debian/control debian/zambrelo.lintian-overrides
if [ -n "$key" ]; then
    git tag -s -u "$key" -m "Release $version" "v$version"
else
    git tag -a -m "Release $version" "v$version"
fi
released=yes
echo "release: $version is committed and tagged v$version; in $out:"
ls -l "$out"
