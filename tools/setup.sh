#!/bin/sh
# Sets up a Debian machine for the game and builds it into build/: installs
# the Debian packages that are missing (with sudo when not root), configures
# with CMake and builds with Ninja. Both README commands and .ci/run use it.
set -eu

cd "$(dirname "$0")/.."

# Each package, and why: see "Dependencies" in README.md. With --tests, also
# the tools the tests drive: a virtual display for the real window's tests,
# and the install tests' desktop-file-validate, man and dpkg-shlibdeps.
packages="g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libtomlplusplus-dev libgtest-dev libbenchmark-dev"
if [ "${1:-}" = "--tests" ]; then
    packages="$packages xvfb xdotool x11-apps imagemagick python3 desktop-file-utils man-db groff-base dpkg-dev"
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

cmake -G Ninja -S . -B build
ninja -C build
