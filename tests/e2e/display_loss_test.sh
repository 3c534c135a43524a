# SPDX-License-Identifier: GPL-3.0-or-later
# When the X server goes away, the program ends promptly with status
# 1 and one line on stderr that says the display was lost, instead of
# spinning for ever: while loading, in the title menu, in a person's turn
# and while two computers play. Each case has an X server of its own.
source "$E2E_DIR/harness.sh"

# Ends the X server and expects the program to follow; $1 names the case.
expect_lost_display() {
    local what="$1"
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    [ -z "${HELD_PIPE:-}" ] || release_loading
    wait_prompt_exit "$what"
    [ "$GAME_STATUS" = 1 ] || fail "$what: status $GAME_STATUS, not 1"
    [ "$(cat "$E2E_TMP/stderr")" = "Lost the connection to the display $DISPLAY" ] ||
        fail "$what: stderr is not the one line on the lost display"
    ! kill -0 "$GAME_PID" 2>/dev/null || fail "$what: the process is still there"
    note "$what: ended in $EXIT_MS ms, status 1, '$(cat "$E2E_TMP/stderr")'"
}

in_menu() { start_to_menu; }

in_person_turn() {
    start_to_menu
    start_playing
    wait_turn
}

in_computer_game() {
    start_to_menu
    choose_depth_one_computers
    start_playing
    sleep 0.5
}

for state in in_menu in_person_turn in_computer_game; do
    start_display
    "$state"
    expect_lost_display "${state//_/ }"
done

# Loading is held while the X server ends; the program notices at its first
# drawing once it goes on.
start_display
program=$(copy_game)
hold_loading "$program"
start_game "$program"
wait_window
wait_caption '^Just a minute\.\.\.$' 10
expect_lost_display "loading"
