# SPDX-License-Identifier: GPL-3.0-or-later
# The window follows the desktop's scale, on displays of several sizes with
# the X resource Xft.dpi set as desktops set it: 96 dpi on 1920 x 1080 gives
# 320 x 360; 192 dpi on 2880 x 1800 gives 640 x 720, the 1x picture
# enlarged by 2 pixel for pixel, where a click at doubled coordinates on
# the first icon steps its kind; SDL12COMPAT_WINDOW_SCALING=1 there keeps
# 1x; GDK_SCALE=5 on 2560 x 1440 gives 3x, the largest that fits.
source "$E2E_DIR/harness.sh"

# Starts a display of size $1 whose resource database holds Xft.dpi $2.
start_display_at_dpi() {
    start_display "$1"
    xrdb -nocpp -merge <<<"Xft.dpi: $2" || fail "xrdb could not set Xft.dpi"
}

# Starts the program (with the environment given, as env takes it) up to
# the title menu and expects a window of size $1.
expect_menu_window() {
    local size="$1"
    shift
    start_to_menu env "$@" "$FLIPORA"
    [ "$(window_size)" = "$size" ] || fail "${*:-no variables}: the window is $(window_size), not $size"
}

quit_from_menu() {
    press_keys Escape
    wait_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
}

picture_sum() { "$CONVERT" "$1" -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

# Writes a screenshot of the window to the file $1 once two in a row agree.
settled_screenshot() {
    local last="" now i
    for i in $(seq 100); do
        screenshot "$1"
        now=$(picture_sum "$1")
        [ "$now" = "$last" ] && return 0
        last="$now"
        sleep 0.1
    done
    fail "the window kept changing"
}

# Waits until a screenshot of the window equals the image $1 pixel for
# pixel; $2 names what it shows in the failure.
wait_screenshot_equal() {
    local want i
    want=$(picture_sum "$1")
    for i in $(seq 100); do
        screenshot "$E2E_TMP/now.png"
        [ "$(picture_sum "$E2E_TMP/now.png")" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the window never showed $2 (E2E_KEEP=1 keeps the last screenshot, now.png)"
}

start_display_at_dpi 1920x1080 96
expect_menu_window 320x360
settled_screenshot "$E2E_TMP/one.png"
quit_from_menu
stop_display
note "96 dpi on 1920 x 1080: 320 x 360"

start_display_at_dpi 2880x1800 192
expect_menu_window 640x720
"$CONVERT" "$E2E_TMP/one.png" -scale 200% "$E2E_TMP/one_doubled.png"
wait_screenshot_equal "$E2E_TMP/one_doubled.png" "the 1x title menu enlarged by 2"
note "192 dpi on 2880 x 1800: 640 x 720, the 1x picture enlarged by 2"

# The first icon's slot at 2x: 160 x 80 pixels at (0, 640).
first_icon_changed() { [ "$(read_shot changed "$E2E_TMP/before.png" "$E2E_TMP/after.png" 0 640 160 80)" -gt 0 ]; }
screenshot "$E2E_TMP/before.png"
click_at 80 680
for i in $(seq 50); do
    screenshot "$E2E_TMP/after.png"
    first_icon_changed && break
    sleep 0.1
done
first_icon_changed || fail "a click at (80, 680) did not step the first side's kind"
[ "$(read_shot changed "$E2E_TMP/before.png" "$E2E_TMP/after.png" 480 640 160 80)" = 0 ] ||
    fail "a click at (80, 680) changed the second side's icon"
quit_from_menu
note "a click at (80, 680) stepped the first side's kind"

expect_menu_window 320x360 SDL12COMPAT_WINDOW_SCALING=1
quit_from_menu
stop_display
note "SDL12COMPAT_WINDOW_SCALING=1 at 192 dpi: 320 x 360"

start_display 2560x1440
expect_menu_window 960x1080 GDK_SCALE=5
settled_screenshot "$E2E_TMP/three.png"
blurred=$(read_shot blocks "$E2E_TMP/three.png" 3)
[ "$blurred" = 0 ] || fail "$blurred of the 3 x 3 blocks are not of one colour: the picture is not crisp"
quit_from_menu
note "GDK_SCALE=5 on 2560 x 1440: 960 x 1080, every 3 x 3 block of one colour"
