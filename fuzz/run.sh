#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each of
# them for a while on its seed corpus.
#
#   fuzz/run.sh [seconds] [target ...]
#
# seconds defaults to 60 per target; targets default to all of them
# (font_fuzz, image_fuzz), run side by side. Seeds come from
# fuzz/corpus/<name>/ and are only read; inputs found to add coverage go to
# build-fuzz/corpus/<name>/, which later runs go on from. A crash, leak,
# sanitizer report or timeout leaves its input in build-fuzz/artifacts/ and
# makes the script fail; the input can be replayed with
#   build-fuzz/<target> build-fuzz/artifacts/<file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(font_fuzz image_fuzz)

CXX="${FUZZ_CXX:-clang++}" cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null

# Decoders that ask for more than 64 MB get no memory, as on a machine that
# has none to give: what is tested is what our code does with the result.
# Leaks are checked; the program's own kept objects do not arise here.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1:max_allocation_size_mb=64"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_VIDEODRIVER=dummy

run_target() {
    local target="$1" name="${1%_fuzz}"
    mkdir -p "build-fuzz/corpus/$name" build-fuzz/artifacts
    "build-fuzz/$target" "build-fuzz/corpus/$name" "fuzz/corpus/$name" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="build-fuzz/artifacts/$name-" -print_final_stats=1 \
        >"build-fuzz/$name.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    name="${targets[$i]%_fuzz}"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log")
        echo "fuzz ${targets[$i]}: ${runs:-?} inputs in ${seconds} s, no finding"
    else
        status=1
        echo "fuzz ${targets[$i]}: FAILED, see build-fuzz/$name.log" >&2
        grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "build-fuzz/$name.log" >&2 || true
        tail -n 60 "build-fuzz/$name.log" >&2
    fi
done
exit "$status"
