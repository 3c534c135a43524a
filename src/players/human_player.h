// SPDX-License-Identifier: GPL-3.0-or-later
// The person at the mouse: declines every request, so that the game loop
// takes the move from the pointer instead.
#pragma once

#include "players/player.h"

class human_player : public player {
public:
    int32_t get_move(const board& b, int32_t side, int32_t& x, int32_t& y) override;
};
