// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: fixed-depth negamax values of every legal move, with
// positions at the horizon scored by a table of cell weights and finished
// games by their disc counts, and a random pick among the moves that score
// within `near_best_margin` of the best. The values are those of the
// full-width search; alpha-beta on bitboards computes the ones that decide
// the pick.
//
// The three members are given at construction and never change; a call of
// get_move starts afresh and keeps nothing. Values are signed 32-bit and
// always lie within loss_value..win_value, so negating one never overflows.
#pragma once

#include <cstdint>

#include "players/player.h"

// Reports how far the top-level scan has come: fraction is (cell index)/64.
using progress_fn = void (*)(void* data, double fraction);

class minmax_player : public player {
public:
    minmax_player(int32_t depth, progress_fn progress_callback, void* progress_data);

    // Chooses a cell for `side` and returns 1. Declines (returns 0, x and y
    // untouched) when `side` has no legal move. Calls progress_callback 64
    // times and rand() once per chosen move.
    int32_t get_move(const board& b, int32_t side, int32_t& x, int32_t& y) override;

    // side times the weighted sum of the cells: positive favours `side`.
    static int32_t evaluate(const board& b, int32_t side);

    // The negamax value of `b` with `side` to move, `remaining` plies ahead.
    static int32_t search(const board& b, int32_t remaining, int32_t side);

    // The pick among the top-level scores (by cell index; illegal cells
    // below every threshold) whose best is `best`: the n-th cell in scan
    // order that scores at least best - near_best_margin, n = rand() % count
    // + 1 from one rand() call. Returns 1 with its column and row, or 0
    // (x, y untouched, rand() not called) when no cell reaches it.
    static int32_t choose_near_best(const int32_t scores[64], int32_t best, int32_t& x, int32_t& y);

    // Weight of each cell by cell_index; symmetric in both axes and the diagonal.
    static const int32_t cell_weights[64];

    static constexpr int32_t win_value = 0x10000000;
    static constexpr int32_t loss_value = -0x10000000;
    static constexpr int32_t no_move_score = -1879048192;
    static constexpr int32_t near_best_margin = 100;

    const int32_t depth;
    const progress_fn progress_callback;
    void* const progress_data;
};
