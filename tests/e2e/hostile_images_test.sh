# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile data folders: each of the six images in turn is missing, empty,
# cut after 100 bytes, random bytes (with and without a PNG signature in
# front), a PNG whose IDAT chunk declares far more bytes than the file holds
# (a fuzz finding that once held start-up for 14 s), a valid PNG of the
# wrong size (smaller than its layout, 1 x 1, the font 1 pixel high, the
# title larger than the board), a PNG with an alpha channel and an 8-bit
# palette PNG. The variants are made here with ImageMagick from the
# program's own images.
#
# Expected: a font that cannot be loaded ends the program with "The font
# has not been loaded!" and status 1; every other case reaches the title
# menu and quits with status 0. Where the image decodes, a short game
# between two depth-1 computers runs first and is left with Escape. No
# case may crash or hang, nor spend more than DELAY_LIMIT_MS more time of
# the processor to reach the menu or the end than the same image missing:
# the program's own processor time, which a busy machine does not stretch
# as it stretches the time on the clock.
#
# Run without arguments, the script checks the six images in parallel
# workers, each a run of this script with the image's name and a display
# of its own.
source "$E2E_DIR/harness.sh"

IMAGE_NAMES=(font players statusbar title background tiles)
WORKERS=3
# Wide enough for a sanitized build, far below the seconds that a stalled
# decoder takes.
DELAY_LIMIT_MS=5000
IDAT_PAST_END="$E2E_DIR/../../fuzz/corpus/image/idat-past-end.png"

# Cases whose file no loader can decode, and cases that make a valid PNG;
# "missing" comes first, as the measure of the others' start-up time.
UNREADABLE=(missing empty truncated random png-garbage idat-past-end)
decodable_cases() {
    case "$1" in
    font) echo smaller one-pixel one-row alpha palette ;;
    title) echo smaller one-pixel larger alpha palette ;;
    *) echo smaller one-pixel alpha palette ;;
    esac
}

# A crop that is smaller than the image's sheet layout (the title has no
# fixed layout; its crop is only smaller than the shipped picture).
smaller_geometry() {
    case "$1" in
    font) echo 100x17+0+0 ;;
    players) echo 160x60+0+0 ;;
    statusbar) echo 200x60+0+0 ;;
    title) echo 100x40+0+0 ;;
    background) echo 100x100+0+0 ;;
    tiles) echo 100x30+0+0 ;;
    esac
}

# The same 4096 pseudo-random bytes on every run.
random_bytes() {
    LC_ALL=C awk -v seed="$1" 'BEGIN { srand(seed); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 256) }'
}

# Writes the variant $3 of the image $2 (a copy of the original $1) in place.
make_variant() {
    local original="$1" target="$2" variant="$3" name
    name=$(basename "$target" .png)
    case "$variant" in
    missing) rm -f "$target" ;;
    empty) : >"$target" ;;
    truncated) head -c 100 "$original" >"$target" ;;
    random) random_bytes 7 >"$target" ;;
    png-garbage) { printf '\211PNG\r\n\032\n'; random_bytes 11; } >"$target" ;;
    idat-past-end) cp "$IDAT_PAST_END" "$target" ;;
    smaller) "$CONVERT" "$original" -crop "$(smaller_geometry "$name")" +repage "png24:$target" ;;
    one-pixel) "$CONVERT" "$original" -crop 1x1+0+0 +repage "png24:$target" ;;
    one-row) "$CONVERT" "$original" -crop 0x1+0+0 +repage "png24:$target" ;;
    larger) "$CONVERT" "$original" -resize 480x400! "png24:$target" ;;
    alpha) "$CONVERT" "$original" -alpha set -channel A -fx 'i < w / 2 ? 1 : 0.5' +channel "png32:$target" ;;
    palette) "$CONVERT" "$original" +dither -colors 200 "png8:$target" ;;
    *) fail "unknown variant $variant" ;;
    esac
}

# The processor time (user and system) that the program has used so far,
# in ms; nothing once it has ended.
game_cpu_ms() {
    local stat
    stat=$(cat "/proc/$GAME_PID/stat" 2>/dev/null) || return 0
    # The fields after the command's name in parentheses; utime and stime
    # are the 14th and 15th of the line.
    read -r -a stat <<<"${stat##*) }"
    echo $(((stat[11] + stat[12]) * 1000 / $(getconf CLK_TCK)))
}

