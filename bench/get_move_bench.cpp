// get_move of the fast computer player and of the plain reference search,
// at depths 4 and 6, on a fixed suite of positions from seeded random games
// at every stage. After the runs, a summary gives each position's times and
// the ratio reference / fast, the median ratio per depth and the slowest
// position of the fast player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game_positions.h"
#include "players/minmax_player.h"
#include "reference_search.h"

namespace {

void ignore_progress(void*, double) {}

// 60 positions with a legal move, every 11th of twelve seeded games.
const std::vector<game_position>& suite()
{
    static const std::vector<game_position> positions = movable_positions(9001, 12, 11, 5, 60);
    return positions;
}

void fast_get_move(benchmark::State& state, int32_t depth, size_t index)
{
    const game_position& p = suite()[index];
    minmax_player player(depth, ignore_progress, nullptr);
    for (auto _ : state) {
        int32_t x = 0, y = 0;
        benchmark::DoNotOptimize(player.get_move(p.b, p.side, x, y));
    }
}

void reference_get_move(benchmark::State& state, int32_t depth, size_t index)
{
    const game_position& p = suite()[index];
    for (auto _ : state) {
        int32_t x = 0, y = 0;
        benchmark::DoNotOptimize(reference::get_move(p.b, p.side, depth, x, y));
    }
}

std::string run_name(const char* kind, int32_t depth, size_t index)
{
    return std::string("get_move/") + kind + "/depth:" + std::to_string(depth) + "/pos:" + std::to_string(index);
}

void register_suite()
{
    for (int32_t depth : {4, 6}) {
        for (size_t i = 0; i < suite().size(); ++i) {
            benchmark::RegisterBenchmark(run_name("fast", depth, i).c_str(), fast_get_move, depth, i)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(run_name("reference", depth, i).c_str(), reference_get_move, depth, i)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// Prints as usual and keeps each run's CPU time per iteration, in seconds.
class collecting_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
    }
    std::map<std::string, double> seconds;
};

void print_summary(const std::map<std::string, double>& seconds)
{
    for (int32_t depth : {4, 6}) {
        std::vector<double> ratios;
        double worst = 0;
        size_t worst_index = 0;
        std::printf("\ndepth %d: position, ply, fast (ms), reference (ms), reference / fast\n", depth);
        for (size_t i = 0; i < suite().size(); ++i) {
            const auto fast = seconds.find(run_name("fast", depth, i));
            const auto ref = seconds.find(run_name("reference", depth, i));
            if (fast == seconds.end() || ref == seconds.end())
                continue;
            ratios.push_back(ref->second / fast->second);
            if (fast->second > worst) {
                worst = fast->second;
                worst_index = i;
            }
            std::printf("  %2zu  %2d  %9.4f  %9.2f  %8.0f\n", i, suite()[i].ply, fast->second * 1e3,
                        ref->second * 1e3, ratios.back());
        }
        if (ratios.empty())
            continue;
        std::sort(ratios.begin(), ratios.end());
        const size_t n = ratios.size();
        const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
        std::printf("depth %d: %zu positions, median ratio %.0fx (lowest %.0fx), slowest fast position %zu at %.3f ms\n",
                    depth, n, median, ratios.front(), worst_index, worst * 1e3);
    }
}

} // namespace

int main(int argc, char** argv)
{
    register_suite();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    collecting_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_summary(reporter.seconds);
    benchmark::Shutdown();
    return 0;
}
