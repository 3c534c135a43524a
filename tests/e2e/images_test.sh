# SPDX-License-Identifier: GPL-3.0-or-later
# A data folder with a missing image: without the font the program says so
# and ends with status 1; without any other image it still reaches the menu,
# plays and quits with status 0.
source "$E2E_DIR/harness.sh"

start_display
program=$(copy_game)
images="$(dirname "$program")/data/img"
mkdir -p "$E2E_TMP/aside"

mv "$images/font.png" "$E2E_TMP/aside/"
GAME_STATUS=0
(cd / && "$program") >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || GAME_STATUS=$?
[ "$GAME_STATUS" = 1 ] || fail "missing font: status $GAME_STATUS"
[ "$(cat "$E2E_TMP/stdout")" = "The font has not been loaded!" ] || fail "missing font: stdout '$(cat "$E2E_TMP/stdout")'"
mv "$E2E_TMP/aside/font.png" "$images/"
note "missing font: the message and status 1"

for name in players statusbar title background tiles; do
    mv "$images/$name.png" "$E2E_TMP/aside/"
    start_to_menu "$program"
    choose_depth_one_computers
    start_playing
    press_until_menu click_at 120
    press_keys Escape
    wait_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "without $name.png: status $GAME_STATUS"
    mv "$E2E_TMP/aside/$name.png" "$images/"
    note "without $name.png: menu, a whole game and status 0"
done
