// The computer player's full-width negamax search and its random choice
// among the near-best top-level moves. Every level copies the board into a
// child board of its own frame; nothing is allocated and nothing survives a
// call.
#include "players/minmax_player.h"

#include <cstdlib>

const int32_t minmax_player::cell_weights[64] = {
    512, 4, 128, 256, 256, 128, 4, 512,
    4, 2, 8, 16, 16, 8, 2, 4,
    128, 8, 64, 32, 32, 64, 8, 128,
    256, 16, 32, 2, 2, 32, 16, 256,
    256, 16, 32, 2, 2, 32, 16, 256,
    128, 8, 64, 32, 32, 64, 8, 128,
    4, 2, 8, 16, 16, 8, 2, 4,
    512, 4, 128, 256, 256, 128, 4, 512,
};

minmax_player::minmax_player(int32_t depth, progress_fn progress_callback, void* progress_data)
    : depth(depth), progress_callback(progress_callback), progress_data(progress_data)
{
}

int32_t minmax_player::evaluate(const board& b, int32_t side)
{
    int32_t sum = 0;
    for (int32_t k = 0; k < 64; ++k)
        sum += b.cell[k] * cell_weights[k];
    return side * sum;
}

namespace {

// A finished game: a draw counts as a win for the side to move in it.
int32_t final_score(const board& b, int32_t side)
{
    int32_t first = 0;
    int32_t second = 0;
    count_discs(b, first, second);
    const int32_t own = side > 0 ? first : second;
    const int32_t opp = side > 0 ? second : first;
    return own < opp ? minmax_player::loss_value : minmax_player::win_value;
}

} // namespace

int32_t minmax_player::search(const board& b, int32_t remaining, int32_t side)
{
    if (remaining <= 1)
        return evaluate(b, side);
    if (has_legal_move(b, side)) {
        int32_t best = loss_value;
        for (int32_t x = 0; x < 8; ++x) {
            for (int32_t y = 0; y < 8; ++y) {
                if (!is_legal_move(b, x, y, side))
                    continue;
                board child = b;
                play_move(child, x, y, side);
                const int32_t v = -search(child, remaining - 1, -side);
                if (v > best)
                    best = v;
            }
        }
        return best;
    }
    if (has_legal_move(b, -side))
        return -search(b, remaining - 1, -side);
    return final_score(b, side);
}

int32_t minmax_player::get_move(const board& b, int32_t side, int32_t& x, int32_t& y)
{
    int32_t scores[64];
    int32_t best = loss_value;
    for (int32_t cx = 0; cx < 8; ++cx) {
        for (int32_t cy = 0; cy < 8; ++cy) {
            scores[cx * 8 + cy] = no_move_score;
            progress_callback(progress_data, (cy + cx * 8.0) * (1.0 / 64));
            if (!is_legal_move(b, cx, cy, side))
                continue;
            board child = b;
            play_move(child, cx, cy, side);
            const int32_t s = -search(child, depth, -side);
            scores[cx * 8 + cy] = s;
            if (s > best)
                best = s;
        }
    }

    const int32_t threshold = best - near_best_margin;
    int32_t count = 0;
    for (int32_t s : scores) {
        if (s >= threshold)
            ++count;
    }
    // No legal move: no cell reaches the threshold, and the player declines.
    if (count == 0)
        return 0;

    int32_t n = std::rand() % count + 1;
    for (int32_t k = 0; k < 64; ++k) {
        if (scores[k] >= threshold && --n == 0) {
            x = k / 8;
            y = k % 8;
            break;
        }
    }
    return 1;
}
