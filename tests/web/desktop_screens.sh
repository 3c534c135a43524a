# SPDX-License-Identifier: GPL-3.0-or-later
# Writes screenshots of the desktop build's window into the folder $1:
# menu.png, the title menu, and first-turn.png, a game's first turn once it
# has been drawn (the person's, the pointer on the status bar); the
# references that the browser build's canvas is compared with. FLIPORA
# names the desktop program; E2E_DIR the end-to-end harness that runs it in
# Xvfb, FLIPORA_READ_SHOT its screenshot reader.
source "$E2E_DIR/harness.sh"

start_display
start_to_menu
point_at 400 400
screenshot "$1/menu.png"
click_at 160 340
wait_caption '^\[02\] x  02 $' 10
wait_turn
screenshot "$1/first-turn.png"
press_keys Escape
wait_caption '^Flipora v1\.0$' 10
press_keys Escape
wait_exit 10
