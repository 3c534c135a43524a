// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's search on bitboards: exact negamax values by
// fail-soft alpha-beta, and the top-level scores that decide get_move's
// candidates. Internal to the players library; the tests check it against
// the plain search.
#pragma once

#include <cstdint>

#include "players/minmax_player.h"

namespace fast_search {

// What one search did, for the benchmark.
struct statistics {
    int64_t nodes = 0; // positions searched, those at the horizon included
};

// The exact negamax value of `b` with `side` to move, `remaining` plies
// ahead: the same value as the plain full-width search.
int32_t value(const board& b, int32_t remaining, int32_t side);

// The top-level scores of get_move, with one progress report before each
// of the 64 cells. Returns the best score (loss_value without a legal
// move). scores[k] is no_move_score for an illegal cell, the exact score
// for every move within near_best_margin of the best, and for any other
// move a value at least near_best_margin + 1 below the best. Adds to
// *stats when given.
int32_t score_moves(const board& b, int32_t side, int32_t depth, progress_fn progress_callback, void* progress_data,
                    int32_t scores[64], statistics* stats = nullptr);

// The same search compiled for any processor, which value and score_moves
// use where the processor lacks AVX2 or the bit instructions; the tests
// check it as well as the copy that this processor runs.
namespace portable {
int32_t value(const board& b, int32_t remaining, int32_t side);
int32_t score_moves(const board& b, int32_t side, int32_t depth, progress_fn progress_callback, void* progress_data,
                    int32_t scores[64], statistics* stats = nullptr);
} // namespace portable

} // namespace fast_search
