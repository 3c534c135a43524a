# The installed program: cmake --install puts the program and its images in
# one folder, a launcher in bin that starts it from anywhere, a menu entry
# and an icon; the launcher brings up the title menu.
source "$E2E_DIR/harness.sh"

prefix="$E2E_TMP/prefix"
cmake --install "${FLIPORA_BUILD_DIR:?}" --prefix "$prefix" >"$E2E_TMP/install.log" || fail "install failed"
for file in bin/flipora lib/flipora/flipora share/applications/flipora.desktop share/pixmaps/flipora.png; do
    [ -e "$prefix/$file" ] || fail "$file was not installed"
done
for name in font players statusbar title background tiles; do
    [ -f "$prefix/lib/flipora/data/img/$name.png" ] || fail "$name.png was not installed"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/flipora.desktop" || fail "invalid desktop entry"
fi
note "installed under $prefix"

start_display
ln -s "$prefix/bin/flipora" "$E2E_TMP/elsewhere"
start_to_menu "$E2E_TMP/elsewhere"
note "the launcher (through a link, from another folder) reached the menu"
press_keys Escape
wait_exit 10
[ "$GAME_STATUS" = 0 ] || fail "status $GAME_STATUS"
