// SPDX-License-Identifier: GPL-3.0-or-later
// The reference computer player: the plain full-width negamax search that
// the fast player must agree with, value for value and choice for choice.
// Every level copies the 256-byte board, tries all 64 cells with the rule
// operations, and scores the horizon with the straight weighted sum. Nothing
// here prunes, orders or remembers.
#pragma once

#include <cstdint>

#include "players/minmax_player.h"

namespace reference {

// The top-level score of a cell that is not a legal move.
constexpr int32_t no_move_score = -1879048192;
// Moves scoring at least the best score minus this are the candidates.
constexpr int32_t near_best_margin = 100;

// The negamax value of `b` with `side` to move, `remaining` plies ahead.
int32_t search(const board& b, int32_t remaining, int32_t side);

// The top-level scores of get_move (no_move_score for illegal cells) and
// the best of them (loss_value when there is no legal move).
int32_t score_moves(const board& b, int32_t side, int32_t depth, int32_t scores[64]);

// The cell that get_move picks from these scores: the n-th cell within
// near_best_margin of the best, n from one rand(); 0 and x, y untouched when
// no cell is legal.
int32_t choose(const int32_t scores[64], int32_t& x, int32_t& y);

// The computer player's choice made with the reference scores: the n-th
// cell within near_best_margin of the best, n from one rand(); 0 and x, y
// untouched when `side` has no legal move.
int32_t get_move(const board& b, int32_t side, int32_t depth, int32_t& x, int32_t& y);

// get_move with the reference search behind the player interface.
class reference_player : public player {
public:
    explicit reference_player(int32_t depth) : depth(depth) {}
    int32_t get_move(const board& b, int32_t side, int32_t& x, int32_t& y) override
    {
        return reference::get_move(b, side, depth, x, y);
    }
    const int32_t depth;
};

} // namespace reference
