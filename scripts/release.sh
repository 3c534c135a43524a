#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the release files of the source tree's commit into one folder:
#   scripts/release.sh FOLDER
# the Debian package flipora_<version>_<arch>.deb (the release preset and
# cpack), the site for a static host flipora-<version>-site.tar.gz and the
# single-file edition flipora.html (the web preset), and SHA256SUMS over
# the three. Every file is the same byte for byte whenever and wherever the
# same commit is built: time stamps come from SOURCE_DATE_EPOCH, or the
# last commit's time when it is not set. FLIPORA_JOBS sets the parallel
# build jobs (the machine's processors by default).
set -euo pipefail
out="${1:?usage: $0 FOLDER}"
cd "$(dirname "$0")/.."
jobs="${FLIPORA_JOBS:-$(nproc)}"

cmake --preset release
cmake --build --preset release -j "$jobs"
cpack --preset deb
cmake --preset web
cmake --build --preset web -j "$jobs"
cmake --build --preset web --target site_archive

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)
deb="flipora_${version}_$(dpkg --print-architecture).deb"
site="flipora-${version}-site.tar.gz"
mkdir -p "$out"
rm -f "$out/SHA256SUMS"
install -m 0644 "build-release/$deb" "build-web/$site" build-web/flipora.html "$out"
(cd "$out" && sha256sum -- "$deb" "$site" flipora.html >SHA256SUMS)
echo "Release files in $out:"
(cd "$out" && ls -l -- "$deb" "$site" flipora.html SHA256SUMS)
