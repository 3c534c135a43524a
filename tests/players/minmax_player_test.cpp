// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: its weight table, the negamax values of known
// positions (openings, constructed endgames with draws, passes and forced
// losses), the 64 progress reports, and the random pick among the near-best
// moves with exactly one call of rand().
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "players/minmax_player.h"
#include "support/board_text.h"

namespace {

using cell = std::pair<int32_t, int32_t>;
// A finished game's values, written out rather than read from the player.
constexpr int32_t win = 268435456;   // 0x10000000
constexpr int32_t loss = -268435456; // bit pattern 0xF0000000

void ignore_progress(void*, double)
{
}

void record_progress(void* data, double fraction)
{
    static_cast<std::vector<double>*>(data)->push_back(fraction);
}

board initial_board()
{
    board b;
    reset_board(b);
    return b;
}

board after_first_opening()
{
    board b = initial_board();
    play_move(b, 2, 4, 1);
    return b;
}

// The value of `side` playing (x, y), as get_move scores a top-level move.
int32_t move_score(const board& b, int32_t side, cell c, int32_t depth)
{
    board child = b;
    play_move(child, c.first, c.second, side);
    return -minmax_player::search(child, depth, -side);
}

// The cell that get_move must choose after srand(seed): the n-th candidate
// in scan order, n from the first rand() of that seed.
cell expected_choice(const std::vector<cell>& candidates, unsigned seed)
{
    std::srand(seed);
    return candidates[static_cast<size_t>(std::rand()) % candidates.size()];
}

// Runs get_move under many seeds. Each choice must be the predicted
// candidate, get_move must use exactly one rand() value, and every
// candidate must come up.
void expect_choices(const board& b, int32_t side, int32_t depth, const std::vector<cell>& candidates)
{
    minmax_player p(depth, ignore_progress, nullptr);
    std::set<cell> chosen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const cell expected = expected_choice(candidates, seed);
        std::srand(seed);
        std::rand();
        const int next_after_one_call = std::rand();

        std::srand(seed);
        int32_t x = -1, y = -1;
        ASSERT_EQ(p.get_move(b, side, x, y), 1);
        EXPECT_EQ(cell(x, y), expected) << "seed " << seed;
        EXPECT_EQ(std::rand(), next_after_one_call) << "seed " << seed;
        chosen.insert({x, y});
    }
    EXPECT_EQ(chosen, std::set<cell>(candidates.begin(), candidates.end()));
}

TEST(cell_weights, symmetric_and_summing_to_5872)
{
    const int32_t* w = minmax_player::cell_weights;
    int32_t sum = 0;
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 8; ++y) {
            sum += w[x * 8 + y];
            EXPECT_EQ(w[x * 8 + y], w[y * 8 + x]) << x << "," << y;
            EXPECT_EQ(w[x * 8 + y], w[(7 - x) * 8 + y]) << x << "," << y;
            EXPECT_EQ(w[x * 8 + y], w[x * 8 + 7 - y]) << x << "," << y;
        }
    }
    EXPECT_EQ(sum, 5872);
    const std::pair<int32_t, int32_t> samples[] = {{0, 512}, {1, 4},   {2, 128}, {3, 256}, {9, 2},
                                                   {10, 8},  {11, 16}, {18, 64}, {19, 32}, {27, 2}};
    for (const auto& [cell, weight] : samples)
        EXPECT_EQ(w[cell], weight) << cell;
}

TEST(evaluate, weighs_discs_from_the_side_s_view)
{
    EXPECT_EQ(minmax_player::evaluate(initial_board(), 1), 0);
    const board b = after_first_opening(); // +1 gains (2,4): 32 and (3,4): 2
    EXPECT_EQ(minmax_player::evaluate(b, 1), 36);
    EXPECT_EQ(minmax_player::evaluate(b, -1), -36);
    const board corners = board_from_rows(
        {"X......O", "........", "........", "........", "........", "........", "........", "X......X"});
    EXPECT_EQ(minmax_player::evaluate(corners, 1), 1024);
}

