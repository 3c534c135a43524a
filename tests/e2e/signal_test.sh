# SPDX-License-Identifier: GPL-3.0-or-later
# SIGINT, SIGTERM and SIGHUP end the program promptly from the title
# menu, a person's turn and a game of two computers, and from loading once
# it goes on, by that signal: the shell sees status 128 + its number. (The
# window close in a game still leads back to the menu: quit_test.sh.)
source "$E2E_DIR/harness.sh"

# The signals' default actions, as from a terminal: a background job of
# this shell would start with SIGINT ignored.
as_from_terminal=(env --default-signal=INT,TERM,HUP)

# Sends signal $1 and expects the program to end by it; $2 names the case.
expect_ended_by() {
    local signal="$1" what="$2" number
    number=$(kill -l "$signal")
    kill -s "$signal" "$GAME_PID"
    wait_prompt_exit "$what, SIG$signal"
    [ "$GAME_STATUS" = $((128 + number)) ] || fail "$what: SIG$signal gave status $GAME_STATUS, not $((128 + number))"
    note "$what: SIG$signal ended it in $EXIT_MS ms, status $GAME_STATUS"
}

in_menu() { :; }

in_person_turn() {
    start_playing
    wait_turn
}

in_computer_game() {
    choose_depth_one_computers
    start_playing
    sleep 0.5
}

start_display
for signal in INT TERM HUP; do
    for state in in_menu in_person_turn in_computer_game; do
        start_to_menu "${as_from_terminal[@]}" "$FLIPORA"
        "$state"
        expect_ended_by "$signal" "${state//_/ }"
    done
done

# Loading is held until the signal has arrived; the program ends as soon as
# it goes on.
program=$(copy_game)
hold_loading "$program"
start_game "${as_from_terminal[@]}" "$program"
wait_window
wait_caption '^Just a minute\.\.\.$' 10
kill -s TERM "$GAME_PID"
sleep 0.3
release_loading
wait_prompt_exit "loading, SIGTERM"
[ "$GAME_STATUS" = 143 ] || fail "loading: SIGTERM gave status $GAME_STATUS"
note "loading: SIGTERM ended it $EXIT_MS ms after the images were let through, status 143"
