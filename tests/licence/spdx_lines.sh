#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every file of a git checkout that has a comment syntax opens
# with its SPDX licence line, and lists the ones that do not.
#
#   tests/licence/spdx_lines.sh [checkout]
#
# The line is the first one, or the second when the first must stay first:
# a #! line, an XML declaration or an HTML doctype. It reads
# "SPDX-License-Identifier: GPL-3.0-or-later" in the file's own comment
# syntax; the software-centre metadata is FSFAP instead. Files without a
# comment syntax (images, JSON, the fuzz seeds, the Debian changelog), the
# documents, the licence text and the copyright file itself are covered by
# data/debian/copyright.in and not checked. Files are those git knows
# (tracked or added); outside a git checkout the check is skipped (77).
set -euo pipefail
dir=${1:-$(dirname "$0")/../..}
cd "$dir"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "skipped: $PWD is not a git checkout"
    exit 77
fi

# Sets id to the identifier a file must carry, or to nothing for a file
# that is not checked.
expected_identifier() {
    case "$1" in
    *.png | *.svg | *.jpg | *.gif | *.bmp | fuzz/corpus/*) id='' ;;  # images and seed inputs
    *.json | *.md | COPYING | data/debian/changelog.in | data/debian/copyright.in) id='' ;;
    *.metainfo.xml | *.metainfo.xml.in) id=FSFAP ;;
    *) id=GPL-3.0-or-later ;;
    esac
}

# A comment opener (// # /* <!-- .\" -- ;), a space, the identifier, and
# the closer of a block comment if any.
checked=0
missing=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue  # deleted in the working tree
    expected_identifier "$file"
    [ -n "$id" ] || continue
    checked=$((checked + 1))
    # The first two lines, read without a process per file, so that the
    # check takes the same short while on a loaded machine.
    first='' second=''
    { IFS= read -r first || true; IFS= read -r second || true; } <"$file"
    line=${first%$'\r'}
    case "$line" in
    '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'*) line=${second%$'\r'} ;;
    esac
    pattern="^(//|#|/\\*|<!--|\\.\\\\\"|--|;) SPDX-License-Identifier: ${id//./\\.}( (\\*/|-->))?\$"
    if ! [[ "$line" =~ $pattern ]]; then
        missing+=("$file")
    fi
done < <(git ls-files -z)

if [ "$checked" = 0 ]; then
    echo "FAIL: git lists no files to check in $PWD" >&2
    exit 1
fi
if [ "${#missing[@]}" -gt 0 ]; then
    echo "FAIL: ${#missing[@]} of $checked files do not open with their SPDX-License-Identifier line:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "licence: all $checked files open with their SPDX-License-Identifier line"
