# SPDX-License-Identifier: GPL-3.0-or-later
# Harness for the end-to-end tests, sourced by each *_test.sh.
#
# Each test gets its own Xvfb on a free display number (Xvfb -displayfd),
# runs the program there as a player would, drives it with real X input
# through XTEST (xdotool) and reads it back through the window caption and
# screenshots (ImageMagick). FLIPORA names the program under test; its
# images are found beside it. All files live in one temporary folder that
# is removed, with the processes, when the test ends.
set -euo pipefail

: "${FLIPORA:?FLIPORA must name the program under test}"
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/flipora-e2e.XXXXXX")
XVFB_PID=""
GAME_PID=""
GAME_STATUS=""
WIN=""
REPLAY=""
# The real ImageMagick, not a stand-in that may come first on PATH.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=convert

# The window's size follows these when the user sets them; each test starts
# without them, at 1x on a display without resources, and sets its own.
unset GDK_SCALE QT_SCALE_FACTOR SDL12COMPAT_WINDOW_SCALING

e2e_cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -9 "$GAME_PID" 2>/dev/null || true
    fi
    stop_display
    if [ -n "${E2E_KEEP:-}" ]; then
        echo "kept $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -z "${REPLAY:-}" ] || echo "replay the game: $REPLAY" >&2
    if [ -f "$E2E_TMP/stderr" ]; then
        echo "--- program stderr:" >&2
        cat "$E2E_TMP/stderr" >&2
    fi
    exit 1
}

note() { echo "e2e: $*"; }

# Starts an Xvfb on a display number that it picks itself, with a screen of
# $1 pixels (640x480 unless given).
start_display() {
    : >"$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 "${1:-640x480}x24" -nolisten tcp -noreset \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        if [ -s "$E2E_TMP/display" ]; then
            export DISPLAY=":$(tr -d '\n' <"$E2E_TMP/display")"
            unset WAYLAND_DISPLAY
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$E2E_TMP/xvfb.log" >&2
    fail "Xvfb did not start"
}

# Ends the display that start_display started, so that a test can start
# another of a different size.
stop_display() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}

# Copies the program and its images into a folder of the test's own, so a
# test can change the images; prints the copy's path.
copy_game() {
    local dir="$E2E_TMP/game"
    mkdir -p "$dir/data"
    cp "$FLIPORA" "$dir/flipora"
    cp -r "$(dirname "$FLIPORA")/data/img" "$dir/data/img"
    echo "$dir/flipora"
}

