// SPDX-License-Identifier: GPL-3.0-or-later
// The Reversi board and its five rule operations.
//
// A board is 64 signed 32-bit cells, cell (x, y) at index x*8 + y: x is the
// column counted from the left, y the row counted from the top, so the eight
// cells of a column are adjacent. A cell holds 0 (empty), +1 (a disc of the
// first side) or -1 (a disc of the second side). The board is a plain
// 256-byte value without pointers: copying it copies the position. It holds
// neither the side to move nor any history.
//
// A side is +1 or -1, the value its discs have on the board; -side is the
// opponent. Yes/no results are the integers 1 and 0.
#pragma once

#include <cstdint>

struct board {
    int32_t cell[64];
};

// The index of cell (x, y) in board::cell and in every per-cell table.
constexpr int32_t cell_index(int32_t x, int32_t y)
{
    return x * 8 + y;
}
static_assert(sizeof(board) == 256, "a board is a plain 256-byte value");

// One unit step of the bracket walk.
struct direction {
    int32_t dx;
    int32_t dy;
};

// The eight unit steps, dx as the outer loop and dy as the inner, ascending.
extern const direction directions[8];

// Empties the board and sets the four centre discs of the initial position.
void reset_board(board& b);

// The number of discs of the first side (+1) and of the second side (-1).
void count_discs(const board& b, int32_t& first, int32_t& second);

// 1 when `side` may place a disc on (x, y), else 0. Any coordinates are
// accepted; those off the board give 0 without reading a cell.
int is_legal_move(const board& b, int32_t x, int32_t y, int32_t side);

// Places a disc of `side` on (x, y) and flips every bracketed run. The cell
// must be on the board; callers test legality first.
void play_move(board& b, int32_t x, int32_t y, int32_t side);

// 1 when `side` has at least one legal placement, else 0.
int has_legal_move(const board& b, int32_t side);
