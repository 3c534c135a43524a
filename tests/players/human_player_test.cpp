// SPDX-License-Identifier: GPL-3.0-or-later
// The person's player object declines on every board and touches nothing.
#include <gtest/gtest.h>

#include <memory>

#include "players/human_player.h"
#include "support/board_text.h"

namespace {

TEST(human_player, declines_on_every_board_and_leaves_the_outputs)
{
    board opening;
    reset_board(opening);
    const board finished = board_from_rows({
        "XXXXOOOO",
        "XXXXOOOO",
        "XXXXOOOO",
        "XXXXOOOO",
        "OOOOXXXX",
        "OOOOXXXX",
        "OOOOXXXX",
        "OOOOXXXX",
    });
    const board empty{};
    // Both sides hold an object of the same kind, each its own.
    std::unique_ptr<player> players[2] = {std::make_unique<human_player>(), std::make_unique<human_player>()};
    for (const board& b : {opening, finished, empty}) {
        for (int32_t slot = 0; slot < 2; ++slot) {
            const board before = b;
            int32_t x = 123, y = -45;
            EXPECT_EQ(players[slot]->get_move(b, 1 - 2 * slot, x, y), 0);
            EXPECT_EQ(x, 123);
            EXPECT_EQ(y, -45);
            EXPECT_EQ(board_rows(b), board_rows(before));
        }
    }
}

} // namespace
