#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The SPDX line check on a small checkout of its own: each case is a file
# added to it, and the check must list exactly the files marked "missing".
# Skipped (77) without git.
set -euo pipefail
command -v git >/dev/null || { echo "skipped: no git"; exit 77; }
check="$(dirname "$0")/spdx_lines.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/flipora-spdx.XXXXXX")
trap 'rm -rf "$work"' EXIT

gpl='SPDX-License-Identifier: GPL-3.0-or-later'
# path | content (printf format) | verdict
cases=(
    "src/good.cpp|// $gpl\n// What it does.\nint x;\n|ok"
    "src/none.cpp|// What it does.\nint x;\n|missing"
    "src/late.h|// What it does.\n// $gpl\n|missing"
    "src/other_licence.cpp|// SPDX-License-Identifier: MIT\n|missing"
    "src/later_suffix.cpp|// $gpl WITH Classpath-exception-2.0\n|missing"
    "src/no_comment.cpp|$gpl\n|missing"
    "src/empty.h||missing"
    "src/block.c|/* $gpl */\nint x;\n|ok"
    "scripts/run.sh|#!/bin/sh\n# $gpl\necho\n|ok"
    "scripts/shebang_only.sh|#!/bin/sh\necho\n|missing"
    "scripts/after_comment.sh|#!/bin/sh\n# Runs.\n# $gpl\n|missing"
    "CMakeLists.txt|# $gpl\nproject(x)\n|ok"
    "crlf.cmake|# $gpl\r\nset(x 1)\r\n|ok"
    "data/x.desktop|# $gpl\n[Desktop Entry]\n|ok"
    "data/x.6.in|.\\\\\" $gpl\n.TH X 6\n|ok"
    "data/page.html|<!DOCTYPE html>\n<!-- $gpl -->\n|ok"
    "data/x.metainfo.xml.in|<?xml version=\"1.0\"?>\n<!-- SPDX-License-Identifier: FSFAP -->\n|ok"
    "data/y.metainfo.xml.in|<?xml version=\"1.0\"?>\n<!-- $gpl -->\n|missing"
    "data/z.metainfo.xml.in|<!-- SPDX-License-Identifier: FSFAP -->\n|ok"
    "data/other.xml|<?xml version=\"1.0\"?>\n<x/>\n|missing"
    "tools/new_kind.toml|key = 1\n|missing"
    "data/img/tile.png|\x89PNG\r\n|ok"
    "data/icon.svg|<?xml version=\"1.0\"?>\n<svg/>\n|ok"
    "fuzz/corpus/image/seed|\x00\x01|ok"
    "CMakePresets.json|{}\n|ok"
    "docs/notes.md|# Notes\n|ok"
    "COPYING|GNU GENERAL PUBLIC LICENSE\n|ok"
    "data/debian/changelog.in|flipora (1.0) unstable; urgency=medium\n|ok"
    "data/debian/copyright.in|Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n|ok"
)

repo="$work/repo"
mkdir -p "$repo"
git -C "$repo" init -q
expected=()
for case in "${cases[@]}"; do
    path=${case%%|*}
    rest=${case#*|}
    content=${rest%|*}
    verdict=${rest##*|}
    mkdir -p "$repo/$(dirname "$path")"
    # shellcheck disable=SC2059
    printf "$content" >"$repo/$path"
    [ "$verdict" = ok ] || expected+=("$path")
done
# One file added and then deleted from the working tree; after the cases
# are added, one file that git does not know. Neither is checked.
printf 'int deleted;\n' >"$repo/src/deleted.cpp"
git -C "$repo" add -A
rm "$repo/src/deleted.cpp"
printf 'int untracked;\n' >"$repo/src/untracked.cpp"

status=0
bash "$check" "$repo" >"$work/out" 2>&1 || status=$?
[ "$status" = 1 ] || { cat "$work/out"; echo "FAIL: the check ended with $status, not 1" >&2; exit 1; }
listed=$(sed -n 's/^  //p' "$work/out" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$listed" != "$wanted" ]; then
    echo "FAIL: the check listed other files than expected" >&2
    diff <(echo "$wanted") <(echo "$listed") >&2 || true
    exit 1
fi
echo "licence: the check lists the ${#expected[@]} files without their line and passes the other $((${#cases[@]} - ${#expected[@]}))"

# A checkout with every line in place passes; a folder that is not a
# checkout is skipped.
for path in "${expected[@]}"; do git -C "$repo" rm -q -f "$path"; done
bash "$check" "$repo" >"$work/out" 2>&1 || { cat "$work/out"; echo "FAIL: a clean checkout did not pass" >&2; exit 1; }
mkdir "$work/plain"
status=0
bash "$check" "$work/plain" >/dev/null 2>&1 || status=$?
[ "$status" = 77 ] || { echo "FAIL: outside a checkout the check ended with $status, not 77 (skipped)" >&2; exit 1; }
echo "licence: a clean checkout passes, a plain folder is skipped"
