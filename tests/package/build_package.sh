# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as the README says: the release preset, its
# build, then cpack --preset deb; checks that exactly one package came out.
# It builds under umask 0002, the default of user accounts on many
# desktops, so that the contents test's lintian run shows any folder or
# file whose mode would follow the builder's umask.
source "$(dirname "$0")/package.sh"
cd "$FLIPORA_SOURCE_DIR"
umask 0002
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
