#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the project's C++ with the tools that keep its habits, and fails on
# any finding:
#
#   scripts/check-style.sh [format|tidy|all] [build-folder]
#
# format: every .cpp and .h file of src/, tests/, bench/, fuzz/ and tools/
#         is laid out as .clang-format says (clang-format-14 --dry-run);
#         `clang-format-14 -i FILE` rewrites a file that is not.
# tidy:   clang-tidy-14 with .clang-tidy over every one of those files that
#         the build folder (default build/, the default preset) compiles,
#         as its compile_commands.json compiles it, several at a time;
#         every warning counts as an error.
# all (the default) runs both. The tools' names can be overridden with
# CLANG_FORMAT and CLANG_TIDY.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
build="${2:-build}"
clang_format="${CLANG_FORMAT:-clang-format-14}"
clang_tidy="${CLANG_TIDY:-clang-tidy-14}"

# The C++ files of the project: those git knows, or, outside a checkout,
# those in the folders.
cpp_files() {
    local folders=(src tests bench fuzz tools)
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}"
    else
        find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort
    fi
}

check_format() {
    local files
    mapfile -t files < <(cpp_files)
    if ! "$clang_format" --dry-run --Werror "${files[@]}"; then
        echo "FAIL: files not laid out as .clang-format says; run $clang_format -i on them" >&2
        return 1
    fi
    echo "format: ${#files[@]} files as .clang-format says"
}

check_tidy() {
    local database="$build/compile_commands.json"
    [ -f "$database" ] || {
        echo "FAIL: no $database; configure with the default preset first" >&2
        return 1
    }
    local compiled files=()
    compiled=$(grep -o '"file": *"[^"]*"' "$database" | sed 's/"file": *"\(.*\)"/\1/')
    while IFS= read -r file; do
        [[ "$file" == *.cpp ]] || continue
        grep -qxF "$PWD/$file" <<<"$compiled" && files+=("$file")
    done < <(cpp_files)
    [ ${#files[@]} -gt 0 ] || {
        echo "FAIL: $database compiles none of the project's files" >&2
        return 1
    }
    local log
    log=$(mktemp)
    trap 'rm -f "$log"' RETURN
    # One process per file, as many at once as there are processors; each
    # prints only its findings.
    if ! printf '%s\0' "${files[@]}" |
        xargs -0 -n 1 -P "$(nproc)" "$clang_tidy" -p "$build" --quiet --warnings-as-errors='*' >"$log" 2>&1; then
        grep -v -E '^[0-9]+ (warnings?|errors?) (generated|treated as errors)\.$' "$log" >&2 || true
        echo "FAIL: clang-tidy has findings (above)" >&2
        return 1
    fi
    echo "tidy: ${#files[@]} files without findings"
}

case "$what" in
format) check_format ;;
tidy) check_tidy ;;
all)
    status=0
    check_format || status=1
    check_tidy || status=1
    exit $status
    ;;
*)
    echo "usage: $0 [format|tidy|all] [build-folder]" >&2
    exit 2
    ;;
esac