# The processor time of the first case (the image missing) and of the
# last case, in milliseconds.
MISSING_MS=""
START_MS=""

# Fails when the case $1 has taken more than DELAY_LIMIT_MS more processor
# time ($2 ms) than the image missing.
check_start_time() {
    local what="$1"
    START_MS=$2
    [ -n "$MISSING_MS" ] || MISSING_MS=$START_MS
    [ "$START_MS" -le $((MISSING_MS + DELAY_LIMIT_MS)) ] ||
        fail "$what: $START_MS ms of processor time to start, $MISSING_MS ms with the image missing"
}

# The program ended by itself with the font message and status 1.
expect_font_refused() {
    local what="$1" used=0 now i
    start_game "$PROGRAM"
    # Its processor time as last seen before it ended.
    for i in $(seq 1200); do
        now=$(game_cpu_ms)
        [ -n "$now" ] || break
        used=$now
        sleep 0.05
    done
    wait_exit 60
    check_start_time "$what" "$used"
    [ "$GAME_STATUS" = 1 ] || fail "$what: status $GAME_STATUS, expected 1"
    [ "$(cat "$E2E_TMP/stdout")" = "The font has not been loaded!" ] ||
        fail "$what: stdout '$(cat "$E2E_TMP/stdout")'"
}

# Two depth-1 computers play until at least $1 discs are down.
play_a_few_moves() {
    local discs="$1" i counts
    choose_depth_one_computers
    start_playing
    for i in $(seq 100); do
        counts=$(caption_counts)
        [ $((${counts% *} + ${counts#* })) -ge "$discs" ] && return 0
        game_running || return 0
        sleep 0.1
    done
    fail "the game did not get to $discs discs"
}

# Reaches the menu, plays a few moves when $2 says so, and quits with 0.
expect_menu_and_quit() {
    local what="$1" play="$2"
    start_game "$PROGRAM"
    wait_menu_window 60 0.1 "$what"
    check_start_time "$what" "$(game_cpu_ms)"
    point_at 160 160
    if [ "$play" = yes ]; then
        play_a_few_moves 10
        press_keys Escape
        wait_caption '^Flipora v1\.0$' 15
    fi
    press_keys Escape
    wait_exit 15
    [ "$GAME_STATUS" = 0 ] || fail "$what: status $GAME_STATUS"
}

check_image() {
    local name="$1" variant what images original
    start_display
    PROGRAM=$(copy_game)
    images="$(dirname "$PROGRAM")/data/img"
    original="$E2E_TMP/original-$name.png"
    cp "$images/$name.png" "$original"

    for variant in "${UNREADABLE[@]}" $(decodable_cases "$name"); do
        what="$name.png $variant"
        make_variant "$original" "$images/$name.png" "$variant"
        if [[ " ${UNREADABLE[*]} " != *" $variant "* ]]; then
            expect_menu_and_quit "$what" yes
            note "$what: title menu after $START_MS ms of processor time, a few moves of a game and status 0"
        elif [ "$name" = font ]; then
            expect_font_refused "$what"
            note "$what: the font message and status 1 after $START_MS ms of processor time"
        else
            expect_menu_and_quit "$what" no
            note "$what: title menu after $START_MS ms of processor time and status 0"
        fi
        cp "$original" "$images/$name.png"
    done
}

run_workers() {
    local name pids=() names=() status=0 i
    for name in "${IMAGE_NAMES[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$WORKERS" ]; do
            sleep 0.5
        done
        bash "${BASH_SOURCE[0]}" "$name" >"$E2E_TMP/$name.log" 2>&1 &
        pids+=($!)
        names+=("$name")
    done
    for i in "${!pids[@]}"; do
        if ! wait "${pids[$i]}"; then
            status=1
        fi
        cat "$E2E_TMP/${names[$i]}.log"
    done
    [ "$status" = 0 ] || fail "some hostile images were not handled (see above)"
}

if [ $# -eq 0 ]; then
    run_workers
else
    check_image "$1"
fi
