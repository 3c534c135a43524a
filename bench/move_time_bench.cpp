// SPDX-License-Identifier: GPL-3.0-or-later
// How long the computer player takes to choose a move, on the suites of
// position_suites.h at depths 4 and 6, with the copy of its search that
// every build has: the portable one, which is the only copy in the browser
// build. The unit timed is what get_move does, with that copy:
// fast_search::portable::score_moves with a progress callback that does
// nothing, then minmax_player::choose_near_best. The same program is built
// natively and for WebAssembly, so bench/web_bench.sh can compare the two.
//
//   move_time_bench [--suite NAME] [--depth N] [--repetitions N]
//
// Each repetition runs the move enough times in a row to last at least
// 2 ms, and 100 ticks of the clock where the clock is coarse (a browser's
// is), and divides; a position's time is its best repetition, wall time.
// Prints one line per position and one summary per suite and depth, as
// words followed by key=value pairs:
//
//   clock tick_ms=... repetition_ms=...
//   position suite=all depth=6 index=3 ply=21 ms=0.0612
//   summary suite=all depth=6 positions=60 median_ms=... slowest_ms=... slowest_index=... checksum=...
//
// The checksum covers every position's top-level scores and best score, so
// two builds whose searches disagree anywhere print different checksums.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "players/fast_search.h"
#include "players/minmax_player.h"
#include "position_suites.h"

namespace {

using clock_type = std::chrono::steady_clock;

void ignore_progress(void*, double)
{
}

// The work of get_move with the portable copy of the search. Returns the
// chosen cell, or -1 when there is no move.
int32_t choose_move(const game_position& p, int32_t depth, int32_t scores[64], int32_t& best)
{
    best = fast_search::portable::score_moves(p.b, p.side, depth, ignore_progress, nullptr, scores);
    int32_t x = 0, y = 0;
    return minmax_player::choose_near_best(scores, best, x, y) ? x * 8 + y : -1;
}

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The clock's mean step over a few steps, in seconds. A browser's clock
// steps unevenly, so the smallest step would understate it.
double clock_tick()
{
    constexpr int32_t steps = 20;
    clock_type::time_point now = clock_type::now();
    const clock_type::time_point start = now;
    for (int32_t i = 0; i < steps; ++i) {
        const clock_type::time_point before = now;
        do
            now = clock_type::now();
        while (now == before);
    }
    return std::chrono::duration<double>(now - start).count() / steps;
}

// Keeps the chosen cells observable, so that the timed calls are not
// optimised away.
volatile int32_t sink;

// Runs the move `times` times in a row; returns the seconds taken.
double run(const game_position& p, int32_t depth, int64_t times)
{
    int32_t scores[64];
    int32_t best = 0;
    int32_t cells = 0;
    const clock_type::time_point start = clock_type::now();
    for (int64_t i = 0; i < times; ++i)
        cells += choose_move(p, depth, scores, best);
    const double elapsed = seconds_since(start);
    sink = cells;
    return elapsed;
}

// The position's best time per move over `repetitions` repetitions of at
// least `repetition_seconds` each, in seconds.
double time_move(const game_position& p, int32_t depth, int32_t repetitions, double repetition_seconds)
{
    int64_t times = 1;
    while (run(p, depth, times) < repetition_seconds)
        times *= 2;
    double fastest = 0;
    for (int32_t r = 0; r < repetitions; ++r) {
        const double t = run(p, depth, times) / static_cast<double>(times);
        if (r == 0 || t < fastest)
            fastest = t;
    }
    return fastest;
}

// FNV-1a, 64 bits, over the bytes of 32-bit values taken low byte first,
// so that it reads the same in every build.
struct checksum {
    uint64_t h = 0xCBF29CE484222325ULL;

    void add(int32_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int32_t shift = 0; shift < 32; shift += 8) {
            h ^= (u >> shift) & 0xFF;
            h *= 0x100000001B3ULL;
        }
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void run_suite(const position_suite& s, int32_t depth, int32_t repetitions, double repetition_seconds)
{
    std::vector<double> ms;
    checksum sum;
    for (size_t i = 0; i < s.positions.size(); ++i) {
        const game_position& p = s.positions[i];
        int32_t scores[64];
        int32_t best = 0;
        choose_move(p, depth, scores, best);
        sum.add(best);
        for (int32_t score : scores)
            sum.add(score);
        ms.push_back(time_move(p, depth, repetitions, repetition_seconds) * 1e3);
        std::printf("position suite=%s depth=%d index=%zu ply=%d ms=%.6f\n", s.name, depth, i, p.ply, ms.back());
    }
    const size_t slowest = static_cast<size_t>(std::max_element(ms.begin(), ms.end()) - ms.begin());
    std::printf("summary suite=%s depth=%d positions=%zu median_ms=%.6f slowest_ms=%.6f slowest_index=%zu "
                "checksum=%016" PRIx64 "\n",
                s.name, depth, ms.size(), median(ms), ms[slowest], slowest, sum.h);
    std::fflush(stdout);
}

// The whole of `text` as a decimal number from 1 to `most`; 0 for anything
// else (a sign, a trailing letter, an empty text, a number out of range).
int32_t count_argument(const char* text, int32_t most)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > most)
        return 0;
    return static_cast<int32_t>(value);
}

int usage()
{
    std::fprintf(stderr, "usage: move_time_bench [--suite all|plies10-30] [--depth N] [--repetitions N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string only_suite;
    std::vector<int32_t> depths = {4, 6};
    int32_t repetitions = 5;
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--suite") == 0 && has_value) {
            only_suite = argv[++i];
        } else if (std::strcmp(argv[i], "--depth") == 0 && has_value) {
            const int32_t depth = count_argument(argv[++i], 10);
            if (depth == 0)
                return usage();
            depths = {depth};
        } else if (std::strcmp(argv[i], "--repetitions") == 0 && has_value) {
            repetitions = count_argument(argv[++i], 1000000);
            if (repetitions == 0)
                return usage();
        } else {
            return usage();
        }
    }

    const double tick = clock_tick();
    const double repetition_seconds = std::max(2e-3, 100 * tick);
    std::printf("clock tick_ms=%.6f repetition_ms=%.3f\n", tick * 1e3, repetition_seconds * 1e3);
    bool found = false;
    for (const position_suite& s : position_suites()) {
        if (!only_suite.empty() && only_suite != s.name)
            continue;
        found = true;
        for (int32_t depth : depths)
            run_suite(s, depth, repetitions, repetition_seconds);
    }
    if (!found)
        return usage();
    return 0;
}
