#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian source and binary packages of a commit, and checks them:
#
#   tools/debian-build.sh [--autopkgtest] [--sign KEY] [--commit REV] OUT
#
# OUT/zambrelo_VERSION.orig.tar.gz is the commit's upstream tarball, made as
# tools/release.sh makes it (git archive without debian/, gzip -9n); the
# commit's debian/ is laid over it and dpkg-buildpackage builds the source
# package (3.0 (quilt)) and the binary packages in OUT. Then lintian
# -EvIL +pedantic on the .changes must print nothing. With --autopkgtest,
# debian/tests/ runs on the built packages (autopkgtest's null server:
# they are installed on this machine, which needs root). With --sign KEY
# the .dsc and .changes are signed with that GPG key; without it they are
# left unsigned (-us -uc), and it says so. DEB_BUILD_OPTIONS is passed on
# (nocheck, parallel=N).
set -eu

usage() {
    echo "usage: $0 [--autopkgtest] [--sign KEY] [--commit REV] OUT" >&2
    exit 2
}
autopkgtest=no
key=""
commit=HEAD
while [ $# -gt 1 ]; do
    case "$1" in
        --autopkgtest) autopkgtest=yes; shift ;;
        --sign) [ $# -gt 2 ] || usage; key=$2; shift 2 ;;
        --commit) [ $# -gt 2 ] || usage; commit=$2; shift 2 ;;
        *) usage ;;
    esac
done
[ $# -eq 1 ] || usage
mkdir -p "$1"
out=$(cd "$1" && pwd)

cd "$(dirname "$0")/.."
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(zambrelo VERSION \([0-9.]*\) .*/\1/p')
[ -n "$version" ] || { echo "debian-build: no version in $commit's CMakeLists.txt" >&2; exit 1; }
debian_version=$(git show "$commit:debian/changelog" | sed -n '1s/^zambrelo (\([^)]*\)).*/\1/p')
case "$debian_version" in
    "$version"-*) ;;
    *) echo "debian-build: debian/changelog is at $debian_version, the project at $version" >&2; exit 1 ;;
esac

tarball="$out/zambrelo_$version.orig.tar.gz"
git archive --format=tar --prefix="zambrelo-$version/" "$commit" -- . ':!debian' | gzip -9n >"$tarball"
tree="$out/zambrelo-$version"
rm -rf "$tree"
tar -xzf "$tarball" -C "$out"
git archive --format=tar "$commit" debian | tar -xf - -C "$tree"

if [ -n "$key" ]; then
    sign="--sign-key=$key"
else
    sign="-us -uc"
    echo "debian-build: no key given (--sign KEY): the .dsc and .changes are left unsigned"
fi
# shellcheck disable=SC2086 # sign holds one or two options
(cd "$tree" && dpkg-buildpackage $sign)
changes="$out/zambrelo_${debian_version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"

# -v's own lines (N:) and the note on running as root are not tags.
report=$(lintian -EvIL +pedantic --color never "$changes" 2>&1 | grep -v -e '^N: ' -e '^running with root privileges' || true)
if [ -n "$report" ]; then
    echo "debian-build: lintian reports on $changes:" >&2
    echo "$report" >&2
    exit 1
fi
echo "debian-build: lintian -EvIL +pedantic reports nothing on $changes"

if [ "$autopkgtest" = yes ]; then
    autopkgtest "$changes" -- null
fi
