// SPDX-License-Identifier: GPL-3.0-or-later
// get_move of the fast computer player and of the plain reference search,
// at depths 1, 4 and 6, on the two suites of positions of
// position_suites.h: one at every stage of the game and one from the early
// middle game (plies 10 to 30), where the fast search has the most work.
// The fast player runs five repetitions per position and the plain search
// three; each keeps its fastest, so that a moment when the machine is busy
// with something else does not count for either. After the runs, a summary
// gives each position's times, the ratio reference / fast, and per suite
// and depth the median and slowest fast times, the median ratio and the
// fast search's nodes per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "players/fast_search.h"
#include "players/minmax_player.h"
#include "position_suites.h"
#include "support/reference_search.h"

namespace {

void ignore_progress(void*, double)
{
}

constexpr int32_t depths[] = {1, 4, 6};

void fast_get_move(benchmark::State& state, const game_position* p, int32_t depth)
{
    minmax_player player(depth, ignore_progress, nullptr);
    for (auto _ : state) {
        int32_t x = 0, y = 0;
        benchmark::DoNotOptimize(player.get_move(p->b, p->side, x, y));
    }
}

void reference_get_move(benchmark::State& state, const game_position* p, int32_t depth)
{
    for (auto _ : state) {
        int32_t x = 0, y = 0;
        benchmark::DoNotOptimize(reference::get_move(p->b, p->side, depth, x, y));
    }
}

std::string run_name(const char* kind, const position_suite& s, int32_t depth, size_t index)
{
    return std::string("get_move/") + kind + "/" + s.name + "/depth:" + std::to_string(depth) +
           "/pos:" + std::to_string(index);
}

void register_suites()
{
    for (const position_suite& s : position_suites()) {
        for (int32_t depth : depths) {
            for (size_t i = 0; i < s.positions.size(); ++i) {
                const game_position* p = &s.positions[i];
                benchmark::RegisterBenchmark(run_name("fast", s, depth, i).c_str(), fast_get_move, p, depth)
                    ->Unit(benchmark::kMicrosecond)
                    ->MinTime(0.02)
                    ->Repetitions(5);
                benchmark::RegisterBenchmark(run_name("reference", s, depth, i).c_str(), reference_get_move, p, depth)
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.1)
                    ->Repetitions(3);
            }
        }
    }
}

// Prints as usual and keeps each benchmark's fastest CPU time per
// iteration over its repetitions, in seconds.
class collecting_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double t = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const auto found = seconds.find(run.run_name.function_name);
            if (found == seconds.end() || t < found->second)
                seconds[run.run_name.function_name] = t;
        }
    }
    std::map<std::string, double> seconds;
};

// The nodes that the fast search visits for the top-level scores.
int64_t fast_nodes(const game_position& p, int32_t depth)
{
    int32_t scores[64];
    fast_search::statistics stats;
    fast_search::score_moves(p.b, p.side, depth, ignore_progress, nullptr, scores, &stats);
    return stats.nodes;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void print_suite_depth(const std::map<std::string, double>& seconds, const position_suite& s, int32_t depth)
{
    std::vector<double> ratios, fast_times, ref_times;
    double worst = 0, fast_total = 0;
    size_t worst_index = 0;
    int64_t nodes = 0;
    std::printf("\n%s, depth %d: position, ply, fast (ms), reference (ms), reference / fast, nodes\n", s.name, depth);
    for (size_t i = 0; i < s.positions.size(); ++i) {
        const auto fast = seconds.find(run_name("fast", s, depth, i));
        const auto ref = seconds.find(run_name("reference", s, depth, i));
        if (fast == seconds.end() || ref == seconds.end())
            continue;
        const int64_t n = fast_nodes(s.positions[i], depth);
        nodes += n;
        fast_total += fast->second;
        fast_times.push_back(fast->second);
        ref_times.push_back(ref->second);
        ratios.push_back(ref->second / fast->second);
        if (fast->second > worst) {
            worst = fast->second;
            worst_index = i;
        }
        std::printf("  %2zu  %2d  %9.4f  %10.4f  %8.0f  %8lld\n", i, s.positions[i].ply, fast->second * 1e3,
                    ref->second * 1e3, ratios.back(), static_cast<long long>(n));
    }
    if (ratios.empty())
        return;
    std::printf("%s, depth %d: %zu positions; fast median %.4f ms, slowest %.4f ms (position %zu); "
                "reference median %.4f ms, slowest %.2f ms; median ratio %.0fx (lowest %.0fx); "
                "%.1f million nodes per second\n",
                s.name, depth, ratios.size(), median(fast_times) * 1e3, worst * 1e3, worst_index,
                median(ref_times) * 1e3, *std::max_element(ref_times.begin(), ref_times.end()) * 1e3, median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), static_cast<double>(nodes) / fast_total * 1e-6);
}

void print_summary(const std::map<std::string, double>& seconds)
{
    for (const position_suite& s : position_suites()) {
        for (int32_t depth : depths)
            print_suite_depth(seconds, s, depth);
    }
}

} // namespace

int main(int argc, char** argv)
{
    register_suites();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    collecting_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_summary(reporter.seconds);
    benchmark::Shutdown();
    return 0;
}
