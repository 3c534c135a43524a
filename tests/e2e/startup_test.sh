# Start-up as a player sees it: a 320 x 360 window under "Just a minute...",
# and Escape ends the program with status 0.
source "$E2E_DIR/harness.sh"

start_display
start_game
wait_window
wait_caption '^Just a minute\.\.\.$' 5
geometry=$(xdotool getwindowgeometry "$WIN" | awk '/Geometry/ {print $2}')
[ "$geometry" = "320x360" ] || fail "window is $geometry, not 320x360"
note "window $WIN is 320x360 under 'Just a minute...'"

point_at 160 160
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS after Escape"
note "Escape ended the program with status 0"
