// SPDX-License-Identifier: GPL-3.0-or-later
// Move generation and passing checked by counting the leaf positions of all
// move sequences (perft). A pass counts as a ply; a finished game is a leaf
// where it ends. The rules are compared with a second, independent
// implementation on a bordered 10x10 board kept here.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "rules/board.h"

namespace {

// Passes and finished games met on the way, so that a test can show that
// its counts went through them.
struct perft_events {
    int64_t passes = 0;
    int64_t finished = 0;
};

int64_t perft(const board& b, int32_t side, int32_t plies, perft_events& events)
{
    if (plies == 0)
        return 1;
    if (!has_legal_move(b, side)) {
        if (!has_legal_move(b, -side)) {
            ++events.finished;
            return 1;
        }
        ++events.passes;
        return perft(b, -side, plies - 1, events);
    }
    int64_t leaves = 0;
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 8; ++y) {
            if (!is_legal_move(b, x, y, side))
                continue;
            board child = b;
            play_move(child, x, y, side);
            leaves += perft(child, -side, plies - 1, events);
        }
    }
    return leaves;
}

int64_t perft(const board& b, int32_t side, int32_t plies)
{
    perft_events events;
    return perft(b, side, plies, events);
}

// The independent implementation: square (x, y) at (x + 1) * 10 + (y + 1),
// surrounded by a wall that stops every walk.
namespace mailbox {

constexpr int8_t wall = 9;
constexpr int steps[8] = {-11, -10, -9, -1, 1, 9, 10, 11};
using position = std::array<int8_t, 100>;

position from_board(const board& b)
{
    position p;
    p.fill(wall);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            p[(x + 1) * 10 + y + 1] = static_cast<int8_t>(b.cell[cell_index(x, y)]);
    return p;
}

// The squares flipped by `side` playing `sq`; empty when the move is illegal.
std::vector<int> flips(const position& p, int sq, int side)
{
    std::vector<int> flipped;
    if (p[sq] != 0)
        return flipped;
    for (int step : steps) {
        std::vector<int> run;
        int at = sq + step;
        while (p[at] == -side) {
            run.push_back(at);
            at += step;
        }
        if (p[at] == side)
            flipped.insert(flipped.end(), run.begin(), run.end());
    }
    return flipped;
}

std::vector<int> moves(const position& p, int side)
{
    std::vector<int> found;
    for (int sq = 11; sq < 89; ++sq) {
        if (p[sq] != wall && !flips(p, sq, side).empty())
            found.push_back(sq);
    }
    return found;
}

int64_t perft(const position& p, int side, int plies)
{
    if (plies == 0)
        return 1;
    const std::vector<int> own = moves(p, side);
    if (own.empty())
        return moves(p, -side).empty() ? 1 : perft(p, -side, plies - 1);
    int64_t leaves = 0;
    for (int sq : own) {
        position child = p;
        for (int f : flips(p, sq, side))
            child[f] = static_cast<int8_t>(side);
        child[sq] = static_cast<int8_t>(side);
        leaves += perft(child, -side, plies - 1);
    }
    return leaves;
}

} // namespace mailbox

board initial_board()
{
    board b;
    reset_board(b);
    return b;
}

// Each of the four openings leaves the second side three replies.
TEST(perft, small_depths_counted_by_hand)
{
    EXPECT_EQ(perft(initial_board(), 1, 0), 1);
    EXPECT_EQ(perft(initial_board(), 1, 1), 4);
    EXPECT_EQ(perft(initial_board(), 1, 2), 12);
}

TEST(perft, initial_position_matches_the_independent_rules)
{
    const board b = initial_board();
    for (int32_t plies = 1; plies <= 7; ++plies)
        EXPECT_EQ(perft(b, 1, plies), mailbox::perft(mailbox::from_board(b), 1, plies)) << plies;
}

// Positions from seeded random games, many of them late enough for passes
// and finished games to occur inside the count.
TEST(perft, random_game_positions_match_the_independent_rules)
{
    std::mt19937 rng(20240611);
    int32_t compared = 0;
    perft_events events;
    for (int32_t game = 0; game < 12; ++game) {
        board b = initial_board();
        int32_t side = 1;
        for (int32_t ply = 0; ply < 70; ++ply) {
            if (ply % 9 == 4 + game % 5) {
                const int32_t plies = ply < 40 ? 3 : 5;
                EXPECT_EQ(perft(b, side, plies, events), mailbox::perft(mailbox::from_board(b), side, plies))
                    << "game " << game << " ply " << ply;
                ++compared;
            }
            std::vector<int32_t> legal;
            for (int32_t cell = 0; cell < 64; ++cell)
                if (is_legal_move(b, cell / 8, cell % 8, side))
                    legal.push_back(cell);
            if (legal.empty() && !has_legal_move(b, -side))
                break;
            if (!legal.empty()) {
                const int32_t cell = legal[rng() % legal.size()];
                play_move(b, cell / 8, cell % 8, side);
            }
            side = -side;
        }
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(events.passes, 0);
    EXPECT_GT(events.finished, 0);
}

} // namespace