struct opening_case {
    int32_t depth;
    int32_t score;
};

// All four openings are alike by symmetry.
TEST(search, scores_of_the_openings)
{
    const opening_case cases[] = {{1, 36}, {4, -26}, {6, -94}};
    for (const opening_case& c : cases) {
        for (cell m : {cell{2, 4}, cell{3, 5}, cell{4, 2}, cell{5, 3}})
            EXPECT_EQ(move_score(initial_board(), 1, m, c.depth), c.score) << "depth " << c.depth;
    }
}

struct reply_case {
    int32_t depth;
    int32_t scores[3];
    std::vector<cell> candidates;
};

TEST(get_move, replies_to_the_first_opening)
{
    const cell replies[3] = {{2, 3}, {2, 5}, {4, 5}};
    const reply_case cases[] = {
        {1, {0, 32, 0}, {{2, 3}, {2, 5}, {4, 5}}},
        {4, {-168, -42, -68}, {{2, 5}, {4, 5}}},
    };
    const board b = after_first_opening();
    for (const reply_case& c : cases) {
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(move_score(b, -1, replies[i], c.depth), c.scores[i]) << "depth " << c.depth;
        expect_choices(b, -1, c.depth, c.candidates);
    }
}

TEST(get_move, every_opening_is_a_candidate)
{
    for (int32_t depth : {1, 4})
        expect_choices(initial_board(), 1, depth, {{2, 4}, {3, 5}, {4, 2}, {5, 3}});
}

// The first side's only move (2,0) ends the game at 3 discs each, with the
// second side to move in the final position: the draw is that side's win.
const board draw_at_once = board_from_rows({
    "XO......",
    "........",
    "........",
    "........",
    "........",
    "........",
    ".......O",
    "......OO",
});

// The first side's only move (0,5) leaves the second side one reply, (2,0),
// which ends the game at 3 discs each with the first side to move.
const board draw_by_forced_reply = board_from_rows({
    "OX......",
    "........",
    "........",
    "........",
    "........",
    "........",
    "O.......",
    "X.......",
});

// Whichever of (2,0) and (0,5) the first side plays, the second side must
// pass and the first side plays the other one, taking every disc.
const board pass_then_move_again = board_from_rows({
    "XO......",
    "........",
    "........",
    "........",
    "........",
    "........",
    "O.......",
    "X.......",
});

// Either move, (2,0) or (5,0), makes the second side pass; the first side's
// second capture ends the game 6 to 9.
const board every_move_loses = board_from_rows({
    "XO....OX",
    "........",
    "........",
    "........",
    "........",
    ".....OOO",
    ".....OOO",
    ".....OOO",
});

struct endgame_case {
    const char* name;
    const board* position;
    cell move;
    int32_t scores[4]; // at depths 1 to 4
};

TEST(search, finished_games_and_passes)
{
    const endgame_case cases[] = {
        {"draw at once", &draw_at_once, {2, 0}, {124, loss, loss, loss}},
        {"draw by forced reply", &draw_by_forced_reply, {0, 5}, {136, 0, win, win}},
        {"pass, then (0,5)", &pass_then_move_again, {2, 0}, {1152, 1152, 1288, win}},
        {"pass, then (2,0)", &pass_then_move_again, {0, 5}, {1152, 1152, 1288, win}},
        {"loses after a pass, (2,0)", &every_move_loses, {2, 0}, {294, 294, 430, loss}},
        {"loses after a pass, (5,0)", &every_move_loses, {5, 0}, {294, 294, 430, loss}},
    };
    for (const endgame_case& c : cases) {
        for (int32_t depth = 1; depth <= 4; ++depth)
            EXPECT_EQ(move_score(*c.position, 1, c.move, depth), c.scores[depth - 1]) << c.name << " depth " << depth;
    }
}

