# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the Wayland tests, sourced after harness.sh.
#
# Each test runs Debian's weston with its X11 backend inside an Xvfb of its
# own: weston gets a seat and outputs from it, and xdotool's pointer and
# keys on weston's X window reach weston's clients. The program runs as a
# Wayland client with both DISPLAY and WAYLAND_DISPLAY set, as in a desktop
# session. Weston's window fills the Xvfb screen from its top-left corner,
# so a pointer position on the screen is one on weston's output. Weston runs with --debug, so that its scene graph (weston-debug
# scene-graph: each window's title, role, process and place) and its
# screenshots (weston-screenshooter, in device pixels) can be read.
# Positions in the scene are in the output's logical pixels; a screenshot
# and weston's X window hold SCALE device pixels for each.

WESTON_PID=""
SCALE=1
WAYLAND_SOCKET_NAME=flipora-e2e

# Starts weston on an output of $1 x $2 logical pixels at scale $3, in an
# Xvfb large enough for its window, and waits until its shell has drawn
# the output's background.
start_compositor() {
    local width="$1" height="$2" i
    SCALE="$3"
    start_display "$((width * SCALE))x$((height * SCALE))"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    cat >"$E2E_TMP/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff102030
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
    weston --backend=x11-backend.so --width="$width" --height="$height" --scale="$SCALE" \
        --socket="$WAYLAND_SOCKET_NAME" --debug --config="$E2E_TMP/weston.ini" \
        >"$E2E_TMP/weston.log" 2>&1 &
    WESTON_PID=$!
    export WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME"
    for i in $(seq 300); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME" ] && scene | grep -q 'background for output' && return 0
        kill -0 "$WESTON_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$E2E_TMP/weston.log" >&2
    fail "weston did not start"
}

# Ends weston (with signal $1, TERM unless given) and waits for it.
stop_compositor() {
    if [ -n "$WESTON_PID" ]; then
        kill -s "${1:-TERM}" "$WESTON_PID" 2>/dev/null || true
        wait "$WESTON_PID" 2>/dev/null || true
        WESTON_PID=""
    fi
}

wayland_cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -9 "$GAME_PID" 2>/dev/null || true
    fi
    stop_compositor KILL
    e2e_cleanup
}
trap wayland_cleanup EXIT

# Prints weston's scene graph.
scene() { timeout 10 weston-debug scene-graph 2>/dev/null || true; }

# Prints the program's top-level window as weston places it, "x1 y1 x2 y2
# title" in logical pixels, or nothing while it has none.
game_view() {
    scene | awk -v pid="$GAME_PID" -v q="'" '
        /^\t*View / {
            top = index($0, "role xdg_toplevel, PID " pid ",") > 0
            rest = substr($0, index($0, "top-level window " q) + 18)
            title = substr(rest, 1, index(rest, q " of ") - 1)
        }
        top && /position:/ { gsub(/->/, " "); gsub(/[(),]/, " "); print $2, $3, $4, $5, title; exit }'
}

# Prints the program's window's title, as weston has it.
wl_caption() { game_view | cut -d' ' -f5-; }

# Waits until the title matches the extended regular expression $1, at
# most $2 seconds (20).
wait_wl_caption() {
    local pattern="$1" timeout="${2:-20}" started=$SECONDS
    while [ $((SECONDS - started)) -lt "$timeout" ]; do
        grep -Eq -- "$pattern" <<<"$(wl_caption)" && return 0
        game_running || fail "the program ended while waiting for the title '$pattern'"
        sleep 0.1
    done
    fail "the title never matched '$pattern' (last: '$(wl_caption)')"
}

# Starts the program (or the command given, as start_game does) and waits
# for the title menu's window on Wayland and its title bar; keeps its place
# in VIEW_X and VIEW_Y, its logical size in VIEW_W and VIEW_H and its title
# bar's top and bottom in BAR_Y1 and BAR_Y2. Weston places a new window at
# random, the title bar now and then above the output's top, where no
# pointer reaches it: such a run is ended and the program started again.
start_to_wl_menu() {
    local x1 y1 x2 y2 title try
    for try in 1 2 3 4 5 6; do
        start_game "$@"
        wait_wl_caption '^Flipora v1\.0$'
        read -r x1 y1 x2 y2 title <<<"$(game_view)"
        VIEW_X=$x1 VIEW_Y=$y1 VIEW_W=$((x2 - x1)) VIEW_H=$((y2 - y1))
        wait_title_bar
        [ "$BAR_Y1" -ge 0 ] && break
        kill -9 "$GAME_PID"
        wait "$GAME_PID" 2>/dev/null || true
    done
    [ "$BAR_Y1" -ge 0 ] || fail "weston placed the title bar above the output six times"
    wl_point_at 160 160
}

