// SPDX-License-Identifier: GPL-3.0-or-later
// flipora_preview: renders the game's screens from the images in a folder
// through the game's own record and drawing operations, on the screen of
// SDL's dummy driver, and writes them side by side to one PNG:
//   1. the title menu: the title over the opening position, the lit bar
//      with the discs, the start button and the icons of the chosen kinds;
//   2. a game in play: discs, the last-move marker under a disc, a legal
//      move ring, the scores and the computer thinking in its lit slot;
//   3. the end of a game with the result in the middle of the bar;
//   4. the title fading in over that final position.
// Usage: flipora_preview IMAGE_FOLDER OUTPUT_PNG
#include <SDL.h>
#include <cstdio>
#include <string>

#include "app/draw.h"
#include "app/game.h"
#include "app/play.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "layout/layout.h"
#include "png_writer.h"

namespace {

constexpr int gap = 12;

// rows[y][x]: 'X' a first-side disc, 'O' a second-side disc.
void set_position(game& g, const char* const rows[board_cells], int32_t last_x, int32_t last_y)
{
    for (int32_t x = 0; x < board_cells; ++x)
        for (int32_t y = 0; y < board_cells; ++y)
            g.board.cell[cell_index(x, y)] = rows[y][x] == 'X' ? 1 : rows[y][x] == 'O' ? -1 : 0;
    g.last_x = last_x;
    g.last_y = last_y;
}

void set_kinds(game& g, int32_t first, int32_t second)
{
    g.player_kind[0] = first;
    g.player_kind[1] = second;
}

// The title at `alpha` over the board as it stands, with the menu bar.
void draw_title_over_board(game& g, int alpha)
{
    draw_board(g, screen);
    save_screen_area(0, 0, board_size, board_size);
    fade_title(g, alpha);
    draw_menu_bar(g);
}

void draw_menu(game& g)
{
    reset_board(g.board);
    g.last_x = g.last_y = -1;
    set_kinds(g, 0, 2);
    draw_title_over_board(g, 255);
}

// The second side, the computer at depth 6, thinking after the person's
// move, with two of the person's legal cells ringed as the pointer would.
void draw_game(game& g)
{
    static const char* const middle[board_cells] = {"........", "........", "..OOO...", "..XXOX..",
                                                    "...XXO..", "..XXXO..", "....O...", "........"};
    set_position(g, middle, 2, 3);
    set_kinds(g, 0, 3);
    g.side = -1;
    draw_board(g, screen);
    blit_at(g.move_highlight, screen, cell_size * 6, cell_size * 4);
    blit_at(g.move_highlight, screen, cell_size * 1, cell_size * 1);
    draw_status(g);
    blit_at(g.disc[side_slot(g.side)], screen, turn_disc_x, bar_y);
    draw_thinking(g, 0.5);
}

const char* const final_position[board_cells] = {"XXXXXXXX", "XOOXXXXO", "XOXOXXOO", "XXOXOXOO",
                                                 "XXXOXXOO", "XOXXOXOO", "XXOOOOXO", "XXXXXOOO"};

void draw_result(game& g)
{
    set_position(g, final_position, 7, 7);
    set_kinds(g, 0, 2);
    draw_board(g, screen);
    announce_result(g);
}

// The title at the third of its five fade-in steps over the final position.
void draw_title_fade(game& g)
{
    set_position(g, final_position, 7, 7);
    set_kinds(g, 1, 0);
    draw_title_over_board(g, 153);
}

void copy_screen(picture& out, int left)
{
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            const Uint16 v = static_cast<const Uint16*>(screen->pixels)[y * screen->pitch / 2 + x];
            rgb c;
            SDL_GetRGB(v, screen->format, &c.r, &c.g, &c.b);
            out.at(left + x, y) = c;
        }
    SDL_UnlockSurface(screen);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IMAGE_FOLDER OUTPUT_PNG\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (open_screen() == nullptr) {
        std::fprintf(stderr, "Couldn't set video mode: %s\n", SDL_GetError());
        return 1;
    }
    game* g = new game(show_progress, std::string(argv[1]) + "/");

    void (*const screens[])(game&) = {draw_menu, draw_game, draw_result, draw_title_fade};
    const int panels = sizeof screens / sizeof screens[0];
    picture out(panels * screen_width + (panels + 1) * gap, screen_height + 2 * gap, {40, 42, 46});
    for (int i = 0; i < panels; ++i) {
        screens[i](*g);
        copy_screen(out, gap + i * (screen_width + gap));
    }
    // The panels were copied at the top; move them down into the frame.
    picture framed(out.width(), out.height(), {40, 42, 46});
    framed.paste(out.crop(0, 0, out.width(), screen_height), 0, gap);
    write_png(argv[2], framed);
    delete g;
    SDL_Quit();
    return 0;
}
