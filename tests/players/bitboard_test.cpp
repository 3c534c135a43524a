// The bitboard move generator against the rule operations: on every
// position of seeded random games, for both sides, the legal-move mask is
// exactly the set of cells that is_legal_move accepts, and each move's
// flips give the board that play_move makes.
#include <gtest/gtest.h>

#include <vector>

#include "game_positions.h"
#include "players/bitboard.h"

namespace {

board to_board(uint64_t own, uint64_t opp, int32_t side)
{
    board b{};
    for (int32_t k = 0; k < 64; ++k)
        b.cell[k] = (own >> k & 1) ? side : (opp >> k & 1) ? -side : 0;
    return b;
}

std::vector<int32_t> cells(const board& b)
{
    return std::vector<int32_t>(b.cell, b.cell + 64);
}

TEST(bitboard, moves_and_flips_match_the_rules)
{
    int64_t moves_checked = 0;
    for (const game_position& p : random_game_positions(777, 40)) {
        for (int32_t side : {1, -1}) {
            uint64_t own = 0, opp = 0;
            bitboard::from_board(p.b, side, own, opp);
            ASSERT_EQ(cells(to_board(own, opp, side)), cells(p.b));
            const uint64_t moves = bitboard::legal_moves(own, opp);
            for (int32_t k = 0; k < 64; ++k) {
                ASSERT_EQ(moves >> k & 1, static_cast<uint64_t>(is_legal_move(p.b, k / 8, k % 8, side)))
                    << "ply " << p.ply << " cell " << k;
                if (!(moves >> k & 1))
                    continue;
                board expected = p.b;
                play_move(expected, k / 8, k % 8, side);
                const uint64_t flipped = bitboard::flips(own, opp, k);
                const board actual = to_board(own | flipped | (1ULL << k), opp & ~flipped, side);
                ASSERT_EQ(cells(actual), cells(expected))
                    << "ply " << p.ply << " cell " << k;
                ++moves_checked;
            }
        }
    }
    EXPECT_GT(moves_checked, 10000);
}

} // namespace
