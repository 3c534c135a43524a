// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing operations of the game record. Everything is a blit of a
// ready sprite or a text in the default font; null sprites draw nothing.
#include "app/draw.h"

#include <cstdio>

#include "app/game.h"
#include "app/input.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "layout/layout.h"
#include "text/font.h"

namespace {

// Pads to two digits, so 7 shows as "07" and the text stays centred at the same width as a
// two-digit count.
void draw_count(int32_t count, int32_t centre_x)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(count));
    draw_centred_text(text, centre_x);
}

} // namespace

void draw_centred_text(const char* text, int32_t centre_x)
{
    font_draw_text(screen, centre_x - font_text_width(text) / 2, text_centre_y - font_height() / 2, text);
}

void draw_slot_frame(game& g, int32_t x0, SDL_Surface* strip, int32_t row)
{
    // The lit bar goes down first to wipe the icon or the previous frame, which could otherwise
    // show through the new one. x0 is both source and target column, so the piece lands on its own
    // place in the bar.
    blit_part(g.status_lit, screen, x0, 0, slot_width, bar_height, x0, bar_y);
    blit_part(strip, screen, 0, row, slot_width, bar_height, x0, bar_y);
    SDL_UpdateRect(screen, x0, bar_y, slot_width, bar_height);
}

void format_score_text(char* out, std::size_t size, int32_t first, int32_t second, int32_t side)
{
    // Any side but -1, 0 included, brackets the first count: 2 and 5 with side 1 give "[02] x  05
    // ".
    const char* format = side == -1 ? " %02d  x [%02d]" : "[%02d] x  %02d ";
    std::snprintf(out, size, format, static_cast<int>(first), static_cast<int>(second));
}

int32_t thinking_row(double fraction, int32_t strip_height)
{
    // The strip_height test also keeps the remainder below from dividing by zero.
    if (fraction < 0.25 || strip_height <= 0)
        return -1;
    // The cast truncates, so 0.25 gives frame 0, 0.6 gives 1 and 1.0 gives 3; a strip of fewer
    // than four frames wraps round to its top.
    const int32_t frame = static_cast<int32_t>(4 * fraction - 1);
    return (strip_frame_height * frame) % strip_height;
}

void draw_board(game& g, SDL_Surface* target)
{
    blit_at(g.background, target, 0, 0);
    // last_x is -1 until a move is made. The marker is drawn before the discs, so it lies beneath
    // the disc just played.
    if (g.last_x != -1)
        blit_at(g.move_marker, target, cell_size * g.last_x, cell_size * g.last_y);
    for (int32_t x = 0; x < board_cells; ++x) {
        for (int32_t y = 0; y < board_cells; ++y) {
            const int32_t cell = g.board.cell[cell_index(x, y)];
            if (cell != 0)
                blit_at(g.disc[(1 - cell) / 2], target, cell_size * x, cell_size * y);
        }
    }
}

void draw_status(game& g)
{
    int32_t first = 0;
    int32_t second = 0;
    count_discs(g.board, first, second);
    char text[16];
    format_score_text(text, sizeof text, first, second, g.side);
    SDL_WM_SetCaption(text, text);

    blit_at(g.status_plain, screen, 0, bar_y);
    // With side 0, as before the first game, neither end is lit. The icons must follow this blit,
    // or the lit piece would cover one.
    if (g.side == 1 || g.side == -1) {
        const int32_t x0 = slot_x(g.side);
        blit_part(g.status_lit, screen, x0, 0, slot_width, bar_height, x0, bar_y);
    }
    blit_at(g.kind_icon[g.player_kind[0]], screen, slot_x(1), bar_y);
    blit_at(g.kind_icon[g.player_kind[1]], screen, slot_x(-1), bar_y);
    draw_count(first, count_centre_x[0]);
    draw_count(second, count_centre_x[1]);
    SDL_UpdateRect(screen, 0, bar_y, screen_width, bar_height);
}

void draw_menu_bar(game& g)
{
    for (int32_t slot = 0; slot < 2; ++slot) {
        // play_game calls active_player without setting it, so this must run after every change of
        // player_kind and before a game starts.
        g.active_player[slot] = g.players[slot][g.player_kind[slot]];
        g.active_icon[slot] = g.kind_icon[g.player_kind[slot]];
    }
    blit_at(g.status_lit, screen, 0, bar_y);
    blit_at(g.disc[0], screen, menu_disc_x[0], bar_y);
    blit_at(g.disc[1], screen, menu_disc_x[1], bar_y);
    blit_at(g.active_icon[0], screen, slot_x(1), bar_y);
    blit_at(g.active_icon[1], screen, slot_x(-1), bar_y);
    SDL_UpdateRect(screen, 0, bar_y, screen_width, bar_height);
}

// A strip that is missing or has no rows shows no animation: the icon that
// draw_status put in the slot stays.
void draw_thinking(game& g, double fraction)
{
    SDL_Surface* strip = g.kind_anim[g.player_kind[side_slot(g.side == -1 ? -1 : 1)]];
    // A null strip counts as height 0, which yields -1, so the return below also guards the
    // drawing.
    const int32_t row = thinking_row(fraction, strip != nullptr ? strip->h : 0);
    if (row < 0)
        return;
    draw_slot_frame(g, slot_x(g.side), strip, row);
}

void show_progress(void* progress_data, double fraction)
{
    // progress_data must be the game record; create_players passes it to each minmax_player.
    draw_thinking(*static_cast<game*>(progress_data), fraction);
    pump_events();
}

void fade_title(game& g, int alpha)
{
    // Puts back the area run_menu saved, so each step blends over the bare board instead of adding
    // to the step before.
    restore_screen_area();
    if (g.title_sprite != nullptr) {
        const int32_t w = g.title_sprite->w;
        const int32_t h = g.title_sprite->h;
        SDL_SetAlpha(g.title_sprite, SDL_SRCALPHA, static_cast<Uint8>(alpha));
        blit_at(g.title_sprite, screen, screen_centre_x - w / 2, 0);
        update_screen_rect(screen_centre_x - w / 2, 0, w, h);
    }
    SDL_Delay(250);
    // After 250 ms the 50 ms frame period has already passed, so this adds no delay; it renews
    // last_frame_ticks and ends the program after a stop signal.
    frame_wait();
}
