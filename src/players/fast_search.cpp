// Fail-soft alpha-beta negamax on bitboards, with the same values as the
// plain full-width search: a pass uses up a ply, the horizon is scored by
// the cell weights without an end test, and a finished game is won or lost
// (a draw counts as a win for the side to move in it).
//
// The weighted sum is carried down the tree incrementally: placing on sq
// and flipping F changes it by w[sq] + 2 * w(F) for the mover, and a level
// hands its child the negated sum. A node `remaining` = 2 plies above the
// horizon takes the best of its moves' sums directly.
#include "players/fast_search.h"

#include <algorithm>
#include <utility>

#include "players/bitboard.h"

namespace fast_search {

namespace {

using bitboard::flips;
using bitboard::legal_moves;
using bitboard::lowest_cell;

constexpr int32_t win_value = minmax_player::win_value;
constexpr int32_t loss_value = minmax_player::loss_value;
// Window edges strictly outside every value that a search returns.
constexpr int32_t below_all = loss_value - 1;
constexpr int32_t above_all = win_value + 1;

const int32_t* const weight = minmax_player::cell_weights;

// The cells of each distinct weight, heaviest first. They give the
// weighted sum of a mask as a few popcounts, and an order in which to try
// moves: the heavy cells (corners, then edges) tend to score best.
struct weight_classes {
    int32_t count = 0;
    int32_t value[64] = {};
    uint64_t cells[64] = {};
};

weight_classes group_by_weight()
{
    weight_classes g;
    for (int32_t k = 0; k < 64; ++k) {
        int32_t c = 0;
        while (c < g.count && g.value[c] != weight[k])
            ++c;
        if (c == g.count)
            g.value[g.count++] = weight[k];
        g.cells[c] |= 1ULL << k;
    }
    for (int32_t i = 1; i < g.count; ++i) {
        for (int32_t j = i; j > 0 && g.value[j - 1] < g.value[j]; --j) {
            std::swap(g.value[j - 1], g.value[j]);
            std::swap(g.cells[j - 1], g.cells[j]);
        }
    }
    return g;
}

// Built at start-up from the constant table, which is initialised before
// any code runs; nothing searches before main.
const weight_classes classes = group_by_weight();

// The weighted sum from the view of the side that owns `own`.
int32_t weighted_sum(uint64_t own, uint64_t opp)
{
    int32_t sum = 0;
    for (int32_t c = 0; c < classes.count; ++c)
        sum += classes.value[c] * (bitboard::disc_count(own & classes.cells[c]) - bitboard::disc_count(opp & classes.cells[c]));
    return sum;
}

// How much the mover's weighted sum rises by placing on sq and flipping.
int32_t gain(int32_t sq, uint64_t flipped)
{
    int32_t twice_flipped = 0;
    for (; flipped; flipped &= flipped - 1)
        twice_flipped += weight[lowest_cell(flipped)];
    return weight[sq] + 2 * twice_flipped;
}

int32_t final_score(uint64_t own, uint64_t opp)
{
    return bitboard::disc_count(own) < bitboard::disc_count(opp) ? loss_value : win_value;
}

struct child {
    uint64_t own;  // the child's side to move: the parent's opponent
    uint64_t opp;
    int32_t sum;   // the parent mover's weighted sum after the move
};

// Fail-soft alpha-beta for remaining >= 2: a result at or below alpha is an
// upper bound of the value, one at or above beta a lower bound, and one in
// between exact. `sum` is the weighted sum from the mover's view.
int32_t node(uint64_t own, uint64_t opp, int32_t sum, int32_t remaining, int32_t alpha, int32_t beta)
{
    uint64_t moves = legal_moves(own, opp);
    if (moves == 0) {
        if (legal_moves(opp, own) == 0)
            return final_score(own, opp);
        if (remaining == 2)
            return sum;  // the opponent's horizon value, negated
        return -node(opp, own, -sum, remaining - 1, -beta, -alpha);
    }

    // Two plies above the horizon the value is the best weighted sum after
    // one move; three plies above, each move leads to such a node. Both try
    // their moves heaviest cell first and make each move only when they
    // come to it, since a cut-off usually comes early.
    int32_t best = loss_value;
    if (remaining <= 3) {
        for (int32_t c = 0; c < classes.count; ++c) {
            for (uint64_t m = moves & classes.cells[c]; m; m &= m - 1) {
                const int32_t sq = lowest_cell(m);
                const uint64_t flipped = flips(own, opp, sq);
                const int32_t after = sum + gain(sq, flipped);
                const int32_t v = remaining == 2 ? after
                                                 : -node(opp & ~flipped, own | flipped | (1ULL << sq), -after, 2,
                                                         -beta, -std::max(alpha, best));
                if (v > best) {
                    best = v;
                    if (best >= beta)
                        return best;
                }
            }
        }
        return best;
    }

    // Further up, all moves are made first and tried in the order of the
    // weighted sum after them, the most promising first.
    child children[64];
    int32_t n = 0;
    for (; moves; moves &= moves - 1) {
        const int32_t sq = lowest_cell(moves);
        const uint64_t flipped = flips(own, opp, sq);
        child c{opp & ~flipped, own | flipped | (1ULL << sq), sum + gain(sq, flipped)};
        int32_t i = n++;
        for (; i > 0 && children[i - 1].sum < c.sum; --i)
            children[i] = children[i - 1];
        children[i] = c;
    }
    for (int32_t i = 0; i < n; ++i) {
        const child& c = children[i];
        const int32_t v = -node(c.own, c.opp, -c.sum, remaining - 1, -beta, -std::max(alpha, best));
        if (v > best) {
            best = v;
            if (best >= beta)
                break;
        }
    }
    return best;
}

// The value of the position with `own` to move, within the window.
int32_t search_window(uint64_t own, uint64_t opp, int32_t sum, int32_t remaining, int32_t alpha, int32_t beta)
{
    if (remaining <= 1)
        return sum;
    return node(own, opp, sum, remaining, alpha, beta);
}

} // namespace

int32_t value(const board& b, int32_t remaining, int32_t side)
{
    uint64_t own = 0, opp = 0;
    bitboard::from_board(b, side, own, opp);
    return search_window(own, opp, weighted_sum(own, opp), remaining, below_all, above_all);
}

int32_t score_moves(const board& b, int32_t side, int32_t depth, progress_fn progress_callback,
                    void* progress_data, int32_t scores[64])
{
    uint64_t own = 0, opp = 0;
    bitboard::from_board(b, side, own, opp);
    const uint64_t moves = legal_moves(own, opp);
    const int32_t sum = weighted_sum(own, opp);

    int32_t best = loss_value;
    for (int32_t cx = 0; cx < 8; ++cx) {
        for (int32_t cy = 0; cy < 8; ++cy) {
            const int32_t sq = cx * 8 + cy;
            scores[sq] = minmax_player::no_move_score;
            progress_callback(progress_data, (cy + cx * 8.0) * (1 / 64.0));
            if (!(moves >> sq & 1))
                continue;
            const uint64_t flipped = flips(own, opp, sq);
            // The candidates are the moves scoring at least final best - 100,
            // and the best only rises as the scan goes on. So a move is
            // searched with the lower window edge best-so-far - 101: a
            // fail-soft result at or below that edge bounds the move's score
            // from above by it, below every threshold still to come, and the
            // move can be neither a candidate nor the best; a result above
            // the edge is the move's exact score. The upper edge is open, so
            // the best and every candidate are exact.
            const int32_t edge = best - minmax_player::near_best_margin - 1;
            const int32_t s = -search_window(opp & ~flipped, own | flipped | (1ULL << sq), -(sum + gain(sq, flipped)),
                                             depth, -above_all, -edge);
            scores[sq] = s;
            if (s > best)
                best = s;
        }
    }
    return best;
}

} // namespace fast_search
