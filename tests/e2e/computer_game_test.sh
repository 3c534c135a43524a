# SPDX-License-Identifier: GPL-3.0-or-later
# Two computers at depth 1 play whole games from fixed clocks (libfaketime),
# so each replays the game that replay_game names for its clock: a draw with
# a pass in the middle of the game, and a first side's win over a board
# left unfilled. At the end the board and the caption are that game's (the
# winner bracketed, the second side on a draw), the result text is centred
# and as wide as its words in the font, and a click brings the title menu
# back.
source "$E2E_DIR/harness.sh"

start_display

# Clock values (seconds since 1970, UTC) and the game each gives: found
# with `replay_game list 1767225600 300 1 1`.
play_at_clock() {
    local clock="$1" want_result="$2" want_passes="$3" started
    replay_game "$clock" 1 1
    [ "$REPLAY_RESULT" = "$want_result" ] && [ "$REPLAY_PASSES" = "$want_passes" ] ||
        fail "clock $clock now replays as '$REPLAY_RESULT' with passes '$REPLAY_PASSES'"
    start_at_clock "$clock"
    wait_menu_window
    point_at 160 160
    choose_depth_one_computers
    start_playing
    started=$SECONDS
    wait_game_over 180
    note "clock $clock: game over after about $((SECONDS - started)) s: '$(caption)'"

    final=$(caption)
    [ "$final" = "$REPLAY_CAPTION" ] || fail "final caption '$final', the replay's '$REPLAY_CAPTION'"
    point_at 160 100
    screenshot "$E2E_TMP/end.png"
    cp "$E2E_TMP/end.png" "${E2E_SHOTS:-$E2E_TMP}/computer-game-end-$clock.png" 2>/dev/null || true
    cells=$(read_shot cells "$E2E_TMP/end.png" "$IMAGES")
    [ "$cells" = "$REPLAY_CELLS" ] || fail "the board shown $cells, the replay's $REPLAY_CELLS"
    note "board and caption are the replay's: $final"

    read -r count _ <<<"$(read_shot textbox "$E2E_TMP/end.png" "$IMAGES")"
    [ "$count" -gt 30 ] || fail "no result text in the status bar"
    # The text's columns as the font measures it: ink near both of its
    # ends, and none in the columns just outside them, short of the counts.
    width=$(read_shot textwidth "$IMAGES" "$want_result")
    text_left=$((160 - width / 2))
    text_right=$((text_left + width))
    read -r first second <<<"$(tr -d '[]x' <<<"$final")"
    counts_end=$((100 + $(read_shot textwidth "$IMAGES" "$first") / 2 + 1))
    counts_start=$((220 - $(read_shot textwidth "$IMAGES" "$second") / 2 - 1))
    for span in "$text_left $((text_left + 6))" "$((text_right - 6)) $text_right"; do
        read -r count _ <<<"$(read_shot textbox "$E2E_TMP/end.png" "$IMAGES" $span)"
        [ "$count" -gt 0 ] || fail "no ink in columns $span of '$want_result' ($text_left..$text_right)"
    done
    for span in "$((counts_end > text_left - 9 ? counts_end : text_left - 9)) $((text_left - 2))" \
        "$((text_right + 3)) $((counts_start < text_right + 10 ? counts_start : text_right + 10))"; do
        read -r count _ <<<"$(read_shot textbox "$E2E_TMP/end.png" "$IMAGES" $span)"
        [ "$count" = 0 ] || fail "ink in columns $span, outside '$want_result' ($text_left..$text_right)"
    done
    note "'$want_result' drawn at x $text_left..$text_right"

    # The result stays until a click (tests/app/loop_test.cpp counts the
    # frames); the click brings the menu.
    [ "$(caption)" = "$final" ] || fail "the result did not wait for a click"
    click_at 60 60
    wait_caption '^Flipora v1\.0$' 10
    note "a click after the result brought the title menu back"
    press_keys Escape
    wait_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
    REPLAY=""
}

play_at_clock 1767225651 DRAW mid
play_at_clock 1767225605 "1st WINS" none
