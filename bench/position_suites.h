// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed suites of positions on which the benchmarks time the computer
// player: one from every stage of the game and one from the early middle
// game, where the search has the most work. Both come from seeded random
// games, so every build and every run sees the same positions.
#pragma once

#include <vector>

#include "support/game_positions.h"

struct position_suite {
    const char* name;
    std::vector<game_position> positions;
};

// "all", 60 positions, then "plies10-30", 40; made on the first call.
const std::vector<position_suite>& position_suites();