TEST(search, finished_position_scores_win_or_loss_by_discs)
{
    EXPECT_EQ(minmax_player::search(every_move_loses, 1, 1), minmax_player::evaluate(every_move_loses, 1));
    const board drawn = board_from_rows(
        {"XXX.....", "........", "........", "........", "........", "........", ".......O", "......OO"});
    const board lost = board_from_rows(
        {"XX......", "........", "........", "........", "........", "........", ".......O", "......OO"});
    for (int32_t remaining : {2, 5}) {
        EXPECT_EQ(minmax_player::search(drawn, remaining, 1), win);
        EXPECT_EQ(minmax_player::search(drawn, remaining, -1), win);
        EXPECT_EQ(minmax_player::search(lost, remaining, 1), loss);
        EXPECT_EQ(minmax_player::search(lost, remaining, -1), win);
    }
}

TEST(get_move, forced_outcomes_at_depth_4)
{
    expect_choices(draw_at_once, 1, 4, {{2, 0}});
    expect_choices(draw_by_forced_reply, 1, 4, {{0, 5}});
    expect_choices(pass_then_move_again, 1, 4, {{0, 5}, {2, 0}});
    expect_choices(every_move_loses, 1, 4, {{2, 0}, {5, 0}});
}

// 64 reports, 0/64 to 63/64 in order, whether the cell is legal or not, and
// the board left as it was.
TEST(get_move, reports_progress_before_every_cell)
{
    std::vector<double> expected;
    expected.reserve(64);
    for (int32_t cell = 0; cell < 64; ++cell)
        expected.push_back(cell / 64.0);
    for (const board* b : {&draw_at_once, &every_move_loses}) {
        for (int32_t depth : {1, 6}) {
            std::vector<double> fractions;
            minmax_player p(depth, record_progress, &fractions);
            const board before = *b;
            int32_t x = -1, y = -1;
            EXPECT_EQ(p.get_move(*b, 1, x, y), 1);
            EXPECT_EQ(fractions, expected);
            EXPECT_EQ(board_rows(*b), board_rows(before));
        }
    }
}

// The game loop never asks a side without a move; the player then declines
// without touching the outputs and without drawing a random number.
TEST(get_move, declines_without_a_legal_move)
{
    const board full = board_from_rows({
        "XXXXOOOO",
        "XXXXOOOO",
        "XXXXOOOO",
        "XXXXOOOO",
        "OOOOXXXX",
        "OOOOXXXX",
        "OOOOXXXX",
        "OOOOXXXX",
    });
    for (const board* b : {&full, &draw_at_once}) {
        minmax_player p(4, ignore_progress, nullptr);
        std::srand(7);
        const int first = std::rand();
        std::srand(7);
        int32_t x = 11, y = 22;
        EXPECT_EQ(p.get_move(*b, -1, x, y), 0);
        EXPECT_EQ(x, 11);
        EXPECT_EQ(y, 22);
        EXPECT_EQ(std::rand(), first);
    }
}

// Two objects of the same kind, one per side, play a whole game: every
// answer is a legal cell.
TEST(get_move, two_players_of_one_kind_finish_a_game)
{
    minmax_player players[2] = {{4, ignore_progress, nullptr}, {4, ignore_progress, nullptr}};
    std::srand(99);
    board b = initial_board();
    int32_t side = 1;
    int32_t moves = 0;
    while (has_legal_move(b, side) || has_legal_move(b, -side)) {
        if (has_legal_move(b, side)) {
            int32_t x = -1, y = -1;
            ASSERT_EQ(players[(1 - side) / 2].get_move(b, side, x, y), 1);
            ASSERT_EQ(is_legal_move(b, x, y, side), 1) << x << "," << y;
            play_move(b, x, y, side);
            ++moves;
        }
        side = -side;
    }
    int32_t first = 0, second = 0;
    count_discs(b, first, second);
    EXPECT_GE(moves, 9);
    EXPECT_EQ(first + second, moves + 4);
}

} // namespace
