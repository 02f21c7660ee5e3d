#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Sets up a Debian machine for the game and builds it into build/: installs
# the Debian packages that are missing (with sudo when not root), configures
# with CMake and builds with Ninja. Both README commands and .ci/run use it.
set -eu

cd "$(dirname "$0")/.."

# Each package, and why: see "Dependencies" in HACKING.md. Without --tests, a
# player's build: the game, its content tool and the island, no test. With
# --tests, also GoogleTest and Google Benchmark, and the tools the tests
# drive: a virtual display for the real window's tests, and the install and
# package tests' desktop-file-validate, man, dpkg-shlibdeps (with file),
# lintian, appstreamcli and hardening-check, the Debian package's build and
# its tests (debhelper, autopkgtest), git and gpg for the release script's
# tests, clang-format 14 for the format check, and XTEST for bench/run's key
# latency probe. With --web, a player's build
# and what tools/build-web.sh needs for the browser page (emscripten, and
# python3 to pack the islands); --tests has those too, with Chromium, its
# driver and Selenium for the page's tests.
packages="g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libtomlplusplus-dev libespeak-ng-dev espeak-ng-data"
web="emscripten python3"
tests=OFF
if [ "${1:-}" = "--tests" ]; then
    tests=ON
    packages="$packages libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils imagemagick python3 libxtst-dev"
    packages="$packages desktop-file-utils man-db groff-base dpkg-dev file lintian appstream devscripts clang-format-14"
    packages="$packages build-essential debhelper autopkgtest git gnupg"
    packages="$packages $web chromium chromium-driver python3-selenium"
elif [ "${1:-}" = "--web" ]; then
    packages="$packages $web"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    echo "setup: installing$missing"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi

cmake -G Ninja -S . -B build -DZAMBRELO_TESTS=$tests
ninja -C build
