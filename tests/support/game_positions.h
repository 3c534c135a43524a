// SPDX-License-Identifier: GPL-3.0-or-later
// Positions from seeded random games, for tests and benchmarks that need
// many ordinary positions at every stage of a game.
//
// A game starts from the initial position and plays uniformly random legal
// moves (std::mt19937 seeded per game, so rand() is left alone) until
// neither side can move. Every position on the way is kept with the side to
// move in it, including turns where that side must pass and the finished
// final position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/board.h"

struct game_position {
    board b;
    int32_t side;
    int32_t ply; // turns played before this one, passes included
};

// All positions of `games` random games, the games seeded seed, seed+1, ...
std::vector<game_position> random_game_positions(uint32_t seed, int32_t games);

// Every `stride`-th position of such games (starting at `offset`) where the
// side to move has a legal move, at most `count` of them.
std::vector<game_position> movable_positions(uint32_t seed, int32_t games, int32_t stride, int32_t offset,
                                             std::size_t count);