# Writes weston's screenshot of its output to the file $1.
wl_screenshot() {
    local dir
    dir=$(mktemp -d "$E2E_TMP/shot.XXXXXX")
    (cd "$dir" && timeout 20 weston-screenshooter >/dev/null 2>&1) || fail "weston-screenshooter failed"
    mv "$dir"/*.png "$1" || fail "weston-screenshooter wrote no picture"
    rmdir "$dir"
}

# Writes the program's window, cut from weston's screenshot, to the file
# $1: VIEW_W x VIEW_H logical pixels, SCALE device pixels each.
window_shot() {
    point_away
    wl_screenshot "$E2E_TMP/output.png"
    "$CONVERT" "$E2E_TMP/output.png" -crop "$((VIEW_W * SCALE))x$((VIEW_H * SCALE))+$((VIEW_X * SCALE))+$((VIEW_Y * SCALE))" \
        +repage "$1"
}

# Moves the pointer off the window, so that weston's screenshot does not
# show it there.
point_away() { wl_point_at_output $((VIEW_X + VIEW_W + 20)) $((VIEW_Y + VIEW_H / 2)); }

# Writes the window brought back to the game's 320 x 360 pixels (one
# device pixel of each block) to the file $1, for read_shot.
game_shot() {
    window_shot "$E2E_TMP/window.png"
    "$CONVERT" "$E2E_TMP/window.png" -sample 320x360! "$1"
}

# Moves the pointer to the device pixel of weston's output that shows the
# game's pixel (x, y).
wl_point_at() {
    local zoom_x=$((VIEW_W * SCALE / 320)) zoom_y=$((VIEW_H * SCALE / 360))
    xdotool mousemove $((VIEW_X * SCALE + $1 * zoom_x + zoom_x / 2)) \
        $((VIEW_Y * SCALE + $2 * zoom_y + zoom_y / 2))
    sleep 0.12
}

# Moves the pointer to the logical point (x, y) of the output.
wl_point_at_output() {
    xdotool mousemove $(($1 * SCALE + SCALE / 2)) $(($2 * SCALE + SCALE / 2))
    sleep 0.12
}

# Presses and releases the left button, held for about 150 ms.
wl_press() {
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.1
}

# A click at the game's pixel (x, y).
wl_click_at() {
    wl_point_at "$1" "$2"
    wl_press
}

# Prints the top and bottom of the window's title bar: libdecor's, drawn
# by the program in a subsurface just above its window.

title_bar() {
    scene | awk -v pid="$GAME_PID" -v top="$VIEW_Y" '
        /^\t*View / { mine = index($0, "role wl_subsurface, PID " pid ",") > 0 }
        mine && /position:/ { gsub(/->/, " "); gsub(/[(),]/, " "); if ($5 == top && $3 < top) { print $3, $5; exit } }'
}

# Waits for the title bar (it comes a moment after the window) and keeps
# its top and bottom in BAR_Y1 and BAR_Y2.
wait_title_bar() {
    local started=$SECONDS
    BAR_Y1=""
    while [ -z "$BAR_Y1" ] && [ $((SECONDS - started)) -lt 10 ]; do
        read -r BAR_Y1 BAR_Y2 <<<"$(title_bar)"
    done
    [ -n "$BAR_Y1" ] || fail "the window has no title bar above y $VIEW_Y: $(scene | grep -A1 "PID $GAME_PID")"
}

# Clicks the close button at the title bar's right end.
click_close_button() {
    wl_point_at_output $((VIEW_X + VIEW_W - 16)) $(((BAR_Y1 + BAR_Y2) / 2))
    wl_press
}

# Waits until the game shown is over: neither side has a legal cell on the
# board in the picture, whose counts are the title's; fails when the title
# stays the same for 120 seconds before that.
wl_wait_game_over() {
    local seen="" changed=$SECONDS now cells
    while :; do
        now=$(wl_caption)
        if [ "$now" != "$seen" ]; then
            seen=$now changed=$SECONDS
        elif [ $((SECONDS - changed)) -ge 120 ]; then
            fail "the game stood still before it was over (title '$now')"
        fi
        game_shot "$E2E_TMP/over.png"
        if [ -z "$(read_shot legal "$E2E_TMP/over.png" "$IMAGES" 1)" ] &&
            [ -z "$(read_shot legal "$E2E_TMP/over.png" "$IMAGES" -1)" ] && [ "$(wl_caption)" = "$now" ]; then
            cells=$(read_shot cells "$E2E_TMP/over.png" "$IMAGES")
            [ "$(tr -d '[]x' <<<"$now" | awk '{print $1 + 0, $2 + 0}')" = "$(count_char "$cells" X) $(count_char "$cells" O)" ] &&
                return 0
        fi
    done
}
