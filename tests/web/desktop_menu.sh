# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a screenshot of the desktop build's title menu to the PNG file $1:
# the reference that the browser build's canvas is compared with. FLIPORA
# names the desktop program; E2E_DIR the end-to-end harness that runs it
# in Xvfb.
source "$E2E_DIR/harness.sh"

start_display
start_to_menu
point_at 400 400
screenshot "$1"
press_keys Escape
wait_exit 10
