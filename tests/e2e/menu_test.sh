# SPDX-License-Identifier: GPL-3.0-or-later
# The title menu: each click on an icon steps that side's kind once, four
# clicks bring it back, and clicks at x 80, 120, 200, 240, between the
# areas and on the board change nothing: each is followed by a click on the
# first icon, whose one step must be all that the picture shows.
source "$E2E_DIR/harness.sh"

start_display
start_to_menu

read -r first0 second0 <<<"$(icon_sums)"
expect_first_kind_cycle click_at
note "first icon: four distinct kinds, back after four clicks"
# The first icon's four kinds in the order the clicks bring them.
cycle=("$first0")
for i in 1 2 3; do
    click_at 40 340
    wait_icons_change "${cycle[$((i - 1))]}" || fail "click $i on the first icon changed nothing"
    read -r first second <<<"$(icon_sums)"
    cycle+=("$first")
done
click_at 40 340
wait_icons_change "${cycle[3]}" || fail "the fourth click on the first icon changed nothing"
step=0

# A click that must do nothing, then one on the first icon that the program
# handles after it: the picture shows the icon's next kind and nothing else
# changed.
for place in "240 340" "80 340" "120 340" "200 340" "100 340" "210 340" "160 100" "20 300" "160 319"; do
    click_at $place
    click_at 40 340
    step=$(((step + 1) % 4))
    wait_icons_change "${cycle[$(((step + 3) % 4))]}" || fail "the click on the first icon after ($place) changed nothing"
    read -r first second <<<"$(icon_sums)"
    [ "$first" = "${cycle[$step]}" ] || fail "a click at ($place) stepped the first kind as well"
    [ "$second" = "$second0" ] || fail "a click at ($place) changed the second kind"
done
note "clicks at x 80, 120, 200, 240, between the areas and on the board do nothing"

click_at 241 340
wait_icons_change "" "$second0" || fail "a click at x 241 did not change the second kind"
[ "$(caption)" = "Flipora v1.0" ] || fail "the menu was left"
note "a click at x 241 steps the second kind"

press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
