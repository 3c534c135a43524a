// SPDX-License-Identifier: GPL-3.0-or-later
// A computer game replayed from a seed: the turns, passes and end from the
// rules, the moves from the real computer players.
#include "support/computer_game.h"

#include <cstdio>
#include <cstdlib>

#include "players/minmax_player.h"

namespace {

void ignore_progress(void*, double)
{
}

// Whether `side` makes a move after the turn `turn`.
bool moves_after(const computer_game& g, int32_t turn, int32_t side)
{
    // Moves alternate except at passes; the side of move i is found by
    // walking the moves and the passes in order.
    int32_t mover = 1;
    std::size_t next_pass = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(g.moves.size()); ++i) {
        while (next_pass < g.passes.size() && g.passes[next_pass].turn == i) {
            mover = -mover;
            ++next_pass;
        }
        if (i >= turn && mover == side)
            return true;
        mover = -mover;
    }
    return false;
}

} // namespace

bool computer_game::passes_mid_game() const
{
    for (const pass& p : passes) {
        if (moves_after(*this, p.turn, p.side))
            return true;
    }
    return false;
}

bool computer_game::passes_at_end() const
{
    for (const pass& p : passes) {
        if (!moves_after(*this, p.turn, p.side) && moves_after(*this, p.turn, -p.side))
            return true;
    }
    return false;
}

std::string computer_game::final_cells() const
{
    std::string out;
    for (int32_t cell = 0; cell < 64; ++cell)
        out += final_board.cell[cell] == 1 ? 'X' : final_board.cell[cell] == -1 ? 'O' : '.';
    return out;
}

std::string computer_game::final_caption() const
{
    char text[32];
    if (first > second)
        std::snprintf(text, sizeof text, "[%02d] x  %02d ", static_cast<int>(first), static_cast<int>(second));
    else
        std::snprintf(text, sizeof text, " %02d  x [%02d]", static_cast<int>(first), static_cast<int>(second));
    return text;
}

computer_game replay_computer_game(unsigned seed, int32_t first_depth, int32_t second_depth)
{
    minmax_player first(first_depth, ignore_progress, nullptr);
    minmax_player second(second_depth, ignore_progress, nullptr);
    computer_game g;
    reset_board(g.final_board);
    board& b = g.final_board;
    std::srand(seed);
    for (int32_t side = 1;; side = -side) {
        if (!has_legal_move(b, side)) {
            if (!has_legal_move(b, -side))
                break;
            g.passes.push_back({static_cast<int32_t>(g.moves.size()), side});
            continue;
        }
        int32_t x = -1;
        int32_t y = -1;
        (side == 1 ? first : second).get_move(b, side, x, y);
        play_move(b, x, y, side);
        g.moves.push_back(x * 8 + y);
    }
    count_discs(b, g.first, g.second);
    return g;
}
