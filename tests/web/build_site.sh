# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser build as the README says (the web preset, in
# build-web/ of the source tree) and installs the tests' npm packages,
# puppeteer-core and Lighthouse, at the versions the lock file pins, when
# they are not there yet. Needs FLIPORA_SOURCE_DIR.
set -euo pipefail
cd "${FLIPORA_SOURCE_DIR:?}"
cmake --preset web
cmake --build --preset web -j "$(nproc)"
cd tests/web
if ! cmp -s package-lock.json node_modules/.package-lock.json 2>/dev/null; then
    npm ci --no-audit --no-fund
fi
