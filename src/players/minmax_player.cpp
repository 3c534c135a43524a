// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's weight table, its horizon score and its random
// choice among the near-best top-level moves; the search itself runs on
// bitboards (fast_search). Nothing survives a call.
#include "players/minmax_player.h"

#include <cstdlib>

#include "players/fast_search.h"

const int32_t minmax_player::cell_weights[64] = {
    512, 4,   128, 256, 256, 128, 4, 512, 4,  2,   8,   16, 16,  8, 2,   4,   128, 8,   64,  32,  32, 64,
    8,   128, 256, 16,  32,  2,   2, 32,  16, 256, 256, 16, 32,  2, 2,   32,  16,  256, 128, 8,   64, 32,
    32,  64,  8,   128, 4,   2,   8, 16,  16, 8,   2,   4,  512, 4, 128, 256, 256, 128, 4,   512,
};

minmax_player::minmax_player(int32_t depth, progress_fn progress_callback, void* progress_data)
    : depth(depth), progress_callback(progress_callback), progress_data(progress_data)
{
}

int32_t minmax_player::evaluate(const board& b, int32_t side)
{
    int32_t sum = 0;
    for (int32_t cell = 0; cell < 64; ++cell)
        sum += b.cell[cell] * cell_weights[cell];
    return side * sum;
}

int32_t minmax_player::search(const board& b, int32_t remaining, int32_t side)
{
    return fast_search::value(b, remaining, side);
}

int32_t minmax_player::choose_near_best(const int32_t scores[64], int32_t best, int32_t& x, int32_t& y)
{
    const int32_t threshold = best - near_best_margin;
    int32_t count = 0;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (scores[cell] >= threshold)
            ++count;
    }
    if (count == 0)
        return 0;
    int32_t n = std::rand() % count + 1;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (scores[cell] >= threshold && --n == 0) {
            x = cell / 8;
            y = cell % 8;
            break;
        }
    }
    return 1;
}

// No legal move: no cell reaches the threshold, and the player declines.
int32_t minmax_player::get_move(const board& b, int32_t side, int32_t& x, int32_t& y)
{
    int32_t scores[64];
    const int32_t best = fast_search::score_moves(b, side, depth, progress_callback, progress_data, scores);
    return choose_near_best(scores, best, x, y);
}
