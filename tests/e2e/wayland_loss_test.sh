# SPDX-License-Identifier: GPL-3.0-or-later
# When the Wayland compositor goes away under the program, running as its
# native client (wayland.sh), the program ends promptly with status 1 and
# one line on stderr that names the compositor's socket, in the title menu,
# in a person's turn, while two computers play and at a game's result;
# never with status 0, and no process is left. Each case has a compositor
# of its own, ended with SIGTERM or, as in a crash, with SIGKILL.
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/wayland.sh"

# Ends weston with signal $2 and expects the program to follow; $1 names
# the case.
expect_lost_compositor() {
    local what="$1"
    stop_compositor "$2"
    wait_prompt_exit "$what"
    [ "$GAME_STATUS" = 1 ] || fail "$what: status $GAME_STATUS, not 1"
    [ "$(cat "$E2E_TMP/stderr")" = "Lost the connection to the display $WAYLAND_SOCKET_NAME" ] ||
        fail "$what: stderr is not the one line on the lost display"
    ! kill -0 "$GAME_PID" 2>/dev/null || fail "$what: the process is still there"
    note "$what (SIG$2): ended in $EXIT_MS ms, status 1, '$(cat "$E2E_TMP/stderr")'"
    stop_display
}

in_menu() { :; }

in_person_turn() {
    wl_click_at 160 340
    wait_wl_caption '^\[02\] x  02 $'
}

# Both sides become computers looking 1 move ahead, as in the X11 tests.
choose_computers() {
    wl_click_at 40 340
    local i
    for i in 1 2 3; do wl_click_at 280 340; done
    wl_click_at 160 340
}

# Starts a game of two computers. These cases are about the lost
# compositor, not the clicks (wayland_test.sh checks that they land): a
# start that a busy machine has not shown within 20 s is clicked again, and
# the title must then change within a minute.
start_computer_game() {
    choose_computers
    grep -Eq '^\[|\]$' <<<"$(wl_caption)" && return 0
    local started=$SECONDS
    while [ $((SECONDS - started)) -lt 20 ]; do
        grep -Eq '^\[|\]$' <<<"$(wl_caption)" && return 0
        game_running || fail "the program ended while a game was started"
        sleep 0.1
    done
    note "the start was not shown within 20 s (title '$(wl_caption)'); clicking it again"
    wl_click_at 160 340
    wait_wl_caption '^\[|\]$' 60
}

in_computer_game() { start_computer_game; }

at_result() {
    start_computer_game
    wl_wait_game_over
}

for case in "in_menu TERM" "in_person_turn KILL" "in_computer_game TERM" "at_result KILL"; do
    read -r state signal <<<"$case"
    start_compositor 640 480 2
    start_to_wl_menu
    "$state"
    expect_lost_compositor "${state//_/ }" "$signal"
done
