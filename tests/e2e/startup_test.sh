# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up as a player sees it: a 320 x 360 window under "Just a minute..."
# while the title fades in, then "Flipora v1.0" in the title menu, with the
# initial position on the board; Escape there ends the program with 0.
source "$E2E_DIR/harness.sh"

start_display
start_game
wait_window
wait_caption '^Just a minute\.\.\.$' 5
geometry=$(xdotool getwindowgeometry "$WIN" | awk '/Geometry/ {print $2}')
[ "$geometry" = "320x360" ] || fail "window is $geometry, not 320x360"
note "window $WIN is 320x360 under 'Just a minute...'"

wait_caption '^Flipora v1\.0$' 20
note "title menu under 'Flipora v1.0'"
point_at 160 200
screenshot "$E2E_TMP/menu.png"
cells=$(read_shot cells "$E2E_TMP/menu.png" "$IMAGES")
[ "${cells:27:2}" = "XO" ] && [ "${cells:35:2}" = "OX" ] || fail "centre discs wrong: $cells"
# The title covers the top rows; below it only the centre discs stand.
lower=""
for ((k = 0; k < 64; k++)); do
    [ $((k % 8)) -ge 3 ] && lower+="${cells:k:1}"
done
[ "$(count_char "$lower" X)$(count_char "$lower" O)" = 22 ] || fail "not the initial position: $cells"

press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS after Escape"
note "Escape ended the program with status 0"
