// SPDX-License-Identifier: GPL-3.0-or-later
// The abstract player: one operation, get_move, asked of the object that
// plays the side to move. A player reads the board and never changes it.
#pragma once

#include <cstdint>

#include "rules/board.h"

class player {
public:
    // Chooses a cell for `side` on `b`. Nonzero when a move was chosen and
    // written into x and y (always a legal cell); 0 when the player declines,
    // with x and y left untouched.
    virtual int32_t get_move(const board& b, int32_t side, int32_t& x, int32_t& y) = 0;
    virtual ~player();
};
