# SPDX-License-Identifier: GPL-3.0-or-later
# Taps, whose press and release reach the program together as a touchpad's
# tap-to-click sends them, count as clicks everywhere: on the menu icons and
# the start button, on a legal cell in a person's turn, and after the
# result. A tap on an illegal cell does not linger: moving onto a legal cell
# afterwards plays nothing.
source "$E2E_DIR/harness.sh"

start_display
start_to_menu

expect_first_kind_cycle tap_at
note "each tap on the first icon steps its kind once; four bring it back"

tap_at 160 340
wait_caption '^\[02\] x  02 $' 10
wait_turn
note "a tap on the start button starts a game"

# (5, 5) is illegal for the first side, (2, 4) legal: tap the one and glide
# onto the other in the same stroke of X input; then a tap on (3, 5), legal,
# which the program handles after them, must be the only move.
follow_window
xdotool mousemove --window "$WIN" 220 220 click 1 mousemove --window "$WIN" 100 180
tap_at 140 220
wait_caption '^\[0[0-9]\] x  0[0-9] $' 20 6
point_at 160 350
wait_turn
screenshot "$E2E_TMP/after.png"
cells=$(read_shot cells "$E2E_TMP/after.png" "$IMAGES")
[ "${cells:29:1}" = X ] || fail "the tap on (3, 5) did not play there: $cells"
[ "${cells:20:1}${cells:45:1}" = .. ] || fail "the tap on an illegal cell played elsewhere: $cells"
note "a tap on an illegal cell, then a hover onto a legal one, plays nothing; a tap on a legal cell plays it and the computer answers: '$(caption)'"

press_keys Escape
wait_caption '^Flipora v1\.0$' 10
choose_depth_one_computers tap_at
start_playing tap_at
wait_game_over 180
final=$(caption)
tap_at 60 60
wait_caption '^Flipora v1\.0$' 10
note "a tap after the result ('$final') brings the title menu back"

press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
