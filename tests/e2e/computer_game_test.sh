# SPDX-License-Identifier: GPL-3.0-or-later
# Two computers at depth 1 play a whole game: the result text appears in the
# middle of the status bar, the caption is the final score with the winner
# bracketed (the second side on a draw), the discs on screen match it, and
# a click brings the title menu back.
source "$E2E_DIR/harness.sh"

start_display
start_to_menu
choose_depth_one_computers
start_playing
started=$(date +%s)
wait_game_over 180
note "game over after about $(($(date +%s) - started)) s: '$(caption)'"

final=$(caption)
read -r first second <<<"$(caption_counts)"
if [ "$first" -gt "$second" ]; then
    expected=$(printf '[%02d] x  %02d ' "$first" "$second")
else
    expected=$(printf ' %02d  x [%02d]' "$first" "$second")
fi
[ "$final" = "$expected" ] || fail "final caption '$final', expected '$expected'"

point_at 160 100
screenshot "$E2E_TMP/end.png"
cp "$E2E_TMP/end.png" "${E2E_SHOTS:-$E2E_TMP}/computer-game-end.png" 2>/dev/null || true
cells=$(read_shot cells "$E2E_TMP/end.png" "$IMAGES")
[ "$(count_char "$cells" X)" = "$first" ] || fail "screen shows $(count_char "$cells" X) first discs, caption $first: $cells"
[ "$(count_char "$cells" O)" = "$second" ] || fail "screen shows $(count_char "$cells" O) second discs, caption $second: $cells"
note "board on screen matches $first : $second"

read -r count left right <<<"$(read_shot textbox "$E2E_TMP/end.png" "$IMAGES")"
[ "$count" -gt 30 ] || fail "no result text in the status bar"
centre=$(((left + right) / 2))
[ "$centre" -ge 155 ] && [ "$centre" -le 165 ] || fail "result text not centred: $left..$right"
note "result text drawn at x $left..$right"

sleep 1
[ "$(caption)" = "$final" ] || fail "the result did not wait for a click"
click_at 60 60
wait_caption '^Flipora v1\.0$' 10
note "a click after the result brought the title menu back"
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
