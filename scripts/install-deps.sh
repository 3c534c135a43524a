#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Flipora needs and that are missing.
# Usage: scripts/install-deps.sh play|web|release|test
# "play" brings what building and running the game takes; "web" what
# building the browser build and serving it takes (emscripten); "release"
# both, and dpkg-dev, which building the Debian package takes; "test" adds the
# test tools (GoogleTest, Google Benchmark, Xvfb, xdotool, ImageMagick,
# weston as the Wayland compositor with Mesa's software GL for it ...,
# clang-format and clang-tidy for the style checks),
# the artwork generator's libraries (Cairo, libimagequant), what building
# and checking the Debian package takes (dpkg-dev for dpkg-shlibdeps,
# lintian, desktop-file-utils, appstream), what the check that the release
# files are reproducible takes (faketime, diffoscope) and what the browser
# build's tests take (emscripten, the three browser engines: Chromium,
# Firefox ESR and WebKitGTK with its WebDriver, and Node.js with npm where
# the machine has none of its own), and the screen reader that one of them
# plays through (Orca with speech-dispatcher, the accessibility bus and a
# D-Bus session; x11-utils for xdpyinfo).
set -euo pipefail

play_packages=(cmake g++ make pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev zlib1g-dev libx11-dev libwayland-dev
               libdecor-0-plugin-1-cairo)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool imagemagick
               xauth x11-xserver-utils clang libclang-rt-14-dev valgrind libpng-dev libcairo2-dev libimagequant-dev
               dpkg-dev lintian desktop-file-utils appstream faketime diffoscope-minimal weston libgl1-mesa-dri
               clang-format-14 clang-tidy-14)
web_packages=(cmake make emscripten python3)
release_packages=(dpkg-dev)
browser_test_packages=(chromium firefox-esr webkit2gtk-driver
                       orca speech-dispatcher at-spi2-core dbus dbus-user-session libao4 x11-utils)
command -v npm >/dev/null || browser_test_packages+=(nodejs npm)

case "${1:-}" in
play) wanted=("${play_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
release) wanted=("${play_packages[@]}" "${web_packages[@]}" "${release_packages[@]}") ;;
test) wanted=("${play_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}") ;;
*) echo "usage: $0 play|web|release|test" >&2; exit 2 ;;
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
