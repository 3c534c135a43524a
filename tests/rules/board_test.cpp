// SPDX-License-Identifier: GPL-3.0-or-later
// The rule operations on hand-drawn positions: the initial position, the
// bracket walk at edges, empty cells and own discs, multi-direction flips,
// off-board coordinates and full boards.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "rules/board.h"
#include "support/board_text.h"

namespace {

using cell_set = std::set<std::pair<int32_t, int32_t>>;

// Asks is_legal_move about all 64 cells, so comparing the set with an expected one shows surplus
// moves as well as missing ones.
cell_set legal_cells(const board& b, int32_t side)
{
    cell_set cells;
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 8; ++y) {
            if (is_legal_move(b, x, y, side))
                cells.insert({x, y});
        }
    }
    return cells;
}

board initial_board()
{
    board b;
    for (int32_t& c : b.cell)
        c = 7; // garbage that reset_board must overwrite
    reset_board(b);
    return b;
}

TEST(board_rules, initial_position)
{
    const board b = initial_board();
    // In the drawings the line number is y and the position in the line is x, while the cell array
    // is indexed x*8 + y; a drawing is therefore the transpose of the memory order.
    EXPECT_EQ(board_rows(b), "........\n"
                             "........\n"
                             "........\n"
                             "...XO...\n"
                             "...OX...\n"
                             "........\n"
                             "........\n"
                             "........\n");
    // Starting from -1, which no count can be, shows an output that was not written.
    int32_t first = -1, second = -1;
    count_discs(b, first, second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(legal_cells(b, 1), (cell_set{{2, 4}, {3, 5}, {4, 2}, {5, 3}}));
    EXPECT_EQ(legal_cells(b, -1), (cell_set{{2, 3}, {3, 2}, {4, 5}, {5, 4}}));
    EXPECT_EQ(has_legal_move(b, 1), 1);
    EXPECT_EQ(has_legal_move(b, -1), 1);
}

TEST(board_rules, opening_move_flips_one_disc)
{
    board b = initial_board();
    // The ray to the right crosses the O at (3, 4) and closes on the X at (4, 4). One disc placed
    // and one flipped turn 2 and 2 into 4 and 1.
    play_move(b, 2, 4, 1);
    EXPECT_EQ(board_rows(b), "........\n"
                             "........\n"
                             "........\n"
                             "...XO...\n"
                             "..XXX...\n"
                             "........\n"
                             "........\n"
                             "........\n");
    int32_t first = 0, second = 0;
    count_discs(b, first, second);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 1);
}

// Off-board coordinates are rejected before any cell is read. The board
// makes the cells that a careless index x*8 + y would alias legal: (2, 8)
// lands on (3, 0) and (3, -1) on (2, 7).
TEST(board_rules, off_board_coordinates_are_illegal)
{
    const board b = board_from_rows({
        "........",
        "...O....",
        "...X....",
        "........",
        "........",
        "..X.....",
        "..O.....",
        "........",
    });
    // These two must hold first: if the aliased cells were not legal, the zeros expected below
    // would prove nothing about the range check.
    ASSERT_EQ(is_legal_move(b, 3, 0, 1), 1);
    ASSERT_EQ(is_legal_move(b, 2, 7, 1), 1);
    // The extreme values need the range check to come before the index is computed, since INT_MIN
    // * 8 overflows a signed int.
    const std::pair<int32_t, int32_t> off_board[] = {
        {2, 8}, {3, -1}, {-1, 0}, {8, 0}, {0, 8}, {-1, -1}, {8, 8}, {INT_MIN, 0}, {0, INT_MAX},
    };
    for (const auto& [x, y] : off_board) {
        EXPECT_EQ(is_legal_move(b, x, y, 1), 0) << x << "," << y;
        EXPECT_EQ(is_legal_move(b, x, y, -1), 0) << x << "," << y;
    }
}

TEST(board_rules, occupied_cell_is_illegal_even_where_it_would_bracket)
{
    // Both colours are tried because an own disc and an opposing one must each block the cell; the
    // rest of the bracketing ray stays in place, so only the occupant makes the move illegal.
    for (int32_t occupant : {1, -1}) {
        board b = initial_board();
        b.cell[cell_index(2, 4)] = occupant; // (2, 4) would bracket (3, 4) for +1
        EXPECT_EQ(is_legal_move(b, 2, 4, 1), 0) << occupant;
    }
}

struct bracket_case {
    const char* name;
    const char* rows[8];
    int32_t x, y;
    // Compared with the result of is_legal_move as a number, 1 for legal and 0 for illegal.
    int32_t legal;
};

