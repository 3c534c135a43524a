// SPDX-License-Identifier: GPL-3.0-or-later
// Fail-soft alpha-beta negamax on bitboards, with the same values as the
// plain full-width search: a pass uses up a ply, the horizon is scored by
// the cell weights without an end test, and a finished game is won or lost
// (a draw counts as a win for the side to move in it).
//
// The weighted sum is carried down the tree incrementally: placing on cell
// and flipping F changes it by w[cell] + 2 * w(F) for the mover, and a level
// hands its child the negated sum. A node `remaining` = 2 plies above the
// horizon takes the best of its moves' sums directly.
//
// The top level orders its moves by a search two plies shallower and
// searches all but the first with a window that only tells candidates from
// the rest. Further down, principal-variation search with a small
// transposition table; near the horizon, moves are made only when they are
// tried, and three plies above it a move that cannot beat the best so far
// is bounded without a search. A move's gain comes from a table of the
// weights between two cells, one lookup per flipped run. One
// searcher, with its table, lives in the frame of each entry point;
// nothing outlives the call.
//
// fast_search.cpp includes this file once for each instruction set that it
// compiles the search for, each time inside a namespace of its own. It
// includes nothing and relies on the weights, tables and helpers that
// fast_search.cpp defines before it; the two copies share nothing else.
// So it is code, not an interface: its definitions and its unnamed
// namespace belong in it.
// NOLINTBEGIN(misc-definitions-in-headers,cert-dcl59-cpp)

namespace {

// What placing a disc on an empty cell does: the discs it flips, and how
// much the mover's weighted sum rises, w[cell] + 2 * w(flipped).
struct placement {
    uint64_t flipped;
    int32_t gain;
};

// Each run of flipped discs weighs between[cell][the disc that closes it].
// Always inlined: a caller that uses only the gain then computes no
// flipped discs.
[[gnu::always_inline]] inline placement place(uint64_t own, uint64_t opp, int32_t cell)
{
    int32_t flipped_weight = 0;
    const uint64_t flipped = flips(own, opp, cell, run_weights{between[cell], flipped_weight});
    return {flipped, weight[cell] + 2 * flipped_weight};
}

int32_t final_score(uint64_t own, uint64_t opp)
{
    return bitboard::disc_count(own) < bitboard::disc_count(opp) ? loss_value : win_value;
}

// A position with its side to move and that side's weighted sum.
struct position {
    uint64_t own;
    uint64_t opp;
    int32_t sum;
};

// The position after the side to move in `p` places on cell: the opponent
// is to move, and its sum is the negated sum of the mover.
position play(const position& p, int32_t cell)
{
    const placement m = place(p.own, p.opp, cell);
    return {p.opp & ~m.flipped, p.own | m.flipped | (1ULL << cell), -(p.sum + m.gain)};
}

position pass(const position& p)
{
    return {p.opp, p.own, -p.sum};
}

// What an earlier search of a position found: bounds of its value with
// `remaining` plies to go, and the move that was best or cut off there.
struct table_entry {
    uint64_t own;
    uint64_t opp;
    int32_t lower;
    int32_t upper;
    int32_t remaining;
    int32_t best_sq;
};

constexpr table_entry empty_entry = {0, 0, below_all, above_all, 0, -1};

// Positions at least four plies above the horizon, by a hash of their
// discs; a newer entry replaces an older one in its slot. A slot is
// cleared when it is first used, so that a short search does not pay for
// clearing the whole table; an empty slot has no discs, which no searched
// position matches.
class transposition_table {
public:
    static constexpr int32_t size_bits = 9;

