// SPDX-License-Identifier: GPL-3.0-or-later
// The game loop. The computer's moves come from get_move; a person's player
// object declines, and the move is then taken from the mouse: the legal cell
// under the pointer is highlighted, and a press on it makes the move. Each
// turn, move, pass and result is told to assistive technology as well
// (app/describe.h).
#include "app/play.h"

#include <cstdint>

#include "app/describe.h"
#include "app/draw.h"
#include "app/game.h"
#include "app/input.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "layout/layout.h"

namespace {

constexpr uint32_t anim_period_ms = 2000;

void show_whole_screen()
{
    SDL_UpdateRect(screen, 0, 0, 0, 0);
}

// The person's animation: the next slot-sized frame of the strip in the side's
// slot. A missing strip, or one without rows, shows nothing.
void draw_person_frame(game& g, int32_t x0, SDL_Surface* strip, uint32_t& anim_row)
{
    if (strip == nullptr || strip->h <= 0)
        return;
    draw_slot_frame(g, x0, strip, static_cast<int32_t>(anim_row));
    anim_row = (anim_row + strip_frame_height) % static_cast<uint32_t>(strip->h);
}

void show_hover(game& g, int32_t cx, int32_t cy)
{
    draw_board(g, screen);
    if (is_legal_move(g.board, cx, cy, g.side))
        blit_at(g.move_highlight, screen, cell_size * cx, cell_size * cy);
    show_whole_screen();
}

// Waits for a press on a legal cell. Returns false on a quit request.
bool take_person_move(game& g, int32_t& x, int32_t& y)
{
    const int32_t slot = side_slot(g.side);
    const int32_t x0 = slot_x(g.side);
    SDL_Surface* strip = g.kind_anim[g.player_kind[slot]];
    uint32_t next_anim_time = SDL_GetTicks() + anim_period_ms;
    quit_request = 0;
    mouse_button = 0;
    describe_game(g, play_phase::turn, true);
    int32_t hover_x = -1;
    int32_t hover_y = -1;
    // Wide enough for every row of any strip.
    uint32_t anim_row = 0;
    bool chosen = false;
    for (;;) {
        if (SDL_GetTicks() >= next_anim_time) {
            next_anim_time = SDL_GetTicks() + anim_period_ms;
            draw_person_frame(g, x0, strip, anim_row);
        }
        frame_wait();
        pump_events();
        const int32_t cx = mouse_x / cell_size;
        const int32_t cy = mouse_y / cell_size;
        if (cx != hover_x || cy != hover_y) {
            hover_x = cx;
            hover_y = cy;
            show_hover(g, cx, cy);
        }
        if (mouse_button != 0 && is_legal_move(g.board, hover_x, hover_y, g.side))
            chosen = true;
        if (quit_request != 0)
            return false;
        if (chosen) {
            x = hover_x;
            y = hover_y;
            return true;
        }
    }
}

void make_move(game& g, int32_t x, int32_t y)
{
    g.last_x = x;
    g.last_y = y;
    const ::board before = g.board;
    play_move(g.board, x, y, g.side);
    describe_move(g.side, x, y, flipped_discs(before, g.board, g.side));
    draw_board(g, screen);
    show_whole_screen();
    // The position as the move leaves it, before the next turn is worked
    // out: nobody waits for a move now.
    describe_game(g, play_phase::turn, false);
}

const char* result_text(int32_t first, int32_t second)
{
    if (first > second)
        return "1st WINS";
    if (first < second)
        return "2nd WINS";
    return "DRAW";
}

} // namespace

void announce_result(game& g)
{
    int32_t first = 0;
    int32_t second = 0;
    count_discs(g.board, first, second);
    g.side = first > second ? 1 : -1;
    draw_status(g);
    draw_centred_text(result_text(first, second), screen_centre_x);
    show_whole_screen();
    describe_result(first, second);
    describe_game(g, play_phase::result, false);
    quit_request = 0;
}

void play_game(game& g)
{
    g.last_x = -1;
    g.last_y = -1;
    reset_board(g.board);
    g.side = -1;
    quit_request = 0;
    for (;;) {
        g.side = -g.side;
        draw_board(g, screen);
        SDL_UpdateRect(screen, 0, 0, board_size, board_size);
        draw_status(g);
        frame_wait();
        pump_events();
        if (quit_request != 0)
            return;
        if (!has_legal_move(g.board, g.side)) {
            if (has_legal_move(g.board, -g.side)) {
                describe_pass(g.side);
                continue;
            }
            announce_result(g);
            return;
        }
        const int32_t slot = side_slot(g.side);
        blit_at(g.disc[slot], screen, turn_disc_x, bar_y);
        SDL_UpdateRect(screen, turn_disc_x, bar_y, cell_size, cell_size);
        describe_game(g, play_phase::turn, false);
        int32_t x = 0;
        int32_t y = 0;
        if (g.active_player[slot]->get_move(g.board, g.side, x, y) == 0 && !take_person_move(g, x, y))
            return;
        make_move(g, x, y);
    }
}
