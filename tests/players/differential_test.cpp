// SPDX-License-Identifier: GPL-3.0-or-later
// The fast computer player against the plain reference search, on positions
// from seeded random games at every stage: openings, midgames, endgames
// where passes happen and finished games are scored, and turns without a
// legal move. The exact values of search, the candidate sets with the
// candidates' scores, and the chosen cell under fixed srand seeds must all
// be the reference's. Values and scores are checked for both copies of the
// search: the one this processor runs and the portable one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "players/fast_search.h"
#include "support/game_positions.h"
#include "support/reference_search.h"

namespace {

void ignore_progress(void*, double)
{
}

// Seeds chosen once; the games run to their end (about 60 positions each).
const std::vector<game_position>& all_positions()
{
    static const std::vector<game_position> positions = random_game_positions(5150, 64);
    return positions;
}

// Every stride-th position, starting at offset.
std::vector<game_position> every(int32_t stride, int32_t offset)
{
    std::vector<game_position> chosen;
    const std::vector<game_position>& all = all_positions();
    for (size_t i = static_cast<size_t>(offset); i < all.size(); i += static_cast<size_t>(stride))
        chosen.push_back(all[i]);
    return chosen;
}

std::string describe(const game_position& p)
{
    return "ply " + std::to_string(p.ply) + " side " + std::to_string(p.side);
}

TEST(differential, positions_cover_every_stage)
{
    int32_t passes = 0, finished = 0, late = 0;
    for (const game_position& p : all_positions()) {
        if (!has_legal_move(p.b, p.side)) {
            if (has_legal_move(p.b, -p.side))
                ++passes;
            else
                ++finished;
        }
        if (p.ply >= 50)
            ++late;
    }
    EXPECT_GE(all_positions().size(), 3000u);
    EXPECT_GE(passes, 20);
    EXPECT_EQ(finished, 64);
    EXPECT_GE(late, 500);
}

void expect_same_values(const std::vector<game_position>& positions, int32_t remaining)
{
    for (const game_position& p : positions) {
        const int32_t expected = reference::search(p.b, remaining, p.side);
        ASSERT_EQ(minmax_player::search(p.b, remaining, p.side), expected) << describe(p) << " remaining " << remaining;
        ASSERT_EQ(fast_search::portable::value(p.b, remaining, p.side), expected)
            << describe(p) << " remaining " << remaining << " (portable)";
    }
}

TEST(differential, search_values_to_five_plies)
{
    for (int32_t remaining = 0; remaining <= 5; ++remaining)
        expect_same_values(all_positions(), remaining);
}

TEST(differential, search_values_at_six_plies)
{
    expect_same_values(every(12, 5), 6);
}

using score_fn = int32_t (*)(const board&, int32_t, int32_t, progress_fn, void*, int32_t[64], fast_search::statistics*);

// The best score and the candidates (every move within near_best_margin of
// the best) with their exact scores.
void expect_same_scores(score_fn score_moves, const game_position& p, int32_t depth, int32_t best,
                        const int32_t expected[64], const char* copy)
{
    int32_t actual[64];
    ASSERT_EQ(score_moves(p.b, p.side, depth, ignore_progress, nullptr, actual, nullptr), best) << describe(p) << copy;
    const int32_t threshold = best - reference::near_best_margin;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (expected[cell] >= threshold || actual[cell] >= threshold) {
            ASSERT_EQ(actual[cell], expected[cell]) << describe(p) << " cell " << cell << copy;
        }
    }
}

// The candidates with their scores from both copies, and the cell chosen
// under three srand seeds.
void expect_same_choices(const std::vector<game_position>& positions, int32_t depth)
{
    minmax_player fast(depth, ignore_progress, nullptr);
    for (const game_position& p : positions) {
        int32_t expected[64];
        const int32_t best = reference::score_moves(p.b, p.side, depth, expected);
        expect_same_scores(fast_search::score_moves, p, depth, best, expected, "");
        expect_same_scores(fast_search::portable::score_moves, p, depth, best, expected, " (portable)");
        if (testing::Test::HasFatalFailure())
            return;
        for (unsigned seed : {1u, 77u, 4096u}) {
            int32_t ex = -1, ey = -1, ax = -1, ay = -1;
            std::srand(seed);
            const int32_t expected_answer = reference::choose(expected, ex, ey);
            const int expected_next = std::rand();
            std::srand(seed);
            ASSERT_EQ(fast.get_move(p.b, p.side, ax, ay), expected_answer) << describe(p);
            EXPECT_EQ(std::rand(), expected_next) << describe(p);
            ASSERT_EQ(ax, ex) << describe(p) << " seed " << seed;
            ASSERT_EQ(ay, ey) << describe(p) << " seed " << seed;
        }
    }
}

TEST(differential, choices_at_depth_1)
{
    expect_same_choices(every(1, 0), 1);
}

TEST(differential, choices_at_depth_4)
{
    expect_same_choices(every(2, 1), 4);
}

// Depth 6 on a few hundred positions, in two tests so that they can run
// side by side.
TEST(differential, choices_at_depth_6_first_half)
{
    expect_same_choices(every(24, 3), 6);
}

TEST(differential, choices_at_depth_6_second_half)
{
    expect_same_choices(every(24, 15), 6);
}

} // namespace