    table_entry& slot(uint64_t own, uint64_t opp)
    {
        const uint64_t h = (own * 0x9E3779B97F4A7C15ULL) ^ (opp * 0xC2B2AE3D27D4EB4FULL);
        const uint32_t i = static_cast<uint32_t>((h ^ (h >> 29)) >> (64 - size_bits));
        const uint64_t bit = 1ULL << (i % 64);
        if (!(used[i / 64] & bit)) {
            used[i / 64] |= bit;
            entries[i] = empty_entry;
        }
        return entries[i];
    }

private:
    uint64_t used[(1 << size_bits) / 64] = {};
    table_entry entries[1 << size_bits];
};

// One search: the node count and the table, which only nodes four or
// more plies above the horizon use. A search of at most four plies has no
// use for one: its only such nodes are distinct children of the start.
class searcher {
public:
    explicit searcher(transposition_table* table) : table(table) {}

    // The value of p within the window (alpha, beta), fail-soft: a result
    // at or below alpha is an upper bound of the value, one at or above beta
    // a lower bound, and one in between exact.
    int32_t value(const position& p, int32_t remaining, int32_t alpha, int32_t beta)
    {
        if (remaining <= 1)
            return p.sum;
        return node(p, remaining, alpha, beta);
    }

    int64_t nodes = 0;

private:
    int32_t node(const position& p, int32_t remaining, int32_t alpha, int32_t beta);
    int32_t principal_variation_value(const position& p, uint64_t moves, int32_t remaining, int32_t alpha,
                                      int32_t beta);
    int32_t best_sum_after_one_move(const position& p, uint64_t moves, int32_t beta);
    int32_t value_three_plies_above_horizon(const position& p, uint64_t moves, int32_t alpha, int32_t beta);

    transposition_table* const table;
};

// Calls f with a searcher for searches of up to `remaining` plies, and
// returns what f returns. The table, when there is one, lives in this
// frame.
template <typename F>
int32_t with_searcher(int32_t remaining, F f)
{
    if (remaining < 5) {
        searcher s(nullptr);
        return f(s);
    }
    transposition_table table;
    searcher s(&table);
    return f(s);
}

// remaining >= 2.
int32_t searcher::node(const position& p, int32_t remaining, int32_t alpha, int32_t beta)
{
    ++nodes;
    const uint64_t moves = legal_moves(p.own, p.opp);
    if (moves == 0) {
        if (legal_moves(p.opp, p.own) == 0)
            return final_score(p.own, p.opp);
        return -value(pass(p), remaining - 1, -beta, -alpha);
    }
    if (remaining == 2)
        return best_sum_after_one_move(p, moves, beta);
    if (remaining == 3)
        return value_three_plies_above_horizon(p, moves, alpha, beta);
    return principal_variation_value(p, moves, remaining, alpha, beta);
}

// Four or more plies above the horizon: the table, if any, may settle the
// value at once; otherwise all moves are made first and tried in order, the
// move that the table remembers first and then the rest by the weighted
// sum after them. The first move gets the whole window, the others a null
// window at alpha and a second search when they beat it.
int32_t searcher::principal_variation_value(const position& p, uint64_t moves, int32_t remaining, int32_t alpha,
                                            int32_t beta)
{
    table_entry scratch = empty_entry;
    table_entry& e = table ? table->slot(p.own, p.opp) : scratch;
    const bool known = e.own == p.own && e.opp == p.opp;
    if (known && e.remaining == remaining) {
        if (e.lower >= beta)
            return e.lower;
        if (e.upper <= alpha)
            return e.upper;
        if (e.lower == e.upper)
            return e.lower;
    }
    const int32_t remembered = known ? e.best_sq : -1;

    position children[64];
    int32_t keys[64];
    int32_t order[64];
    int32_t n = 0;
    for (uint64_t m = moves; m; m &= m - 1) {
        const int32_t cell = lowest_cell(m);
        children[cell] = play(p, cell);
        const int32_t key = cell == remembered ? below_all : children[cell].sum;
        int32_t i = n++;
        for (; i > 0 && keys[i - 1] > key; --i) {
            keys[i] = keys[i - 1];
            order[i] = order[i - 1];
        }
        keys[i] = key;
        order[i] = cell;
    }
    int32_t best = loss_value;
    int32_t best_sq = -1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t a = std::max(alpha, best);
        int32_t v;
        const position& child = children[order[i]];
        if (i == 0) {
            v = -node(child, remaining - 1, -beta, -a);
        } else {
            v = -node(child, remaining - 1, -a - 1, -a);
            if (v > a && v < beta)
                v = -node(child, remaining - 1, -beta, -(v - 1));
        }
        if (v > best) {
            best = v;
            best_sq = order[i];
            if (best >= beta)
                break;
        }
    }

