# SPDX-License-Identifier: GPL-3.0-or-later
# The built package: its control fields (above all the SDL it depends on),
# the files it installs and where, the icon sizes, the manual page, the
# licence that the copyright file, the metainfo and the manual page give;
# then desktop-file-validate, appstreamcli and lintian as a distribution
# runs them, which must report no error and no warning. Where apt knows the
# archive, it also checks which SDL apt would choose on a machine that has
# none of the SDL libraries.
source "$(dirname "$0")/package.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "package: $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/flipora-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -f "$DEB" ] || fail "no package $DEB"

# Control fields.
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = flipora ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$FLIPORA_VERSION" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
depends=$(field Depends)
has_depend() { tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -x -- "$1" >/dev/null; }
has_depend libsdl1.2-compat-shim || fail "no dependency on sdl12-compat's SDL 1.2: $depends"
has_depend libsdl-image1.2 || fail "no dependency on SDL_image 1.2: $depends"
has_depend libc6 || fail "no shared-library dependencies: $depends"
! has_depend libsdl1.2debian || fail "depends on the classic SDL 1.2: $depends"
has_depend libwayland-client0 || fail "no dependency on the Wayland client library: $depends"
note "Depends: $depends"
# A native Wayland window's title bar on compositors without decorations of
# their own.
tr ',|' '\n\n' <<<"$(field Recommends)" | sed 's/^ *//; s/ .*//' | grep -qx libdecor-0-plugin-1-cairo ||
    fail "libdecor's plugin is not recommended: '$(field Recommends)'"

# Files, as installed.
root="$work/root"
dpkg-deb -x "$DEB" "$root"
[ -L "$root/usr/games/flipora" ] || fail "/usr/games/flipora is not a link"
[ "$(readlink "$root/usr/games/flipora")" = ../libexec/flipora/flipora ] || fail "/usr/games/flipora points elsewhere"
[ "$(readlink "$root/usr/libexec/flipora/data")" = ../../share/games/flipora ] ||
    fail "the data link beside the program points elsewhere"
[ "$(head -c 4 "$root/usr/games/flipora" | tail -c 3)" = ELF ] || fail "the program is not an ELF file"
[ -x "$root/usr/libexec/flipora/flipora" ] || fail "the program is not executable"
for name in font players statusbar title background tiles; do
    [ -f "$root/usr/share/games/flipora/img/$name.png" ] || fail "no $name.png"
    # The program's own path to it: data/img beside its real location.
    [ -f "$root/usr/libexec/flipora/data//img/$name.png" ] || fail "$name.png not found beside the program"
done
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/flipora.png"
    [ -f "$icon" ] || fail "no ${size} px icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size} px icon has another size"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/flipora.svg" || fail "no scalable icon"
note "program, images, links and icons in place"

man="$root/usr/share/man/man6/flipora.6.gz"
[ -f "$man" ] || fail "no manual page"
page=$(MANWIDTH=80 man -l "$man" 2>"$work/man.warnings")
[ ! -s "$work/man.warnings" ] || fail "the manual page has warnings: $(cat "$work/man.warnings")"
for heading in "HOW TO PLAY" KEYS FILES ENVIRONMENT "EXIT STATUS" DIAGNOSTICS COPYRIGHT; do
    grep -q "^$heading" <<<"$page" || fail "the manual page has no $heading"
done
for text in Escape SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD /usr/share/games/flipora/img \
    "Couldn't initialize SDL" "The font has not been loaded!"; do
    grep -qF -- "$text" <<<"$page" || fail "the manual page does not mention $text"
done
doc="$root/usr/share/doc/flipora"
[ -f "$doc/copyright" ] && [ -f "$doc/changelog.gz" ] || fail "no copyright file or changelog"
[[ "$(zcat "$doc/changelog.gz" | sed -n 1p)" == "flipora ($FLIPORA_VERSION) "* ]] || fail "the changelog is not of this version"
note "manual page, copyright and changelog in place"

desktop="$root/usr/share/applications/org.flipora.flipora.desktop"
metainfo="$root/usr/share/metainfo/org.flipora.flipora.metainfo.xml"
grep -qx 'Categories=Game;BoardGame;' "$desktop" || fail "the desktop entry is not in Game;BoardGame;"
grep -qx 'Exec=env SDL12COMPAT_WINDOW_SCALING=2 flipora' "$desktop" || fail "no Large window action"
grep -q '<launchable type="desktop-id">org.flipora.flipora.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the desktop entry"
grep -q "<release version=\"$FLIPORA_VERSION\"" "$metainfo" || fail "the metainfo does not name this release"

