# SPDX-License-Identifier: GPL-3.0-or-later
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

# Under memcheck SDL's start-up takes long enough that the window it
# replaces is seen too.
wait_menu_window 180 0.5
note "title menu after $(elapsed)"
point_at 160 160
choose_depth_one_computers
click_at 160 340
wait_caption '^\[[0-9]{2}\] x  [0-9]{2} $|^ [0-9]{2}  x \[[0-9]{2}\]$' 60
wait_game_over 300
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
# A forked process that ends under memcheck has a summary; one that runs
# another program (libdbus starting dbus-launch where no session bus is
# known) leaves memcheck at its exec, with no summary: it is judged by the
# errors that memcheck reported before.
memcheck_errors='Invalid (read|write|free)|uninitialised|Mismatched free|Syscall param|overlap|Source and destination'
for other in "$E2E_TMP"/memcheck.*.log; do
    if grep -q 'ERROR SUMMARY' "$other"; then
        grep -q 'ERROR SUMMARY: 0 errors' "$other" || { cat "$other" >&2; fail "memcheck found errors in a forked process"; }
    elif grep -Eq "$memcheck_errors" "$other"; then
        cat "$other" >&2
        fail "memcheck found errors in a forked process before it ran another program"
    fi
done
