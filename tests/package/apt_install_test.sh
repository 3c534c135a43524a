# SPDX-License-Identifier: GPL-3.0-or-later
# The package as a player gets it: installed with apt, started from
# /usr/games in Xvfb up to the title menu, then started again in the large
# window (SDL12COMPAT_WINDOW_SCALING=2): 640 x 720, a click at doubled
# coordinates on the first icon steps its kind, and every 2 x 2 block of
# the picture is one colour. The package (and anything apt brought with it)
# is purged at the end, also when the test fails. Needs root or
# passwordless sudo, else it is skipped (77); skipped too when flipora is
# already installed, so as not to touch the player's copy.
source "$(dirname "$0")/package.sh"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "skipped: installing the package needs root or passwordless sudo"
        exit 77
    fi
    as_root=(sudo -n)
fi
if dpkg-query -W flipora >/dev/null 2>&1; then
    echo "skipped: flipora is already installed on this machine"
    exit 77
fi
[ -f "$DEB" ] || { echo "FAIL: no package $DEB" >&2; exit 1; }

export FLIPORA=/usr/games/flipora
source "$E2E_DIR/harness.sh"

# What apt installs besides flipora (nothing on a machine set up for the
# tests); all of it goes again at the end.
extras=$(apt-get install --simulate "$DEB" 2>/dev/null | awk '/^Inst /{print $2}' | grep -vx flipora || true)
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"; }
purge_package() {
    if dpkg-query -W flipora >/dev/null 2>&1; then
        # shellcheck disable=SC2086
        apt_get purge flipora $extras >"$E2E_TMP/purge.log" 2>&1 || cat "$E2E_TMP/purge.log" >&2
    fi
}
trap 'purge_package; e2e_cleanup' EXIT

apt_get install "$DEB" >"$E2E_TMP/install.log" 2>&1 || { cat "$E2E_TMP/install.log" >&2; fail "apt could not install $DEB"; }
[ -L /usr/games/flipora ] || fail "/usr/games/flipora was not installed"
note "installed with apt${extras:+, with $(tr '\n' ' ' <<<"$extras")}"

start_display 800x800
unset SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD
start_to_menu "$FLIPORA"
[ "$(window_size)" = 320x360 ] || fail "the window is $(window_size)"
note "the installed game reached the title menu in a 320 x 360 window"
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"

export SDL12COMPAT_WINDOW_SCALING=2
start_game "$FLIPORA"
wait_menu_window
[ "$(window_size)" = 640x720 ] || fail "the large window is $(window_size)"
point_at 320 320
screenshot "$E2E_TMP/before.png"
click_at 80 680
# Waits for the doubled first icon to show the next kind, at most 10 s.
started=$SECONDS
while :; do
    screenshot "$E2E_TMP/after.png"
    [ "$(read_shot changed "$E2E_TMP/before.png" "$E2E_TMP/after.png" 0 640 160 80)" -gt 0 ] && break
    [ $((SECONDS - started)) -lt 10 ] || fail "a click at (80, 680) did not step the first side's kind"
    sleep 0.05
done
[ "$(read_shot changed "$E2E_TMP/before.png" "$E2E_TMP/after.png" 480 640 160 80)" = 0 ] ||
    fail "a click at (80, 680) changed the second side's icon"
note "640 x 720; a click on the doubled first icon stepped its kind"
blurred=$(read_shot blocks "$E2E_TMP/after.png" 2)
[ "$blurred" = 0 ] || fail "$blurred of the 2 x 2 blocks are not of one colour: the picture is not crisp"
note "every 2 x 2 block of the large window is one colour"
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"

purge_package
! dpkg-query -W flipora >/dev/null 2>&1 || fail "flipora is still known to dpkg after the purge"
[ ! -e /usr/games/flipora ] && [ ! -e /usr/share/games/flipora ] || fail "files left after the purge"
note "purged"