    table_entry stored = {p.own, p.opp, below_all, above_all, remaining, best_sq};
    if (best > alpha)
        stored.lower = best;
    if (best < beta)
        stored.upper = best;
    e = stored;
    return best;
}

// Two plies above the horizon the value is the best weighted sum after
// one move; three plies above, each move leads to such a node. Both try
// their moves in try_order and make each move only when they come to it,
// since a cut-off usually comes early.
//
// A reply on cell r gains at least w[r] + 2 * lightest, so three plies
// above the horizon a move whose sum after it is s is worth at most
// s - w[r] - 2 * lightest for the heaviest cell r where the opponent can
// answer it. A move that cannot beat the best so far that way is not
// searched further: that bound takes the place of its value, which keeps
// the result a valid fail-soft bound.
int32_t searcher::best_sum_after_one_move(const position& p, uint64_t moves, int32_t beta)
{
    int32_t best = loss_value;
    for (int32_t c = 0; c < try_order.count; ++c) {
        for (uint64_t m = moves & try_order.cells[c]; m; m &= m - 1) {
            const int32_t after = p.sum + place(p.own, p.opp, lowest_cell(m)).gain;
            ++nodes;
            if (after > best) {
                best = after;
                if (best >= beta)
                    return best;
            }
        }
    }
    return best;
}

int32_t searcher::value_three_plies_above_horizon(const position& p, uint64_t moves, int32_t alpha, int32_t beta)
{
    int32_t best = loss_value;
    for (int32_t c = 0; c < try_order.count; ++c) {
        for (uint64_t m = moves & try_order.cells[c]; m; m &= m - 1) {
            const int32_t cell = lowest_cell(m);
            const placement move = place(p.own, p.opp, cell);
            const int32_t after = p.sum + move.gain;
            const position child = {p.opp & ~move.flipped, p.own | move.flipped | (1ULL << cell), -after};
            const int32_t a = std::max(alpha, best);
            const uint64_t replies = legal_moves(child.own, child.opp);
            int32_t v;
            if (replies == 0) {
                v = -node(child, 2, -beta, -a);
            } else {
                const int32_t bound = after - heaviest(replies) - 2 * lightest;
                if (bound <= a) {
                    best = std::max(best, bound);
                    continue;
                }
                ++nodes;
                v = -best_sum_after_one_move(child, replies, -a);
            }
            if (v > best) {
                best = v;
                if (best >= beta)
                    return best;
            }
        }
    }
    return best;
}

position from_board(const board& b, int32_t side)
{
    position p{};
    bitboard::from_board(b, side, p.own, p.opp);
    p.sum = weighted_sum(p.own, p.opp);
    return p;
}

// A legal top-level move: its cell, the position after it and its score.
struct root_move {
    int32_t cell;
    position after;
    int32_t score;
};

// Best score first; insertion sort keeps equal scores in their order.
void sort_by_score(root_move* moves, int32_t n)
{
    for (int32_t i = 1; i < n; ++i) {
        for (int32_t j = i; j > 0 && moves[j - 1].score < moves[j].score; --j)
            std::swap(moves[j - 1], moves[j]);
    }
}

// Scores the moves in their order with `remaining` plies after each. The
// first gets its exact score with an open window. Every other move is
// searched within the window (best - margin - 1, best + 1): a fail-soft
// result at or below the lower edge bounds its score by that edge; a
// result between the edges is its exact score; one above the upper edge is
// a lower bound, and a second search above it gives the exact score of the
// new best. The best score only rises, so an edge passed early stays valid
// to the end. Returns the best score.
int32_t score_in_order(searcher& s, root_move* moves, int32_t n, int32_t remaining, int32_t margin)
{
    int32_t best = below_all;
    for (int32_t i = 0; i < n; ++i) {
        root_move& m = moves[i];
        if (i == 0) {
            m.score = -s.value(m.after, remaining, below_all, above_all);
        } else {
            m.score = -s.value(m.after, remaining, -(best + 1), -(best - margin - 1));
            if (m.score > best)
                m.score = -s.value(m.after, remaining, below_all, -(m.score - 1));
        }
        best = std::max(best, m.score);
    }
    return best;
}

