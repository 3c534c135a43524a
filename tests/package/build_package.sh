# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as the README says: the release preset, its
# build, then cpack --preset deb; checks that exactly one package came out.
source "$(dirname "$0")/package.sh"
cd "$FLIPORA_SOURCE_DIR"
rm -f "$RELEASE_DIR"/flipora_*.deb
cmake --preset release
cmake --build --preset release -j "$(nproc)"
cpack --preset deb
built=("$RELEASE_DIR"/flipora_*.deb)
[ "${#built[@]}" = 1 ] && [ "${built[0]}" = "$DEB" ] || {
    echo "FAIL: expected $DEB alone, found: ${built[*]}" >&2
    exit 1
}
echo "package: $DEB"