# The licence: the GPL, version 3 or later, for all but the software-centre
# metadata, which is all-permissive (FSFAP). The copyright file is
# machine-readable and points to the licence text that Debian installs.
copyright="$doc/copyright"
# The License field of the stanza for one Files pattern, and a stand-alone
# License paragraph.
stanza_licence() {
    awk -v RS= -v want="Files: $1" \
        'index($0, want "\n") == 1 && match($0, /\nLicense: [^\n]*/) { print substr($0, RSTART + 10, RLENGTH - 10) }' "$copyright"
}
licence_text() { awk -v RS= -v want="License: $1" 'index($0, want "\n") == 1' "$copyright"; }
[ "$(sed -n 1p "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in the machine-readable format"
[ "$(stanza_licence '*')" = GPL-3+ ] || fail "the copyright file's Files: * stanza is under '$(stanza_licence '*')'"
[ "$(stanza_licence data/desktop/org.flipora.flipora.metainfo.xml.in)" = FSFAP ] ||
    fail "the copyright file gives the metainfo no FSFAP stanza"
gpl=$(licence_text GPL-3+ | tr -s ' \n' '  ')
grep -qF 'either version 3 of the License, or (at your option) any later version' <<<"$gpl" ||
    fail "the copyright file's GPL-3+ paragraph does not grant version 3 or later"
grep -qF '"/usr/share/common-licenses/GPL-3"' <<<"$gpl" || fail "the copyright file does not point to common-licenses/GPL-3"
[ -n "$(licence_text FSFAP)" ] || fail "the copyright file has no FSFAP paragraph"
! grep -qiE 'LicenseRef|rights reserved' "$copyright" || fail "the copyright file still reserves rights"
grep -qx '  <project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo's project_license is not GPL-3.0-or-later"
grep -qx '  <metadata_license>FSFAP</metadata_license>' "$metainfo" || fail "the metainfo's metadata_license is not FSFAP"
man_text=$(tr -s ' \n' '  ' <<<"$page")
grep -qF "either version 3 of the License, or (at your option) any later version" <<<"$man_text" ||
    fail "the manual page does not state the licence"
note "licence: GPL-3+ in the copyright file, the metainfo and the manual page; FSFAP for the metainfo itself"

# The validators.
desktop-file-validate "$desktop" || fail "desktop-file-validate"
note "desktop-file-validate: no findings"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
lintian --fail-on error,warning --display-info "$DEB" 2>&1 | tee "$work/lintian" || fail "lintian: $(grep -c '^[EW]:' "$work/lintian") errors and warnings"
note "lintian: $(grep -c '^E:' "$work/lintian" || true) errors, $(grep -c '^W:' "$work/lintian" || true) warnings, $(grep -c '^I:' "$work/lintian" || true) notes"

# What apt would install on a machine without any SDL library: the status
# file of this machine without the SDL packages.
# The archive must be known (package lists), not just this machine's status.
policy=$(apt-cache policy libsdl1.2-compat-shim 2>/dev/null || true)
if grep -q ' Packages$' <<<"$policy"; then
    awk -v RS= -v ORS='\n\n' '!/^Package: (libsdl1\.2-compat|libsdl1\.2-compat-shim|libsdl1\.2-compat-dev|libsdl-image1\.2|libsdl-image1\.2-dev|libsdl1\.2debian|libsdl1\.2-dev|libsdl2-2\.0-0)\n/' \
        /var/lib/dpkg/status >"$work/status"
    apt-get install --simulate -o Dir::State::status="$work/status" "$DEB" >"$work/apt" 2>&1 ||
        fail "apt would not install the package: $(cat "$work/apt")"
    chosen=$(awk '/^Inst /{print $2}' "$work/apt" | tr '\n' ' ')
    grep -q '^Inst libsdl1.2-compat-shim ' "$work/apt" || fail "apt would not install sdl12-compat: $chosen"
    ! grep -q '^Inst libsdl1.2debian ' "$work/apt" || fail "apt would install the classic SDL 1.2: $chosen"
    note "apt without SDL installs: $chosen"
else
    note "apt knows no libsdl1.2-compat-shim (no package lists): the choice of apt was not checked"
fi
