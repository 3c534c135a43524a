// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random games: each turn picks uniformly among the legal cells in
// scan order, a side without a move passes, and the game ends when neither
// side can move.
#include "support/game_positions.h"

#include <random>

namespace {

std::vector<int32_t> legal_cells(const board& b, int32_t side)
{
    std::vector<int32_t> cells;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (is_legal_move(b, cell / 8, cell % 8, side))
            cells.push_back(cell);
    }
    return cells;
}

void play_random_game(uint32_t seed, std::vector<game_position>& out)
{
    std::mt19937 rng(seed);
    board b;
    reset_board(b);
    int32_t side = 1;
    for (int32_t ply = 0;; ++ply) {
        // Recorded before the end test, so the finished final position is kept as well.
        out.push_back({b, side, ply});
        const std::vector<int32_t> cells = legal_cells(b, side);
        // No cells for this side alone is a pass: nothing is played, but the side still changes
        // and ply still advances.
        if (cells.empty() && !has_legal_move(b, -side))
            return;
        if (!cells.empty()) {
            // Cell 19, for example, is played as x = 2, y = 3.
            const int32_t cell = cells[rng() % cells.size()];
            play_move(b, cell / 8, cell % 8, side);
        }
        side = -side;
    }
}

} // namespace

std::vector<game_position> random_game_positions(uint32_t seed, int32_t games)
{
    std::vector<game_position> positions;
    // A generator per game makes each game depend on its own seed alone: seed 5 with three games
    // plays 5, 6 and 7.
    for (int32_t g = 0; g < games; ++g)
        play_random_game(seed + static_cast<uint32_t>(g), positions);
    return positions;
}

std::vector<game_position> movable_positions(uint32_t seed, int32_t games, int32_t stride, int32_t offset,
                                             std::size_t count)
{
    std::vector<game_position> chosen;
    int32_t index = 0;
    for (const game_position& p : random_game_positions(seed, games)) {
        if (!has_legal_move(p.b, p.side))
            continue;
        // The index counts only positions with a legal move: stride 4 and offset 1 take numbers 1,
        // 5, 9 and so on. An offset of stride or more selects nothing.
        if (index++ % stride == offset && chosen.size() < count)
            chosen.push_back(p);
    }
    return chosen;
}
