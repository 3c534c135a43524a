#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release files are reproducible: the source tree's commit (HEAD;
# uncommitted changes are not part of it) is cloned twice, into folders of
# different names and depths, and scripts/release.sh writes the release
# files in each. The second build runs under another umask (0002), time
# zone (Asia/Tokyo), locale, home folder and user name, with the clock
# 397 days ahead (faketime). Every release file must be the same byte for
# byte; where one differs, diffoscope shows where. SOURCE_DATE_EPOCH is
# unset in both, so both take the commit's time. Needs FLIPORA_SOURCE_DIR.
set -euo pipefail
source_dir="${FLIPORA_SOURCE_DIR:?}"
work=$(mktemp -d "${TMPDIR:-/tmp}/flipora-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$source_dir" rev-parse HEAD)
echo "release files of $commit, built twice"

# Clones the commit into `folder` and writes its release files into
# `folder`/release; the rest of the arguments run the build (env, faketime).
build() {
    local folder="$1"
    shift
    git clone --quiet --no-checkout "$source_dir" "$folder"
    git -C "$folder" checkout --quiet --detach "$commit"
    local started=$SECONDS
    "$@" env FLIPORA_JOBS=2 "$folder/scripts/release.sh" "$folder/release" >"$folder.log" 2>&1 || {
        tail -n 40 "$folder.log" >&2
        echo "FAIL: the build in $folder failed" >&2
        exit 1
    }
    echo "built in $folder in $((SECONDS - started)) s"
}

unset SOURCE_DATE_EPOCH
build "$work/first" env TZ=UTC LC_ALL=C
mkdir -p "$work/second/home"
(
    umask 0002
    build "$work/second/a-longer-folder-name" env TZ=Asia/Tokyo LC_ALL=C.UTF-8 LANG=C.UTF-8 \
        HOME="$work/second/home" USER=builder LOGNAME=builder faketime -f +397d
)

first="$work/first/release"
second="$work/second/a-longer-folder-name/release"
names=$(cd "$first" && ls)
[ "$names" = "$(cd "$second" && ls)" ] || { echo "FAIL: the builds wrote different files" >&2; exit 1; }
[ "$(wc -l <<<"$names")" = 4 ] || { echo "FAIL: expected 4 release files, found: $names" >&2; exit 1; }
differing=0
for name in $names; do
    if cmp -s "$first/$name" "$second/$name"; then
        echo "same: $name ($(stat -c %s "$first/$name") bytes, sha256 $(sha256sum <"$first/$name" | cut -c1-16))"
    else
        echo "FAIL: $name differs between the two builds:" >&2
        diffoscope --text - "$first/$name" "$second/$name" >&2 || true
        differing=$((differing + 1))
    fi
done
(cd "$first" && sha256sum --check --quiet SHA256SUMS) || { echo "FAIL: SHA256SUMS does not match the files" >&2; exit 1; }
[ "$differing" = 0 ] || exit 1
echo "all $(wc -l <<<"$names") release files are the same in both builds"
