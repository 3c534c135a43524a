# SPDX-License-Identifier: GPL-3.0-or-later
# Quit requests: Escape, Alt+F4 and closing the window during a game lead
# back to the title menu; in the title menu Escape, Alt+Q and closing the
# window end the program with status 0.
source "$E2E_DIR/harness.sh"

start_display

back_to_menu() {
    local what="$1"
    shift
    start_playing
    "$@"
    wait_caption '^Flipora v1\.0$' 10
    game_running || fail "$what during a game ended the program"
    note "$what during a game: back to the title menu"
}

ends_program() {
    local what="$1"
    shift
    "$@"
    wait_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "$what in the menu: status $GAME_STATUS"
    note "$what in the menu: status 0"
}

start_to_menu
back_to_menu "Escape" press_keys Escape
back_to_menu "Alt+F4" press_keys Alt_L F4
back_to_menu "Alt+X" press_keys Alt_L x
back_to_menu "window close" close_window
ends_program "Alt+Q" press_keys Alt_L q

start_to_menu
ends_program "window close" close_window

start_to_menu
step_kind 0 1
click_at 100 340
sleep 0.3
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "Escape after a menu click: status $GAME_STATUS"
note "Escape in the menu: status 0"
