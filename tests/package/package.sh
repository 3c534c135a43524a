# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the package tests: where the package is and what it is called.
# The package is flipora_<version>_<arch>.deb in the release build folder.
set -euo pipefail
: "${FLIPORA_SOURCE_DIR:?}" "${FLIPORA_VERSION:?}"
RELEASE_DIR="$FLIPORA_SOURCE_DIR/build-release"
DEB="$RELEASE_DIR/flipora_${FLIPORA_VERSION}_$(dpkg --print-architecture).deb"