// The top-level scores. With margin near_best_margin, a move bounded by
// the lower edge can be neither a candidate nor the best, and every other
// move has its exact score. The moves are searched best first as far as a
// search two plies shallower tells (it also leaves the table its best
// replies), or by the weighted sum after them when that search would be
// under four plies. (An open upper edge, a null-window test at the lower
// edge with a second search on failing high, a shallow search of every
// move with an open window, and shallow searches of odd depth all visited
// more positions.)
int32_t score_root(searcher& s, root_move* moves, int32_t n, int32_t depth)
{
    for (int32_t i = 0; i < n; ++i)
        moves[i].score = -moves[i].after.sum;
    sort_by_score(moves, n);
    if (depth - 2 >= 4) {
        score_in_order(s, moves, n, depth - 2, 0);
        sort_by_score(moves, n);
    }
    return score_in_order(s, moves, n, depth, minmax_player::near_best_margin);
}

// The fraction reported before `cell` (cell_index(x, y)) of the scan: (y + x*8)/64.
double progress_fraction(int32_t cell)
{
    // cell / 8 is the column: the integer division is meant.
    return (cell % 8 + cell / 8 * 8.0) * (1 / 64.0); // NOLINT(bugprone-integer-division)
}

// One ply: a move's score is the weighted sum after it, so the scan scores
// each legal cell as it comes to it, with nothing to order or search.
int32_t score_one_ply(const position& p, progress_fn progress_callback, void* progress_data, int32_t scores[64])
{
    const uint64_t moves = legal_moves(p.own, p.opp);
    int32_t best = loss_value;
    for (int32_t cell = 0; cell < 64; ++cell) {
        scores[cell] = minmax_player::no_move_score;
        progress_callback(progress_data, progress_fraction(cell));
        if (moves >> cell & 1) {
            scores[cell] = p.sum + place(p.own, p.opp, cell).gain;
            best = std::max(best, scores[cell]);
        }
    }
    return best;
}

} // namespace

int32_t value(const board& b, int32_t remaining, int32_t side)
{
    const position p = from_board(b, side);
    return with_searcher(remaining, [&](searcher& s) { return s.value(p, remaining, below_all, above_all); });
}

int32_t score_moves(const board& b, int32_t side, int32_t depth, progress_fn progress_callback, void* progress_data,
                    int32_t scores[64], statistics* stats)
{
    const position p = from_board(b, side);
    if (depth <= 1)
        return score_one_ply(p, progress_callback, progress_data, scores);

    root_move moves[64];
    int32_t n = 0;
    for (uint64_t m = legal_moves(p.own, p.opp); m; m &= m - 1) {
        const int32_t cell = lowest_cell(m);
        moves[n++] = {cell, play(p, cell), 0};
    }
    for (int32_t cell = 0; cell < 64; ++cell)
        scores[cell] = minmax_player::no_move_score;

    // The callback cannot see the scores, so the whole search runs after
    // the first report and the other 63 follow it.
    int32_t best = loss_value;
    for (int32_t cell = 0; cell < 64; ++cell) {
        progress_callback(progress_data, progress_fraction(cell));
        if (cell == 0 && n > 0) {
            best = with_searcher(depth, [&](searcher& s) {
                const int32_t root_best = score_root(s, moves, n, depth);
                if (stats)
                    stats->nodes += s.nodes;
                return root_best;
            });
        }
    }
    for (int32_t i = 0; i < n; ++i)
        scores[moves[i].cell] = moves[i].score;
    return best;
}
// NOLINTEND(misc-definitions-in-headers,cert-dcl59-cpp)
