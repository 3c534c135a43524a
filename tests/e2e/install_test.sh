# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program: cmake --install puts the program in libexec, its
# images in share/games and a link in games that starts it from anywhere,
# plus the menu entry, the icons and the manual page; the link brings up the
# title menu.
source "$E2E_DIR/harness.sh"

prefix="$E2E_TMP/prefix"
cmake --install "${FLIPORA_BUILD_DIR:?}" --prefix "$prefix" >"$E2E_TMP/install.log" || fail "install failed"
for file in games/flipora libexec/flipora/flipora share/applications/org.flipora.flipora.desktop \
    share/metainfo/org.flipora.flipora.metainfo.xml share/icons/hicolor/48x48/apps/flipora.png \
    share/man/man6/flipora.6.gz; do
    [ -e "$prefix/$file" ] || fail "$file was not installed"
done
for name in font players statusbar title background tiles; do
    [ -f "$prefix/share/games/flipora/img/$name.png" ] || fail "$name.png was not installed"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.flipora.flipora.desktop" || fail "invalid desktop entry"
fi
note "installed under $prefix"

start_display
ln -s "$prefix/games/flipora" "$E2E_TMP/elsewhere"
start_to_menu "$E2E_TMP/elsewhere"
note "the installed program (through a second link, from another folder) reached the menu"
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
