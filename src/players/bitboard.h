// SPDX-License-Identifier: GPL-3.0-or-later
// The board as the search sees it: two 64-bit masks, the discs of the side
// to move (`own`) and of its opponent (`opp`), bit x*8 + y for cell (x, y)
// as on the board. Legal moves come from fills along the eight directions;
// the discs flipped by one move come from precomputed rays.
//
// Within a mask, the eight cells of a column are one byte, so a step in y
// is a shift by 1 and a step in x a shift by 8. A step in y must not carry
// from y = 7 of one column into y = 0 of the next: masks cut those bits.
#pragma once

#include <array>
#include <cstdint>

#include "rules/board.h"

namespace bitboard {

// Cells with 1 <= y <= 6: a run of discs stepping in y never leaves them.
constexpr uint64_t inner_rows = 0x7E7E7E7E7E7E7E7EULL;

// Steps in index order: (0,+1), (+1,-1), (+1,0), (+1,+1) raise the index by
// 1, 7, 8, 9; their opposites lower it by as much. A run of discs along a
// step that changes y stays within inner_rows; one along (+1,0) may cross
// any cell.
constexpr int32_t step_dx[4] = {0, 1, 1, 1};
constexpr int32_t step_dy[4] = {1, -1, 0, 1};
constexpr int32_t step_shift[4] = {1, 7, 8, 9};
constexpr uint64_t step_run_cells[4] = {inner_rows, inner_rows, ~0ULL, inner_rows};

// rays[cell][d]: the cells from cell (exclusive) to the edge along step d for
// d < 4, along the opposite step for d >= 4.
using ray_table = std::array<std::array<uint64_t, 8>, 64>;

constexpr ray_table make_rays()
{
    ray_table rays{};
    for (int32_t cell = 0; cell < 64; ++cell) {
        for (int32_t d = 0; d < 8; ++d) {
            const int32_t sign = d < 4 ? 1 : -1;
            const int32_t dx = sign * step_dx[d % 4];
            const int32_t dy = sign * step_dy[d % 4];
            uint64_t ray = 0;
            for (int32_t x = cell / 8 + dx, y = cell % 8 + dy; 0 <= x && x < 8 && 0 <= y && y < 8; x += dx, y += dy)
                ray |= 1ULL << (x * 8 + y);
            rays[cell][d] = ray;
        }
    }
    return rays;
}

inline constexpr ray_table rays = make_rays();

inline int32_t lowest_cell(uint64_t bits)
{
    return __builtin_ctzll(bits);
}

// The discs that `own` flips by placing on the empty cell cell: along each
// ray, the run of opponent discs up to the nearest disc that is not the
// opponent's, when that disc is one of `own`'s. Calls closed(c) with the
// cell c of that disc for each run that flips.
template <typename Closed>
inline uint64_t flips(uint64_t own, uint64_t opp, int32_t cell, Closed closed)
{
    const std::array<uint64_t, 8>& r = rays[cell];
    uint64_t flipped = 0;
    for (int32_t d = 0; d < 4; ++d) {
        const uint64_t stop = r[d] & ~opp;
        const uint64_t nearest = stop & (0 - stop);
        if (nearest & own) {
            flipped |= (nearest - 1) & r[d];
            closed(lowest_cell(nearest));
        }
    }
    for (int32_t d = 4; d < 8; ++d) {
        // The highest cell of the ray that is not the opponent's; bit 0
        // keeps the count of leading zeros defined when there is none, and
        // the ray mask then rejects it.
        const int32_t nearest = 63 - __builtin_clzll((r[d] & ~opp) | 1);
        if ((own & r[d]) >> nearest & 1) {
            flipped |= r[d] & ~((2ULL << nearest) - 1);
            closed(nearest);
        }
    }
    return flipped;
}

inline uint64_t flips(uint64_t own, uint64_t opp, int32_t cell)
{
    return flips(own, opp, cell, [](int32_t) {});
}

// The cells reached from `from` by runs of `run` cells along one step,
// shifted left (raising the index) when up, else right.
template <int32_t shift, bool up>
inline uint64_t run_ends(uint64_t from, uint64_t run)
{
    auto step = [](uint64_t b) { return up ? b << shift : b >> shift; };
    uint64_t t = step(from) & run;
    t |= step(t) & run;
    t |= step(t) & run;
    t |= step(t) & run;
    t |= step(t) & run;
    t |= step(t) & run;
    return step(t);
}

// The cells reached from `own` by runs of `opp` discs along step d, up and
// down.
template <int32_t d>
inline uint64_t run_ends_along(uint64_t own, uint64_t opp)
{
    const uint64_t run = opp & step_run_cells[d];
    return run_ends<step_shift[d], true>(own, run) | run_ends<step_shift[d], false>(own, run);
}

// The empty cells where `own` may place a disc.
inline uint64_t legal_moves(uint64_t own, uint64_t opp)
{
    const uint64_t ends = run_ends_along<0>(own, opp) | run_ends_along<1>(own, opp) | run_ends_along<2>(own, opp) |
                          run_ends_along<3>(own, opp);
    return ends & ~(own | opp);
}

// g++ on x86-64 also builds the search for processors with AVX2 and the
// bit instructions (POPCNT, LZCNT, BMI1, BMI2); see fast_search.cpp.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define FLIPORA_AVX2_BMI 1
#else
#define FLIPORA_AVX2_BMI 0
#endif

#if FLIPORA_AVX2_BMI
// legal_moves with AVX2: the four steps side by side in the lanes of one
// 256-bit vector, each lane shifted by its own step, up and down at once.
// Only code compiled for AVX2, on a processor that has it, may call it.
[[gnu::target("avx2")]] inline uint64_t legal_moves_avx2(uint64_t own, uint64_t opp)
{
    using lanes = uint64_t __attribute__((vector_size(32)));
    const lanes shift = {step_shift[0], step_shift[1], step_shift[2], step_shift[3]};
    const lanes run =
        lanes{opp, opp, opp, opp} & lanes{step_run_cells[0], step_run_cells[1], step_run_cells[2], step_run_cells[3]};
    const lanes from = {own, own, own, own};
    lanes up = (from << shift) & run;
    lanes down = (from >> shift) & run;
    for (int32_t i = 0; i < 5; ++i) {
        up |= (up << shift) & run;
        down |= (down >> shift) & run;
    }
    const lanes ends = (up << shift) | (down >> shift);
    return (ends[0] | ends[1] | ends[2] | ends[3]) & ~(own | opp);
}
#endif

inline int32_t disc_count(uint64_t bits)
{
    return __builtin_popcountll(bits);
}

// The masks of `side`'s discs and of its opponent's on `b`.
inline void from_board(const board& b, int32_t side, uint64_t& own, uint64_t& opp)
{
    own = 0;
    opp = 0;
    for (int32_t k = 0; k < 64; ++k) {
        if (b.cell[k] == side)
            own |= 1ULL << k;
        else if (b.cell[k] == -side)
            opp |= 1ULL << k;
    }
}

} // namespace bitboard
