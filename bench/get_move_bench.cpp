// Time of one get_move of the computer player at depth 6 from midgame
// positions of seeded random games.
#include <benchmark/benchmark.h>

#include <string>

#include "game_positions.h"
#include "players/minmax_player.h"

namespace {

void ignore_progress(void*, double) {}

void get_move_depth_6(benchmark::State& state, game_position p)
{
    minmax_player player(6, ignore_progress, nullptr);
    for (auto _ : state) {
        int32_t x = 0, y = 0;
        benchmark::DoNotOptimize(player.get_move(p.b, p.side, x, y));
    }
}

int register_midgame_positions()
{
    for (uint32_t seed : {101u, 202u}) {
        for (const game_position& p : random_game_positions(seed, 1)) {
            if (p.ply == 20 || p.ply == 28 || p.ply == 36) {
                const std::string name = "get_move_depth_6/game" + std::to_string(seed) + "_ply" + std::to_string(p.ply);
                benchmark::RegisterBenchmark(name.c_str(), get_move_depth_6, p)->Unit(benchmark::kMillisecond);
            }
        }
    }
    return 0;
}

const int registered = register_midgame_positions();

} // namespace

BENCHMARK_MAIN();
