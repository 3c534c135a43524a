#!/usr/bin/env bash
# Installs the Debian packages that Flipora needs and that are missing.
# Usage: scripts/install-deps.sh play|test
# "play" brings what building and running the game takes; "test" adds the
# test tools (GoogleTest, Google Benchmark, Xvfb, xdotool, ImageMagick ...)
# and what building and checking the Debian package takes (dpkg-dev for
# dpkg-shlibdeps, lintian, desktop-file-utils, appstream).
set -euo pipefail

play_packages=(cmake g++ make pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev zlib1g-dev libx11-dev)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool imagemagick
               xauth clang libclang-rt-14-dev valgrind libpng-dev
               dpkg-dev lintian desktop-file-utils appstream)

case "${1:-}" in
play) wanted=("${play_packages[@]}") ;;
test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
*) echo "usage: $0 play|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
