# SPDX-License-Identifier: GPL-3.0-or-later
# A person's turn against the computer at depth 4 (the default sides): a
# legal cell under the pointer is highlighted and an illegal one is not, a
# press on an illegal cell does nothing, a press on a legal cell plays it,
# and the computer answers.
source "$E2E_DIR/harness.sh"

start_display
start_to_menu
point_at 160 340
start_playing
[ "$(caption)" = "[02] x  02 " ] || fail "first turn caption '$(caption)'"
wait_turn

# (2, 4) is legal for the first side, (0, 0) and (5, 5) are not.
point_at 160 350
screenshot "$E2E_TMP/plain.png"
# Prints how many pixels of the rectangle ($1..$4) differ from plain.png,
# once that count is $5 ("some" for more than none), or after 5 seconds.
changed_until() {
    local started=$SECONDS count
    while :; do
        screenshot "$E2E_TMP/now.png"
        count=$(read_shot changed "$E2E_TMP/plain.png" "$E2E_TMP/now.png" "$1" "$2" "$3" "$4")
        if [ "$5" = some ] && [ "$count" -gt 0 ] || [ "$count" = "$5" ] || [ $((SECONDS - started)) -ge 5 ]; then
            echo "$count"
            return 0
        fi
        sleep 0.05
    done
}
point_at 100 180
[ "$(changed_until 80 160 40 40 some)" -gt 0 ] || fail "the legal cell (2, 4) is not highlighted"
point_at 220 220
changed_until 80 160 40 40 0 >/dev/null
[ "$(changed_until 0 0 320 320 0)" = 0 ] || fail "something is highlighted over the illegal cell (5, 5)"
note "hover highlights (2, 4) and nothing over (5, 5)"

# Presses on illegal cells, then one on a legal cell that the program
# handles after them: its move must be the only one.
click_at 20 20
click_at 220 220
click_at 100 180
wait_caption '^\[0[0-9]\] x  0[0-9] $' 20 6
read -r first second <<<"$(caption_counts)"
point_at 160 350
sleep 0.3
screenshot "$E2E_TMP/after.png"
cells=$(read_shot cells "$E2E_TMP/after.png" "$IMAGES")
[ "${cells:20:1}" = X ] || fail "(2, 4) does not hold the first side's disc: $cells"
[ "${cells:0:1}${cells:45:1}" = .. ] || fail "a press on the illegal (0, 0) or (5, 5) placed a disc: $cells"
[ "$(count_char "$cells" X)" = "$first" ] && [ "$(count_char "$cells" O)" = "$second" ] ||
    fail "the board $cells does not match '$(caption)'"
note "presses on illegal cells did nothing; the person played (2, 4) and the computer answered: '$(caption)'"

press_keys Escape
wait_caption '^Flipora v1\.0$' 10
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
