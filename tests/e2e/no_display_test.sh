# SPDX-License-Identifier: GPL-3.0-or-later
# Without a usable video device the program writes one line and ends with
# status 1 instead of running unseen: an unknown SDL_VIDEODRIVER, and no
# display at all (SDL2 would otherwise fall back on an off-screen driver).
source "$E2E_DIR/harness.sh"

expect_init_failure() {
    local what="$1"
    [ "$GAME_STATUS" = 1 ] || fail "$what: status $GAME_STATUS, not 1"
    grep -q "^Couldn't initialize SDL: ." "$E2E_TMP/stderr" || fail "$what: no 'Couldn't initialize SDL' line"
    [ "$(grep -c "^Couldn't initialize SDL: " "$E2E_TMP/stderr")" = 1 ] || fail "$what: the line is repeated"
    [ ! -s "$E2E_TMP/stdout" ] || fail "$what: unexpected output on stdout"
    note "$what: status 1, '$(grep "^Couldn't" "$E2E_TMP/stderr")'"
}

# An unknown driver: exactly one line on stderr.
GAME_STATUS=0
SDL_VIDEODRIVER=no-such-driver "$FLIPORA" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || GAME_STATUS=$?
expect_init_failure "unknown driver"
[ "$(wc -l <"$E2E_TMP/stderr")" = 1 ] || fail "unknown driver: more than one line on stderr"

# No display and no driver asked for: status 1, and no hang.
GAME_STATUS=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$E2E_TMP" \
    timeout 20 "$FLIPORA" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || GAME_STATUS=$?
[ "$GAME_STATUS" != 124 ] || fail "no display: the program hung"
expect_init_failure "no display"
