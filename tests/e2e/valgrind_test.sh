# The program under Valgrind's memcheck for one game between two computers
# at depth 1, from start-up through the menu, the whole game and the result
# back to the menu and out: no invalid read or write and no use of an
# uninitialised value. Noise in the system libraries is suppressed by
# valgrind.supp beside this script; leaks are not checked here, since the
# program keeps its sprites and players until it ends.
source "$E2E_DIR/harness.sh"

command -v valgrind >/dev/null || fail "valgrind is not installed"
start_display

# Memcheck runs the program some 20 to 50 times slower, so every wait is
# longer than in the other tests. Processes that the libraries fork get a
# log of their own (%p).
started=$(date +%s)
(cd "$E2E_TMP" && exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --track-origins=yes \
    --num-callers=30 --suppressions="$E2E_DIR/valgrind.supp" --gen-suppressions=all \
    --log-file="$E2E_TMP/memcheck.%p.log" "$FLIPORA") >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
GAME_PID=$!
elapsed() { echo "$(($(date +%s) - started)) s"; }

# SDL may replace its first window by a new one while it sets up drawing,
# which under memcheck takes long enough to be seen: look the window up
# again until one of the program's windows shows the title menu's caption.
menu_window() {
    local i
    for i in $(seq 360); do
        WIN=$(xdotool search --all --pid "$GAME_PID" --name '^Flipora v1\.0$' 2>/dev/null | head -n 1 || true)
        [ -n "$WIN" ] && return 0
        game_running || fail "the program ended before the title menu"
        sleep 0.5
    done
    fail "no title menu within 180 s"
}

menu_window
note "title menu after $(elapsed)"
point_at 160 160
step_kind 0 1 # person -> depth 1
step_kind 1 3 # depth 4 -> depth 6 -> person -> depth 1
click_at 160 340
wait_caption '^\[[0-9]{2}\] x  [0-9]{2} $|^ [0-9]{2}  x \[[0-9]{2}\]$' 60
wait_caption_settled 5 420
note "game over after $(elapsed): '$(caption)'"
click_at 60 60
wait_caption '^Flipora v1\.0$' 60
press_keys Escape
wait_exit 120

log="$E2E_TMP/memcheck.$GAME_PID.log"
[ -f "$log" ] || fail "no memcheck log"
summary=$(grep -h 'ERROR SUMMARY' "$log" || true)
note "memcheck: ${summary#==*== }"
if [ "$GAME_STATUS" != 0 ] || ! grep -q 'ERROR SUMMARY: 0 errors' "$log"; then
    cat "$E2E_TMP"/memcheck.*.log >&2
    fail "memcheck found errors or the program ended with status $GAME_STATUS"
fi
for other in "$E2E_TMP"/memcheck.*.log; do
    grep -q 'ERROR SUMMARY: 0 errors' "$other" || { cat "$other" >&2; fail "memcheck found errors in a forked process"; }
done
