// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' suites of positions, drawn from seeded random games.
#include "position_suites.h"

namespace {

// Every fourth position with a legal move from plies 10 to 30 of ten
// seeded games, 40 of them.
std::vector<game_position> early_middle_game()
{
    std::vector<game_position> chosen;
    int32_t index = 0;
    for (const game_position& p : random_game_positions(2718, 10)) {
        if (p.ply < 10 || p.ply > 30 || !has_legal_move(p.b, p.side))
            continue;
        if (index++ % 4 == 0 && chosen.size() < 40)
            chosen.push_back(p);
    }
    return chosen;
}

} // namespace

const std::vector<position_suite>& position_suites()
{
    // "all": 60 positions with a legal move, every 11th of twelve seeded games.
    static const std::vector<position_suite> suites = {
        {"all", movable_positions(9001, 12, 11, 5, 60)},
        {"plies10-30", early_middle_game()},
    };
    return suites;
}