# Starts the program (FLIPORA, or the command given, which ends by running
# it in its own process, as env does) in the background.
start_game() {
    [ $# -gt 0 ] || set -- "$FLIPORA"
    (cd "$E2E_TMP" && exec "$@") >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
    GAME_PID=$!
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# Waits for the program's window and keeps its id in WIN.
wait_window() {
    local i
    for i in $(seq 200); do
        WIN=$(xdotool search --pid "$GAME_PID" 2>/dev/null | head -n 1 || true)
        if [ -n "$WIN" ]; then
            return 0
        fi
        game_running || fail "the program ended before its window appeared"
        sleep 0.05
    done
    fail "no window appeared"
}

caption() { xdotool getwindowname "$WIN" 2>/dev/null || true; }

# Prints the size of the window, "widthxheight".
window_size() {
    follow_window
    xdotool getwindowgeometry --shell "$WIN" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w "x" h}'
}

# SDL may replace its first window with a new one while it starts up: when
# the window in WIN has gone, WIN follows the program's newest window.
follow_window() {
    if ! xdotool getwindowname "$WIN" >/dev/null 2>&1; then
        local newest
        newest=$(xdotool search --pid "$GAME_PID" 2>/dev/null | tail -n 1 || true)
        [ -z "$newest" ] || WIN="$newest"
    fi
}

# Waits until the caption matches the extended regular expression $1 (and,
# when $3 is given, its two counts add up to $3).
wait_caption() {
    local pattern="$1" timeout="${2:-10}" total="${3:-}" i now
    for i in $(seq $((timeout * 20))); do
        follow_window
        now=$(caption)
        if grep -Eq -- "$pattern" <<<"$now" &&
            { [ -z "$total" ] || [ "$(tr -d '[]x' <<<"$now" | awk '{print $1 + $2}')" = "$total" ]; }; then
            return 0
        fi
        sleep 0.05
    done
    fail "caption never matched '$pattern' (last: '$(caption)')"
}

# Moves the pointer to (x, y) of the window.
point_at() {
    follow_window
    xdotool mousemove --window "$WIN" "$1" "$2"
    sleep 0.12
}

# Presses and releases a mouse button (1 left, 3 right) at (x, y), held for
# about 150 ms since the program samples input every 50 ms.
click_at() {
    local button="${3:-1}"
    point_at "$1" "$2"
    xdotool mousedown "$button"
    sleep 0.15
    xdotool mouseup "$button"
    sleep 0.1
}

# Taps a mouse button at (x, y): press and release sent together, as a
# touchpad's tap-to-click does, so both reach the program in one pump.
tap_at() {
    local button="${3:-1}"
    point_at "$1" "$2"
    xdotool click "$button"
    sleep 0.15
}

# Holds the given keys down together for about 150 ms, then lets go in the
# reverse order. Key names are X keysyms (Escape, Alt_L, F4, q ...).
press_keys() {
    local key
    for key in "$@"; do
        xdotool keydown "$key"
    done
    sleep 0.15
    local i
    for ((i = $#; i >= 1; i--)); do
        xdotool keyup "${!i}"
    done
    sleep 0.1
}

# Waits for the program to end and keeps its exit status in GAME_STATUS.
wait_exit() {
    local timeout="${1:-10}" i
    for i in $(seq $((timeout * 20))); do
        if ! game_running; then
            GAME_STATUS=0
            wait "$GAME_PID" || GAME_STATUS=$?
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not end within ${timeout}s"
}

# Waits for the program to end by itself, as it must after a signal or a
# lost display, where it stops at its next frame (50 ms); keeps the status
# in GAME_STATUS and the time it took in EXIT_MS. $1 names the case in the
# failure. The bound tells a program that ends from one that spins or
# waits for input for ever; it is wide, since on a loaded machine the
# scheduler alone has taken 1.7 s to let the program see a signal.
wait_prompt_exit() {
    local started
    started=$(date +%s%N)
    wait_exit 6
    EXIT_MS=$((($(date +%s%N) - started) / 1000000))
    [ "$EXIT_MS" -le 5000 ] || fail "$1: the program took $EXIT_MS ms to end"
}

# Holds the program in loading: in the copy that copy_game made ($1 its
# path), the last image it reads becomes a named pipe that it waits on
# until release_loading writes the image into it.
hold_loading() {
    local images
    images="$(dirname "$1")/data/img"
    mv "$images/tiles.png" "$E2E_TMP/held.png"
    mkfifo "$images/tiles.png"
    HELD_PIPE="$images/tiles.png"
}

release_loading() {
    timeout 10 sh -c 'cat "$1" >"$2"' sh "$E2E_TMP/held.png" "$HELD_PIPE" </dev/null >/dev/null 2>&1 &
}

# Writes a screenshot of the window to the file $1.
screenshot() {
    follow_window
    import -silent -window "$WIN" "$1" 2>/dev/null || fail "screenshot failed"
}

# Prints the colour of pixel (x, y) of image $1 as "r,g,b" (0..255).
pixel() {
    "$CONVERT" "$1" -depth 8 -crop "1x1+$2+$3" +repage -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}

# Prints a checksum of the w x h region at (x, y) of image $1.
region_sum() {
    "$CONVERT" "$1" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# Sends the window a close request (WM_DELETE_WINDOW) as a window manager
# would, through a small helper built beside the tests.
close_window() {
    follow_window
    "${FLIPORA_CLOSE_WINDOW:?}" "$WIN" || fail "could not send the close request"
}

# Reads screenshots: cells, changed pixels, the result text (read_shot.cpp).
read_shot() { "${FLIPORA_READ_SHOT:?}" "$@"; }

# The images the program under test shows.
IMAGES="$(dirname "$FLIPORA")/data/img"

# Waits until one of the program's windows shows the title menu's caption
# and keeps it in WIN: SDL may replace its first window while it starts
# up, and the menu's window is the one to drive. Fails when the program
# ends first, or after $1 seconds (20), looking every $2 seconds (0.1); $3
# names the case in the failure.
wait_menu_window() {
    local timeout="${1:-20}" every="${2:-0.1}" what="${3:+$3: }" started=$SECONDS
    while [ $((SECONDS - started)) -lt "$timeout" ]; do
        WIN=$(xdotool search --all --pid "$GAME_PID" --name '^Flipora v1\.0$' 2>/dev/null | head -n 1 || true)
        [ -n "$WIN" ] && return 0
        game_running || fail "${what}the program ended before the title menu"
        sleep "$every"
    done
    fail "${what}no title menu within ${timeout}s"
}

# Starts the program (or the command given, as start_game does) and waits
# for the title menu.
start_to_menu() {
    start_game "$@"
    wait_menu_window
    point_at 160 160
}

# Prints checksums of the two icon slots of the status bar as shown.
icon_sums() {
    screenshot "$E2E_TMP/bar.png"
    echo "$(region_sum "$E2E_TMP/bar.png" 0 320 80 40) $(region_sum "$E2E_TMP/bar.png" 240 320 80 40)"
}

# Waits until the first icon's checksum is no longer $1 (or the second's
# no longer $2, when given), at most 5 seconds; fails (status 1) if it
# stays.
wait_icons_change() {
    local started=$SECONDS first second
    while [ $((SECONDS - started)) -lt 5 ]; do
        read -r first second <<<"$(icon_sums)"
        if [ -n "${2:-}" ]; then
            [ "$second" != "$2" ] && return 0
        elif [ "$first" != "$1" ]; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# In the title menu, four presses with $1 (click_at or tap_at) on the first
# icon: each of the first three shows a kind not seen before, the fourth
# the first kind again, and the second icon never changes.
expect_first_kind_cycle() {
    local click="$1" first0 second0 first second seen i
    read -r first0 second0 <<<"$(icon_sums)"
    seen="$first0"
    first="$first0"
    for i in 1 2 3 4; do
        "$click" 40 340
        wait_icons_change "$first" || fail "$click $i on the first icon changed nothing"
        read -r first second <<<"$(icon_sums)"
        [ "$second" = "$second0" ] || fail "$click $i on the first icon changed the second"
        if [ "$i" -lt 4 ]; then
            case " $seen " in *" $first "*) fail "$click $i on the first icon did not bring a new kind";; esac
            seen="$seen $first"
        fi
    done
    [ "$first" = "$first0" ] || fail "four of $click on the first icon did not bring its kind back"
}

# Clicks the first (0) or second (1) side's icon in the menu n times, with
# held clicks, or with taps when $3 is tap_at.
step_kind() {
    local slot="$1" n="$2" click="${3:-click_at}" x i
    x=$([ "$slot" = 0 ] && echo 40 || echo 280)
    for ((i = 0; i < n; i++)); do
        "$click" "$x" 340
    done
}

# Makes both sides computers at depth 1 from the default kinds: person ->
# depth 1 for the first, depth 4 -> depth 6 -> person -> depth 1 for the
# second; with held clicks, or with taps when $1 is tap_at.
choose_depth_one_computers() {
    step_kind 0 1 "$@"
    step_kind 1 3 "$@"
}

# Clicks the start button (with a held click, or a tap when $1 is tap_at)
# and waits for the first turn's score caption.
start_playing() {
    "${1:-click_at}" 160 340
    wait_caption '^\[[0-9]{2}\] x  [0-9]{2} $|^ [0-9]{2}  x \[[0-9]{2}\]$' 10
}

# Waits until the turn that the score caption announces has been drawn: the
# middle of the status bar shows the disc of the side to move (the bracketed
# count), at most $1 seconds (10). A turn sets the caption a frame before it
# draws that disc, and only then does a person's turn take clicks: a press
# in the frame between is not a move.
wait_turn() {
    local timeout="${1:-10}" started=$SECONDS now side
    while [ $((SECONDS - started)) -lt "$timeout" ]; do
        follow_window
        now=$(caption)
        case "$now" in
        \[*) side=X ;;
        *) side=O ;;
        esac
        screenshot "$E2E_TMP/turn.png"
        # The caption again: the picture must belong to it.
        [ "$(read_shot turn "$E2E_TMP/turn.png" "$IMAGES")" = "$side" ] && [ "$(caption)" = "$now" ] && return 0
        sleep 0.05
    done
    fail "the turn of '$(caption)' was never drawn"
}

# Waits until the game on screen is over: the board shown leaves neither
# side a legal cell, and the caption is the score of that board. Told by
# the position itself, not by a pause in the play, since a loaded machine
# (or Valgrind) can hold a computer's move for seconds. Fails when the
# caption stays the same for $1 seconds (180) before that: a game that
# stopped moving, whereas a slow one takes as long as it needs. The
# picture, which costs the machine far more to read than the caption, is
# read when the caption changes and every 2 seconds while it does not.
wait_game_over() {
    local stall="${1:-180}" seen="" changed=$SECONDS looked=0 now cells
    while :; do
        now=$(caption)
        if [ "$now" != "$seen" ]; then
            seen=$now changed=$SECONDS looked=0
        elif [ $((SECONDS - changed)) -ge "$stall" ]; then
            fail "the game stood still for ${stall}s before it was over (caption '$now')"
        fi
        if [ "$looked" = 0 ] || [ $((SECONDS - looked)) -ge 2 ]; then
            looked=$SECONDS
            screenshot "$E2E_TMP/over.png"
            if [ -z "$(read_shot legal "$E2E_TMP/over.png" "$IMAGES" 1)" ] &&
                [ -z "$(read_shot legal "$E2E_TMP/over.png" "$IMAGES" -1)" ] &&
                [ "$(caption)" = "$now" ]; then
                cells=$(read_shot cells "$E2E_TMP/over.png" "$IMAGES")
                [ "$(tr -d '[]x' <<<"$now" | awk '{print $1 + 0, $2 + 0}')" = "$(count_char "$cells" X) $(count_char "$cells" O)" ] && return 0
            fi
        fi
        sleep 0.2
    done
}

# Presses with $1 (click_at or tap_at) at (60, 60) until the title menu's
# caption is back, at most $2 seconds (180): a press counts only once a
# game's result is shown, so this ends a game between two computers
# however long it takes, where the picture cannot tell (an image missing).
press_until_menu() {
    local press="${1:-click_at}" timeout="${2:-180}" started=$SECONDS
    while [ $((SECONDS - started)) -lt "$timeout" ]; do
        "$press" 60 60
        [ "$(caption)" = "Flipora v1.0" ] && return 0
        sleep 0.3
    done
    fail "the title menu did not come back within ${timeout}s (caption '$(caption)')"
}

# The two counts of a score caption, "first second".
caption_counts() { caption | tr -d '[]x' | awk '{print $1 + 0, $2 + 0}'; }

# Counts the X, O and . cells in a board string.
count_char() { local s="$1" c="$2"; s="${s//[^$c]/}"; echo "${#s}"; }

# Starts the program with its clock set to CLOCK ($1, seconds since 1970,
# UTC) through libfaketime: the clock starts there and runs on, so the
# program seeds rand with CLOCK and its computer players replay the game
# that replay_game names for it. SDL's ticks come from the monotonic clock,
# which stays real so that the frames keep their pace. Keeps the command
# that replays the game in REPLAY, which fail prints.
start_at_clock() {
    local when library
    when=$(TZ=UTC date -d "@$1" '+%Y-%m-%d %H:%M:%S')
    # The library itself, not the faketime command, which would run the
    # program as its child: the window must belong to GAME_PID.
    library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1 || true)
    [ -n "$library" ] || fail "libfaketime is not installed (package faketime)"
    REPLAY="TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '@$when' $FLIPORA (clock $1)"
    start_game env TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$library" FAKETIME="@$when" "$FLIPORA"
}

# What replay_game tells of the game of clock $1 with depths $2 and $3:
# keeps the final caption, cells, result text and passes in REPLAY_CAPTION,
# REPLAY_CELLS, REPLAY_RESULT and REPLAY_PASSES.
replay_game() {
    local out
    out=$("${FLIPORA_REPLAY_GAME:?}" game "$1" "$2" "$3")
    REPLAY_CAPTION=$(sed -n 's/^caption //p' <<<"$out")
    REPLAY_CELLS=$(sed -n 's/^cells //p' <<<"$out")
    REPLAY_RESULT=$(sed -n 's/^result //p' <<<"$out")
    REPLAY_PASSES=$(sed -n 's/^passes //p' <<<"$out")
}
