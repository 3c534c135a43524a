# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a Wayland client of weston (wayland.sh), in a session that
# has DISPLAY too: it runs natively on Wayland, its window has a title bar
# (libdecor's) and shows the game's pixels as square blocks of the output's
# scale, 2 and 3, with clicks landing where they point; GDK_SCALE enlarges
# it further as on X11, within nine tenths of the output; the player's
# SDL_VIDEODRIVER, SDL12COMPAT_WINDOW_SCALING and SDL12COMPAT_SCALE_METHOD
# win. The close button leads back to the menu in a game and quits in the
# menu; SIGINT, SIGTERM and SIGHUP end it by that signal.
source "$E2E_DIR/harness.sh"
source "$E2E_DIR/wayland.sh"

# Expects the window to be $1 x $2 logical pixels.
expect_view_size() {
    [ "$VIEW_W $VIEW_H" = "$1 $2" ] || fail "${3:-}: the window is $VIEW_W x $VIEW_H logical pixels, not $1 x $2"
}

# How many of the window's blocks of $1 x $1 device pixels are not of one
# colour, leaving out the outermost ring of blocks, where weston's renderer
# mixes the window's edge with its title bar and border.
blurred_blocks() {
    window_shot "$E2E_TMP/window.png"
    "$CONVERT" "$E2E_TMP/window.png" -crop "$((VIEW_W * SCALE - 2 * $1))x$((VIEW_H * SCALE - 2 * $1))+$1+$1" \
        +repage "$E2E_TMP/inner.png"
    read_shot blocks "$E2E_TMP/inner.png" "$1"
}

quit_with_close_button() {
    click_close_button
    wait_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "$1: the close button in the menu gave status $GAME_STATUS"
}

# Scale 2, nothing set: 320 x 360 logical pixels, 640 x 720 sharp device
# pixels, on Wayland itself (weston runs no X server, so an X11 window
# would not be in its scene).
start_compositor 1440 900 2
start_to_wl_menu
expect_view_size 320 360 "scale 2"
blurred=$(blurred_blocks 2)
[ "$blurred" = 0 ] || fail "scale 2: $blurred of the 2 x 2 blocks are not of one colour"
note "scale 2: a Wayland window of 320 x 360 logical pixels, every 2 x 2 block of one colour"

# A click at the first icon steps its kind; the second side becomes a
# person too, so that the board keeps the first move; a click on cell
# (4, 2) places the first side's disc there.
game_shot "$E2E_TMP/before.png"
wl_click_at 40 340
game_shot "$E2E_TMP/after.png"
[ "$(read_shot changed "$E2E_TMP/before.png" "$E2E_TMP/after.png" 0 320 80 40)" -gt 0 ] ||
    fail "scale 2: a click on the first icon changed nothing"
wl_click_at 40 340
wl_click_at 40 340
wl_click_at 40 340
step_kind_wl() { local i; for ((i = 0; i < $1; i++)); do wl_click_at 280 340; done; }
step_kind_wl 2
wl_click_at 160 340
wait_wl_caption '^\[02\] x  02 $'
wl_click_at 180 100
wait_wl_caption '^ 04  x \[01\]$'
game_shot "$E2E_TMP/moved.png"
cells=$(read_shot cells "$E2E_TMP/moved.png" "$IMAGES")
[ "${cells:34:1}" = X ] || fail "scale 2: the click on cell (4, 2) did not place the disc there ($cells)"
note "scale 2: clicks step the icon and place a disc on the cell clicked"

# The title bar's close button: back to the menu in a game, quits there.
click_close_button
wait_wl_caption '^Flipora v1\.0$' 10
game_running || fail "the close button in a game ended the program"
quit_with_close_button "scale 2"
note "the close button: back to the menu in a game, status 0 in the menu"

# GDK_SCALE=5 asks for 1800 device pixels of height, more than nine tenths
# of 1800: 4 is chosen, 2 of it the output's own.
start_to_wl_menu env GDK_SCALE=5 "$FLIPORA"
expect_view_size 640 720 "GDK_SCALE=5 at scale 2"
blurred=$(blurred_blocks 4)
[ "$blurred" = 0 ] || fail "GDK_SCALE=5 at scale 2: $blurred of the 4 x 4 blocks are not of one colour"
quit_with_close_button "GDK_SCALE=5"
note "GDK_SCALE=5 at scale 2 on 2880 x 1800: 640 x 720 logical pixels, sharp"

# The player's own choices win.
start_to_wl_menu env GDK_SCALE=4 SDL12COMPAT_WINDOW_SCALING=1 "$FLIPORA"
expect_view_size 320 360 "SDL12COMPAT_WINDOW_SCALING=1"
quit_with_close_button "SDL12COMPAT_WINDOW_SCALING=1"
start_to_wl_menu env SDL12COMPAT_SCALE_METHOD=linear "$FLIPORA"
blurred=$(blurred_blocks 2)
[ "$blurred" -gt 0 ] || fail "SDL12COMPAT_SCALE_METHOD=linear: the picture is not smoothed"
quit_with_close_button "SDL12COMPAT_SCALE_METHOD=linear"
start_game env SDL_VIDEODRIVER=x11 "$FLIPORA"
wait_window
[ -z "$(game_view)" ] || fail "SDL_VIDEODRIVER=x11: the window is on Wayland"
kill -s TERM "$GAME_PID"
wait_prompt_exit "SDL_VIDEODRIVER=x11"
note "the player's SDL12COMPAT_WINDOW_SCALING, SDL12COMPAT_SCALE_METHOD and SDL_VIDEODRIVER win"

# The terminating signals, from the menu and from a person's turn.
as_from_terminal=(env --default-signal=INT,TERM,HUP)
for signal in INT TERM HUP; do
    for state in menu game; do
        start_to_wl_menu "${as_from_terminal[@]}" "$FLIPORA"
        if [ "$state" = game ]; then
            wl_click_at 160 340
            wait_wl_caption '^\[02\] x  02 $'
        fi
        kill -s "$signal" "$GAME_PID"
        wait_prompt_exit "$state, SIG$signal"
        [ "$GAME_STATUS" = $((128 + $(kill -l "$signal"))) ] || fail "$state: SIG$signal gave status $GAME_STATUS"
    done
done
note "SIGINT, SIGTERM, SIGHUP in the menu and in a game: 130, 143, 129"
stop_compositor
stop_display

# Scale 3: 960 x 1080 sharp device pixels on an output of 2880 x 2100.
start_compositor 960 700 3
start_to_wl_menu
expect_view_size 320 360 "scale 3"
blurred=$(blurred_blocks 3)
[ "$blurred" = 0 ] || fail "scale 3: $blurred of the 3 x 3 blocks are not of one colour"
quit_with_close_button "scale 3"
note "scale 3: 320 x 360 logical pixels, every 3 x 3 block of one colour"
