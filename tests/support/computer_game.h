// SPDX-License-Identifier: GPL-3.0-or-later
// A game between two computer players replayed outside the program: after
// srand(seed) the program's computer players (the real minmax_player)
// choose every move, with the turns, passes and end of a game worked out
// here from the rules alone. The program seeds rand from the clock and
// calls it only when a computer chooses, so a program started at a clock
// of `seed` seconds plays this very game; tests name such clock values to
// get a draw, a pass or a given winner every run.
//
// The record holds the moves in order, the passes (the turn at which a side
// had no legal move while the other had one), the final board and its
// counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board.h"

struct computer_game {
    struct pass {
        int32_t turn; // moves made before it
        int32_t side;
    };
    std::vector<int32_t> moves; // cells, x * 8 + y
    std::vector<pass> passes;
    board final_board;
    int32_t first = 0;
    int32_t second = 0;

    // A pass after which the passing side moves again.
    bool passes_mid_game() const;
    // A pass after which the passing side never moves again, while the
    // other side still does: the game ends on the other side's moves.
    bool passes_at_end() const;
    // The final board as 64 characters in index order (x * 8 + y): X the
    // first side, O the second, . empty.
    std::string final_cells() const;
    // The final score text with the winner bracketed (the second side on
    // a draw), as the program's caption shows it at the end.
    std::string final_caption() const;
};

// The game that the computers of depths `first_depth` and `second_depth`
// play after srand(seed). Leaves rand's state where the game leaves it.
computer_game replay_computer_game(unsigned seed, int32_t first_depth, int32_t second_depth);