// The first side plays (x, y) on each board.
const bracket_case bracket_cases[] = {
    {"run reaching the left edge",
     {"OOO.....", "........", "........", "........", "........", "........", "........", "........"},
     3,
     0,
     0},
    {"run reaching the right edge",
     {"....OOOO", "........", "........", "........", "........", "........", "........", "........"},
     3,
     0,
     0},
    {"run ending on an empty cell",
     {"........", ".OO.X...", "........", "........", "........", "........", "........", "........"},
     0,
     1,
     0},
    {"own disc next to the cell",
     {"........", "........", "...X.O..", "........", "........", "........", "........", "........"},
     4,
     2,
     0},
    {"own discs on both sides, open run above",
     {"........", "....O...", "...X.X..", "........", "........", "........", "........", "........"},
     4,
     2,
     0},
    {"long run closed",
     {"........", "........", "........", "XOOOOOO.", "........", "........", "........", "........"},
     7,
     3,
     1},
    {"diagonal run closed",
     {"X.......", ".O......", "..O.....", "........", "........", "........", "........", "........"},
     3,
     3,
     1},
    {"isolated cell",
     {"........", "........", "........", "........", "....X...", "........", "........", "O......."},
     2,
     2,
     0},
};

// A ray counts only if it crosses at least one opposing disc and then meets an own one. From (7,
// 3) the long run crosses six O and closes on the X at (0, 3). The edge cases need a bounds test
// at each step: one step left of (0, 0) would be index -8.
TEST(board_rules, bracket_walk)
{
    for (const bracket_case& c : bracket_cases) {
        const board b = board_from_rows(c.rows);
        EXPECT_EQ(is_legal_move(b, c.x, c.y, 1), c.legal) << c.name;
    }
}

// With the first side's disc at (3, 2) beside (4, 2), the ray to the left
// brackets nothing; the diagonal run down-left still counts.
TEST(board_rules, own_disc_next_to_the_cell_leaves_other_directions)
{
    const board b = board_from_rows({
        "........",
        "........",
        "...X....",
        "...O....",
        "..X.....",
        "........",
        "........",
        "........",
    });
    // Down-left from (4, 2) the ray crosses the O at (3, 3) and closes on the X at (2, 4). An
    // empty run to the left must end that ray alone, not the whole search.
    EXPECT_EQ(is_legal_move(b, 4, 2, 1), 1);
}

TEST(board_rules, flips_every_bracketed_run_up_to_the_nearest_closing_disc)
{
    board b = board_from_rows({
        "X..X..X.",
        ".O.O.O..",
        "..OOO...",
        "XOO.OOXO",
        "..OOO...",
        ".O.O.O..",
        "X..O..X.",
        "........",
    });
    // Seven of the eight rays from (3, 3) flip two discs each. The ray downwards crosses three O
    // and ends on the empty (3, 7), so it flips none. To the right the walk stops at the X at (6,
    // 3), which leaves the O at (7, 3) behind it alone.
    play_move(b, 3, 3, 1);
    EXPECT_EQ(board_rows(b), "X..X..X.\n"
                             ".X.X.X..\n"
                             "..XXX...\n"
                             "XXXXXXXO\n"
                             "..XOX...\n"
                             ".X.O.X..\n"
                             "X..O..X.\n"
                             "........\n");
}

// play_move does not refuse a move that flips nothing, so a caller that needs a legal move must
// ask is_legal_move first.
TEST(board_rules, play_move_where_nothing_brackets_sets_the_cell_alone)
{
    board b = initial_board();
    play_move(b, 0, 0, -1);
    board expected = initial_board();
    expected.cell[0] = -1;
    EXPECT_EQ(board_rows(b), board_rows(expected));
}

TEST(board_rules, no_legal_move_on_a_full_or_one_sided_board)
{
    board full = board_from_rows({
        "XXXXOOOO",
        "XXXXOOOO",
        "XXXXOOOO",
        "XXXXOOOO",
        "OOOOXXXX",
        "OOOOXXXX",
        "OOOOXXXX",
        "OOOOXXXX",
    });
    // With discs of one side only, the first side has nothing to capture and the second has no
    // disc to close a run, so neither can move despite the empty cells.
    board one_sided = board_from_rows({
        "........",
        "........",
        "...X....",
        "..XXX...",
        "...X....",
        "........",
        "........",
        "........",
    });
    for (const board& b : {full, one_sided}) {
        EXPECT_EQ(has_legal_move(b, 1), 0);
        EXPECT_EQ(has_legal_move(b, -1), 0);
    }
    int32_t first = 0, second = 0;
    count_discs(full, first, second);
    EXPECT_EQ(first, 32);
    EXPECT_EQ(second, 32);
}

// (7, 7) is index 63, so a scan that stopped one cell early would report no move for the first
// side.
TEST(board_rules, has_legal_move_finds_a_single_move_in_the_last_cell)
{
    const board b = board_from_rows({
        "........",
        "........",
        "........",
        "........",
        "........",
        ".......X",
        ".......O",
        "........",
    });
    EXPECT_EQ(legal_cells(b, 1), (cell_set{{7, 7}}));
    EXPECT_EQ(has_legal_move(b, 1), 1);
    // The same two discs read from the other end: from (7, 4) the ray down crosses the X at (7, 5)
    // and closes on the O at (7, 6).
    EXPECT_EQ(legal_cells(b, -1), (cell_set{{7, 4}}));
}

} // namespace
