# SPDX-License-Identifier: GPL-3.0-or-later
# The title menu: each click on an icon steps that side's kind once, four
# clicks bring it back, and clicks at x 240, between the areas and on the
# board change nothing.
source "$E2E_DIR/harness.sh"

start_display
start_to_menu

read -r first0 second0 <<<"$(icon_sums)"
expect_first_kind_cycle click_at
note "first icon: four distinct kinds, back after four clicks"

for place in "240 340" "100 340" "210 340" "160 100" "20 300"; do
    click_at $place
    sleep 0.2
    read -r first second <<<"$(icon_sums)"
    [ "$first $second" = "$first0 $second0" ] || fail "a click at ($place) changed the menu"
done
note "clicks at x 240, between the areas and on the board do nothing"

click_at 241 340
wait_icons_change "" "$second0" || fail "a click at x 241 did not change the second kind"
[ "$(caption)" = "Flipora v1.0" ] || fail "the menu was left"
note "a click at x 241 steps the second kind"

press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
