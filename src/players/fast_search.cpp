// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's search, compiled twice: once for any x86-64
// processor and once for those with AVX2 and the bit instructions POPCNT,
// LZCNT, BMI1 and BMI2, which most processors made since 2013 have. The
// second copy finds legal moves along four steps at once in one vector
// (bitboard::legal_moves_avx2) and uses the bit instructions for trailing
// and leading zero counts, and-not, lowest set bit and shifts that leave
// the flags alone; it runs about 25% faster. value and score_moves check
// the processor once and use it where it can run.
//
// This file holds what both copies share, all of it read-only after
// start-up: the window edges, the weights grouped by class, the order in
// which the last plies try moves and the table of weights between two
// cells. The search itself is search_code.h, included below once for each
// instruction set. Only the functions defined in that second region are
// compiled for AVX2 and the bit instructions: the helpers here and in
// bitboard.h stay plain x86-64 code, which the compiler may still take
// inline into either copy.
#include "players/fast_search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "players/bitboard.h"

namespace fast_search {

namespace {

using bitboard::flips;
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
    for (int32_t cell = 0; cell < 64; ++cell) {
        int32_t c = 0;
        while (c < g.count && g.value[c] != weight[cell])
            ++c;
        if (c == g.count)
            g.value[g.count++] = weight[cell];
        g.cells[c] |= 1ULL << cell;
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

// The order in which the last plies try moves: the cells of each of the
// ordered_classes heaviest weights (corners and edges) as a group of its
// own, heaviest first, then all the other cells together. Ordering the
// light cells by weight as well saves fewer positions than the extra
// passes over the moves cost.
constexpr int32_t ordered_classes = 3;

struct move_groups {
    int32_t count = 0;
    uint64_t cells[ordered_classes + 1] = {};
};

move_groups group_moves()
{
    move_groups g;
    for (int32_t c = 0; c < classes.count; ++c) {
        if (c <= ordered_classes)
            g.count = c + 1;
        g.cells[std::min(c, ordered_classes)] |= classes.cells[c];
    }
    return g;
}

const move_groups try_order = group_moves();

// The weighted sum from the view of the side that owns `own`.
int32_t weighted_sum(uint64_t own, uint64_t opp)
{
    int32_t sum = 0;
    for (int32_t c = 0; c < classes.count; ++c)
        sum += classes.value[c] *
               (bitboard::disc_count(own & classes.cells[c]) - bitboard::disc_count(opp & classes.cells[c]));
    return sum;
}

// between[a][b]: the weight of the cells strictly between cells a and b
// when they share a row, column or diagonal, else 0.
using between_table = std::array<std::array<int16_t, 64>, 64>;

between_table weights_between()
{
    between_table t{};
    for (int32_t cell = 0; cell < 64; ++cell) {
        for (int32_t d = 0; d < 8; ++d) {
            int32_t sum = 0;
            for (uint64_t r = bitboard::rays[cell][d]; r;) {
                const int32_t next = d < 4 ? lowest_cell(r) : 63 - __builtin_clzll(r);
                t[cell][next] = static_cast<int16_t>(sum);
                sum += weight[next];
                r &= ~(1ULL << next);
            }
        }
    }
    return t;
}

const between_table between = weights_between();

// Adds the weight of each run of flipped discs to `total`: the weight
// between the placed cell and the disc that closes the run. A class of its
// own rather than a lambda, so that the flip generator can take it inline
// into code compiled for either instruction set.
struct run_weights {
    const std::array<int16_t, 64>& between_cell;
    int32_t& total;

    void operator()(int32_t closing) const { total += between_cell[closing]; }
};

// The lightest weight of a cell, and the heaviest among `cells` (the
// lightest when there are none).
const int32_t lightest = *std::min_element(weight, weight + 64);

int32_t heaviest(uint64_t cells)
{
    for (int32_t c = 0; c < classes.count; ++c) {
        if (cells & classes.cells[c])
            return classes.value[c];
    }
    return lightest;
}

} // namespace

namespace portable {
using bitboard::legal_moves;
#include "players/search_code.h"
} // namespace portable

// The second copy needs g++ (its target pragma and processor checks) on
// x86-64; elsewhere, as in the clang build of the fuzz targets, the
// portable copy is the only one.
#if FLIPORA_AVX2_BMI
#pragma GCC push_options
#pragma GCC target("popcnt,lzcnt,bmi,bmi2,avx2")
namespace avx2_bmi {
inline uint64_t legal_moves(uint64_t own, uint64_t opp)
{
    return bitboard::legal_moves_avx2(own, opp);
}
#include "players/search_code.h"
} // namespace avx2_bmi
#pragma GCC pop_options
#endif

namespace {

bool processor_has_avx2_bmi()
{
#if FLIPORA_AVX2_BMI
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("lzcnt") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

const bool has_avx2_bmi = processor_has_avx2_bmi();

} // namespace

int32_t value(const board& b, int32_t remaining, int32_t side)
{
#if FLIPORA_AVX2_BMI
    if (has_avx2_bmi)
        return avx2_bmi::value(b, remaining, side);
#endif
    return portable::value(b, remaining, side);
}

int32_t score_moves(const board& b, int32_t side, int32_t depth, progress_fn progress_callback, void* progress_data,
                    int32_t scores[64], statistics* stats)
{
#if FLIPORA_AVX2_BMI
    if (has_avx2_bmi)
        return avx2_bmi::score_moves(b, side, depth, progress_callback, progress_data, scores, stats);
#endif
    return portable::score_moves(b, side, depth, progress_callback, progress_data, scores, stats);
}

} // namespace fast_search
