// SPDX-License-Identifier: GPL-3.0-or-later
// The plain negamax search over the rule operations, kept as the yardstick
// for the fast computer player. Its constants, its weight table and its
// choice among the near-best moves are written out here again, not taken
// from the player, so that a change to the player's own shows up as a
// difference.
#include "support/reference_search.h"

#include <cstdlib>

namespace reference {

namespace {

constexpr int32_t win_value = 268435456;
constexpr int32_t loss_value = -268435456;

// Index x * 8 + y; the table reads alike by rows and by columns.
constexpr int32_t weights[64] = {
    512, 4,   128, 256, 256, 128, 4, 512, 4,  2,   8,   16, 16,  8, 2,   4,   128, 8,   64,  32,  32, 64,
    8,   128, 256, 16,  32,  2,   2, 32,  16, 256, 256, 16, 32,  2, 2,   32,  16,  256, 128, 8,   64, 32,
    32,  64,  8,   128, 4,   2,   8, 16,  16, 8,   2,   4,  512, 4, 128, 256, 256, 128, 4,   512,
};

int32_t weighted_sum(const board& b, int32_t side)
{
    int32_t sum = 0;
    for (int32_t cell = 0; cell < 64; ++cell)
        sum += b.cell[cell] * weights[cell];
    return side * sum;
}

// A finished game: a draw counts as a win for the side to move in it.
int32_t final_score(const board& b, int32_t side)
{
    int32_t first = 0;
    int32_t second = 0;
    count_discs(b, first, second);
    const int32_t own = side > 0 ? first : second;
    const int32_t opp = side > 0 ? second : first;
    return own < opp ? loss_value : win_value;
}

} // namespace

int32_t search(const board& b, int32_t remaining, int32_t side)
{
    if (remaining <= 1)
        return weighted_sum(b, side);
    if (has_legal_move(b, side)) {
        int32_t best = loss_value;
        for (int32_t x = 0; x < 8; ++x) {
            for (int32_t y = 0; y < 8; ++y) {
                if (!is_legal_move(b, x, y, side))
                    continue;
                board child = b;
                play_move(child, x, y, side);
                const int32_t v = -search(child, remaining - 1, -side);
                if (v > best)
                    best = v;
            }
        }
        return best;
    }
    if (has_legal_move(b, -side))
        return -search(b, remaining - 1, -side);
    return final_score(b, side);
}

int32_t score_moves(const board& b, int32_t side, int32_t depth, int32_t scores[64])
{
    int32_t best = loss_value;
    for (int32_t cell = 0; cell < 64; ++cell) {
        scores[cell] = no_move_score;
        if (!is_legal_move(b, cell / 8, cell % 8, side))
            continue;
        board child = b;
        play_move(child, cell / 8, cell % 8, side);
        scores[cell] = -search(child, depth, -side);
        if (scores[cell] > best)
            best = scores[cell];
    }
    return best;
}

int32_t choose(const int32_t scores[64], int32_t& x, int32_t& y)
{
    int32_t best = loss_value;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (scores[cell] > best)
            best = scores[cell];
    }
    const int32_t threshold = best - near_best_margin;
    int32_t count = 0;
    for (int32_t cell = 0; cell < 64; ++cell)
        count += scores[cell] >= threshold ? 1 : 0;
    if (count == 0)
        return 0;
    int32_t n = std::rand() % count + 1;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (scores[cell] >= threshold && --n == 0) {
            x = cell / 8;
            y = cell % 8;
            return 1;
        }
    }
    return 1;
}

int32_t get_move(const board& b, int32_t side, int32_t depth, int32_t& x, int32_t& y)
{
    int32_t scores[64];
    score_moves(b, side, depth, scores);
    return choose(scores, x, y);
}

} // namespace reference
