// SPDX-License-Identifier: GPL-3.0-or-later
// The rule operations on a board: the bracket walk in eight directions, the
// legality test, placing with flips, the any-move test and the disc counts.
// Every bounds test compares the coordinates as unsigned values, so -1 is
// off the board just as 8 is, and no cell outside the 64 is ever read.
#include "rules/board.h"

const direction directions[8] = {
    {-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1},
};

namespace {

bool on_board(int32_t x, int32_t y)
{
    return static_cast<uint32_t>(x) < 8u && static_cast<uint32_t>(y) < 8u;
}

int32_t cell_at(const board& b, int32_t x, int32_t y)
{
    return b.cell[cell_index(x, y)];
}

// Walks from the neighbour of (x, y) in direction d over discs of -side.
// Returns the number of opponent discs passed when the walk closes on a disc
// of `side`, and 0 when it brackets nothing.
int32_t bracket_length(const board& b, int32_t x, int32_t y, int32_t side, direction d)
{
    int32_t cx = x + d.dx;
    int32_t cy = y + d.dy;
    int32_t run = 0;
    while (on_board(cx, cy) && cell_at(b, cx, cy) == -side) {
        cx += d.dx;
        cy += d.dy;
        ++run;
    }
    if (run == 0 || !on_board(cx, cy) || cell_at(b, cx, cy) != side)
        return 0;
    return run;
}

} // namespace

void reset_board(board& b)
{
    for (int32_t& c : b.cell)
        c = 0;
    b.cell[27] = 1;
    b.cell[28] = -1;
    b.cell[35] = -1;
    b.cell[36] = 1;
}

void count_discs(const board& b, int32_t& first, int32_t& second)
{
    first = 0;
    second = 0;
    for (int32_t c : b.cell) {
        if (c == 1)
            ++first;
        else if (c == -1)
            ++second;
    }
}

int is_legal_move(const board& b, int32_t x, int32_t y, int32_t side)
{
    if (!on_board(x, y) || cell_at(b, x, y) != 0)
        return 0;
    for (const direction& d : directions) {
        if (bracket_length(b, x, y, side, d) > 0)
            return 1;
    }
    return 0;
}

void play_move(board& b, int32_t x, int32_t y, int32_t side)
{
    for (const direction& d : directions) {
        const int32_t run = bracket_length(b, x, y, side, d);
        for (int32_t step = 1; step <= run; ++step)
            b.cell[cell_index(x + step * d.dx, y + step * d.dy)] = side;
    }
    b.cell[cell_index(x, y)] = side;
}

int has_legal_move(const board& b, int32_t side)
{
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 8; ++y) {
            if (is_legal_move(b, x, y, side))
                return 1;
        }
    }
    return 0;
}
