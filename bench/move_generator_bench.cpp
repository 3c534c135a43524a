// SPDX-License-Identifier: GPL-3.0-or-later
// The raw speed of the bitboard move generator: leaf positions of all move
// sequences from the initial position, a pass counting as a ply and a
// finished game as a leaf where it ends.
#include <benchmark/benchmark.h>

#include "players/bitboard.h"

namespace {

int64_t count_leaves(uint64_t own, uint64_t opp, int32_t plies)
{
    if (plies == 0)
        return 1;
    uint64_t moves = bitboard::legal_moves(own, opp);
    if (moves == 0)
        return bitboard::legal_moves(opp, own) ? count_leaves(opp, own, plies - 1) : 1;
    int64_t leaves = 0;
    for (; moves; moves &= moves - 1) {
        const int32_t cell = bitboard::lowest_cell(moves);
        const uint64_t flipped = bitboard::flips(own, opp, cell);
        leaves += count_leaves(opp & ~flipped, own | flipped | (1ULL << cell), plies - 1);
    }
    return leaves;
}

void move_generator_leaves_to_depth_9(benchmark::State& state)
{
    board b;
    reset_board(b);
    uint64_t own = 0, opp = 0;
    bitboard::from_board(b, 1, own, opp);
    int64_t leaves = 0;
    for (auto _ : state)
        leaves += count_leaves(own, opp, 9);
    state.counters["leaves"] =
        benchmark::Counter(static_cast<double>(leaves) / static_cast<double>(state.iterations()));
    state.counters["leaves_per_second"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(move_generator_leaves_to_depth_9)->Unit(benchmark::kMillisecond);
