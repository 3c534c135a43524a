// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the plain records of platform/platform.h from the layout and the
// game record; the arrays live on the stack for the one call that hands
// them over.
#include "app/describe.h"

#include "app/game.h"
#include "layout/layout.h"

void describe_screen_places()
{
    const screen_places places = {
        screen_width,
        screen_height,
        cell_size,
        board_cells,
        bar_y,
        bar_height,
        {0, first_kind_end},
        {start_begin, start_end},
        {second_kind_begin, screen_width},
    };
    describe_screen(places);
}

void describe_game(const game& g, play_phase phase, bool person_waits)
{
    const bool turn = phase == play_phase::turn;
    Uint8 legal[64] = {};
    for (int32_t x = 0; x < board_cells; ++x) {
        for (int32_t y = 0; y < board_cells; ++y)
            legal[cell_index(x, y)] = person_waits && is_legal_move(g.board, x, y, g.side) ? 1 : 0;
    }
    position_view view{};
    view.phase = phase;
    view.cells = g.board.cell;
    view.legal = legal;
    view.side = turn ? g.side : 0;
    view.person_waits = turn && person_waits;
    view.last_x = g.last_x;
    view.last_y = g.last_y;
    for (int32_t slot = 0; slot < 2; ++slot)
        view.looks_ahead[slot] = kind_depth[g.player_kind[slot]];
    describe_position(view);
}

int32_t flipped_discs(const board& before, const board& after, int32_t side)
{
    int32_t flipped = 0;
    for (int32_t i = 0; i < 64; ++i) {
        if (before.cell[i] == -side && after.cell[i] == side)
            ++flipped;
    }
    return flipped;
}
