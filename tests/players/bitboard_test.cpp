// SPDX-License-Identifier: GPL-3.0-or-later
// The bitboard move generator against the rule operations: on every
// position of seeded random games, for both sides, the legal-move mask is
// exactly the set of cells that is_legal_move accepts, and each move's
// flips give the board that play_move makes. The AVX2 move generator, where
// the processor has AVX2, gives the same masks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "players/bitboard.h"
#include "support/game_positions.h"

namespace {

board to_board(uint64_t own, uint64_t opp, int32_t side)
{
    board b{};
    for (int32_t cell = 0; cell < 64; ++cell)
        b.cell[cell] = (own >> cell & 1) ? side : (opp >> cell & 1) ? -side : 0;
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
            for (int32_t cell = 0; cell < 64; ++cell) {
                ASSERT_EQ(moves >> cell & 1, static_cast<uint64_t>(is_legal_move(p.b, cell / 8, cell % 8, side)))
                    << "ply " << p.ply << " cell " << cell;
                if (!(moves >> cell & 1))
                    continue;
                board expected = p.b;
                play_move(expected, cell / 8, cell % 8, side);
                const uint64_t flipped = bitboard::flips(own, opp, cell);
                const board actual = to_board(own | flipped | (1ULL << cell), opp & ~flipped, side);
                ASSERT_EQ(cells(actual), cells(expected)) << "ply " << p.ply << " cell " << cell;
                ++moves_checked;
            }
        }
    }
    EXPECT_GT(moves_checked, 10000);
}

#if FLIPORA_AVX2_BMI
TEST(bitboard, avx2_moves_match_the_plain_ones)
{
    if (!__builtin_cpu_supports("avx2")) {
        // A skip reads as a pass in a summary: on CI, where the machine is
        // chosen to run every copy, a processor without AVX2 is a failure.
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true")
            FAIL() << "CI=true, but this processor has no AVX2: the AVX2 move generator went unchecked";
        GTEST_SKIP() << "this processor has no AVX2";
    }
    int64_t positions = 0;
    for (const game_position& p : random_game_positions(778, 40)) {
        for (int32_t side : {1, -1}) {
            uint64_t own = 0, opp = 0;
            bitboard::from_board(p.b, side, own, opp);
            ASSERT_EQ(bitboard::legal_moves_avx2(own, opp), bitboard::legal_moves(own, opp)) << "ply " << p.ply;
            ++positions;
        }
    }
    EXPECT_GT(positions, 4000);
}
#endif

} // namespace
