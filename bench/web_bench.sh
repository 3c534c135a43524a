#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The computer player's speed in the browser build against the native
# build's portable copy of the search: runs move_time_bench natively
# (build/) and as WebAssembly under node (build-web/), then once in
# headless Chromium (bench/page_in_chromium.mjs), and prints per suite and depth the median and slowest
# times of each and the ratio of the medians, and whether the browser
# build meets its goals: the slowest depth-6 move within 2 ms, and a median
# within 2.5 times the native one's at each suite and depth.
#
#   bench/web_bench.sh [--rounds N] [--no-chromium]
#
# Builds what is missing with the default and web presets first. This
# machine's speed drifts over minutes, so the native and WebAssembly runs
# alternate for each suite and depth, which goes first alternating too,
# for N rounds (3 by default); a position's time is its best over all
# rounds. Every run prints a checksum of the top-level scores that its
# search found: a build or a round that disagrees with the others is a
# fault, and the script fails. It also fails when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=3
chromium=1
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --no-chromium) chromium=0; shift ;;
    *) echo "usage: bench/web_bench.sh [--rounds N] [--no-chromium]" >&2; exit 2 ;;
    esac
done

suites=(all plies10-30)
depths=(4 6)
slowest_goal_ms=2
ratio_goal=2.5

# Configures a preset's build folder when it has none, then brings the
# benchmark up to date in it.
build() {
    local preset=$1 dir=$2
    [ -f "$dir/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target move_time_bench -j2 >/dev/null
}
build default build
build web build-web
native=build/bench/move_time_bench
wasm=build-web/bench/move_time_bench.js

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$work/results

# Runs one build on one suite and depth; its lines go to the results,
# each led by the name of the build.
run() {
    local name=$1 suite=$2 depth=$3
    shift 3
    "$@" --suite "$suite" --depth "$depth" | sed "s/^/$name /" >>"$results"
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "node $(node --version); native and WebAssembly runs alternating, rounds: $rounds"
for ((round = 1; round <= rounds; round++)); do
    for suite in "${suites[@]}"; do
        for depth in "${depths[@]}"; do
            if ((round % 2)); then
                run native "$suite" "$depth" "$native"
                run wasm "$suite" "$depth" node "$wasm"
            else
                run wasm "$suite" "$depth" node "$wasm"
                run native "$suite" "$depth" "$native"
            fi
        done
    done
done

if ((chromium)); then
    echo "Chromium: $(chromium --version 2>/dev/null)"
    # Chromium is driven by the browser tests' puppeteer-core.
    if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.package-lock.json 2>/dev/null; then
        (cd tests/web && npm ci --no-audit --no-fund)
    fi
    if ! node bench/page_in_chromium.mjs "file://$PWD/build-web/bench/move_time_bench.html" 900 >"$work/page"; then
        echo "FAIL: the benchmark did not finish in Chromium:" >&2
        cat "$work/page" >&2
        exit 1
    fi
    sed 's/^/chromium /' "$work/page" >>"$results"
fi

# The value of key=... on a line of the results.
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p"; }

# Each position's best time for a build, suite and depth, smallest first.
best_times() {
    grep "^$1 position suite=$2 depth=$3 " "$results" |
        awk '{ for (i = 3; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
               if (!(f["index"] in best) || f["ms"] + 0 < best[f["index"]]) best[f["index"]] = f["ms"] + 0 }
             END { for (i in best) print best[i] }' |
        sort -g
}

# The median and the largest of sorted numbers, one a line.
median_and_max() {
    awk '{ v[NR] = $1 } END { if (NR == 0) exit 1
         m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[NR] }'
}

failed=0
slowest6=0
highest_ratio=0
echo
echo "times per move: median, slowest"
printf '%-11s %5s  %-22s  %-22s  %-11s  %s\n' suite depth "wasm under node" "native portable" "wasm/native" \
    "wasm in Chromium"
for suite in "${suites[@]}"; do
    for depth in "${depths[@]}"; do
        checksums=$(grep " summary suite=$suite depth=$depth " "$results" | field checksum | sort -u)
        if [ "$(wc -l <<<"$checksums")" != 1 ]; then
            echo "FAIL: the scores differ between builds or rounds on $suite at depth $depth:" >&2
            grep " summary suite=$suite depth=$depth " "$results" >&2
            failed=1
        fi
        read -r wasm_median wasm_max < <(best_times wasm "$suite" "$depth" | median_and_max)
        read -r native_median native_max < <(best_times native "$suite" "$depth" | median_and_max)
        chromium_figures=-
        if ((chromium)); then
            read -r c_median c_max < <(best_times chromium "$suite" "$depth" | median_and_max)
            chromium_figures=$(printf '%.4f, %.4f ms' "$c_median" "$c_max")
        fi
        ratio=$(awk -v w="$wasm_median" -v n="$native_median" 'BEGIN { printf "%.2f", w / n }')
        printf '%-11s %5s  %-22s  %-22s  %-11s  %s\n' "$suite" "$depth" \
            "$(printf '%.4f, %.4f ms' "$wasm_median" "$wasm_max")" \
            "$(printf '%.4f, %.4f ms' "$native_median" "$native_max")" "$ratio" "$chromium_figures"
        echo "result suite=$suite depth=$depth wasm_median_ms=$wasm_median wasm_slowest_ms=$wasm_max" \
            "native_median_ms=$native_median native_slowest_ms=$native_max ratio=$ratio checksum=${checksums//$'\n'/,}" \
            >>"$work/summary"
        highest_ratio=$(awk -v a="$highest_ratio" -v b="$ratio" 'BEGIN { print (b > a ? b : a) }')
        if [ "$depth" = 6 ]; then
            slowest6=$(awk -v a="$slowest6" -v b="$wasm_max" 'BEGIN { print (b > a ? b : a) }')
            if ((chromium)); then
                slowest6=$(awk -v a="$slowest6" -v b="$c_max" 'BEGIN { print (b > a ? b : a) }')
            fi
        fi
    done
done
echo
cat "$work/summary"

# "met" when value <= goal; otherwise "MISSED", and the script fails.
verdict=
check() {
    if awk -v v="$1" -v goal="$2" 'BEGIN { exit !(v <= goal) }'; then
        verdict=met
    else
        verdict=MISSED
        failed=1
    fi
}
check "$slowest6" "$slowest_goal_ms"
echo "goal: slowest depth-6 move in the browser build <= $slowest_goal_ms ms: $verdict ($slowest6 ms)"
check "$highest_ratio" "$ratio_goal"
echo "goal: median <= $ratio_goal x the native portable copy's: $verdict (highest ratio $highest_ratio)"
exit "$failed"
