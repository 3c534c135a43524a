// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture images and the screen for the game record tests.
#include "game_fixture.h"

#include <cstdio>
#include <initializer_list>
#include <sys/stat.h>

#include "app/draw.h"
#include "gfx/screen.h"
#include "host/progdir.h"
#include "layout/layout.h"
#include "support/png_file.h"
#include "text/font.h"

namespace fixture {

namespace {

std::string image_folder()
{
    return program_folder() + "/data/img/";
}

SDL_Surface* new_rgb(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 rgb)
{
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

void fill(SDL_Surface* s, const layout_rect& r, Uint32 rgb)
{
    fill(s, r.x, r.y, r.w, r.h, rgb);
}

// Fills the part of `r` that is `inset` pixels in from its edges.
void fill_inside(SDL_Surface* s, const layout_rect& r, int inset, Uint32 rgb)
{
    fill(s, r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset, rgb);
}

void save(SDL_Surface* s, const char* name)
{
    write_png(s, image_folder() + name);
    SDL_FreeSurface(s);
}

// Glyph k takes columns 3k+1 and 3k+2, markers stand at every third column.
void write_font()
{
    const int glyphs = 94;
    const int width = 3 * glyphs + 1;
    SDL_Surface* s = new_rgb(width, 17);
    fill(s, 0, 0, width, 17, 0x000000);
    for (int k = 0; k <= glyphs; ++k)
        fill(s, 3 * k, 0, 1, 1, 0xFF00FF);
    for (int k = 0; k < glyphs; ++k)
        fill(s, 3 * k + 1, 1, 2, 16, glyph_colour);
    save(s, "font.png");
}

// Glyph k in coded_glyph_colour of character 33 + k, laid out as
// write_font lays out its glyphs.
void write_coded_glyphs()
{
    const int glyphs = 94;
    const int width = 3 * glyphs + 1;
    SDL_Surface* s = new_rgb(width, 17);
    fill(s, 0, 0, width, 17, 0x000000);
    for (int k = 0; k <= glyphs; ++k)
        fill(s, 3 * k, 0, 1, 1, 0xFF00FF);
    for (int k = 0; k < glyphs; ++k)
        fill(s, 3 * k + 1, 1, 2, 16, coded_glyph_colour(static_cast<char>(33 + k)));
    save(s, "font.png");
}

void write_players(int strip_frames, int strip_extra_rows)
{
    const int strip = strip_frame_height * strip_frames + strip_extra_rows;
    SDL_Surface* s = new_rgb(players_sheet_width, strip_y + strip);
    for (int kind = 0; kind < player_kinds; ++kind) {
        const layout_rect icon = icon_sprite(kind);
        fill(s, icon, 0xFF00FF);
        fill(s, icon.x + 10, icon.y + 5, icon.w - 20, icon.h - 10, icon_colour(kind));
        for (int frame = 0; strip_frame_height * frame < strip; ++frame)
            fill(s, icon.x, strip_y + strip_frame_height * frame, icon.w, strip_frame_height,
                 frame_colour(kind, frame));
    }
    save(s, "players.png");
}

} // namespace

Uint32 icon_colour(int kind)
{
    return 0x400000 + 0x200000 * static_cast<Uint32>(kind);
}

Uint32 frame_colour(int kind, int frame)
{
    return 0x004000 + 0x002000 * static_cast<Uint32>(kind) + 0x000020 * static_cast<Uint32>(frame + 1);
}

void write_images(int strip_frames, int strip_extra_rows)
{
    const std::string folder = program_folder() + "/data";
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/img").c_str(), 0755);
    write_font();
    write_players(strip_frames, strip_extra_rows);

    SDL_Surface* bar = new_rgb(screen_width, lit_bar_sprite.y + lit_bar_sprite.h);
    fill(bar, plain_bar_sprite, plain_bar_colour);
    fill(bar, lit_bar_sprite, lit_bar_colour);
    save(bar, "statusbar.png");

    SDL_Surface* title = new_rgb(200, 100);
    fill(title, 0, 0, 200, 100, title_colour);
    save(title, "title.png");

    SDL_Surface* background = new_rgb(board_size, board_size);
    fill(background, background_sprite, background_colour);
    save(background, "background.png");

    // Discs and the highlight leave a magenta frame, so the marker under a
    // disc still shows at the cell's edge.
    SDL_Surface* tiles = new_rgb(tiles_sheet_width, cell_size);
    fill(tiles, 0, 0, tiles_sheet_width, cell_size, 0xFF00FF);
    fill_inside(tiles, disc_sprite[0], 5, first_disc_colour);
    fill_inside(tiles, disc_sprite[1], 5, second_disc_colour);
    fill_inside(tiles, highlight_sprite, 15, highlight_colour);
    fill(tiles, marker_sprite, marker_colour);
    save(tiles, "tiles.png");
}

// Character 33 + k: k's low five bits in the red channel's top bits, its
// high two in the green's, a blue of 0x80 that no other fixture colour has;
// all survive the screen's 5-6-5 bits.
Uint32 coded_glyph_colour(char c)
{
    const auto k = static_cast<Uint32>(c - 33);
    return ((k & 31) << 19 | 4 << 16) | ((k >> 5) << 14 | 32 << 8) | 0x80;
}

char coded_char(Uint32 rgb)
{
    if ((rgb & 0xF8) != 0x80)
        return 0;
    const Uint32 k = (rgb >> 19 & 31) | (rgb >> 14 & 3) << 5;
    return k < 94 ? static_cast<char>(33 + k) : '\0';
}

void write_coded_font()
{
    write_coded_glyphs();
}

void remove_image(const std::string& name)
{
    std::remove((image_folder() + name).c_str());
}

void start_screen()
{
    if (screen != nullptr)
        return;
    SDL_Init(SDL_INIT_VIDEO);
    open_screen();
}

void release_game::operator()(game* g) const
{
    for (auto& slot : g->players)
        for (player* p : slot)
            delete p;
    for (int32_t kind = 0; kind < player_kinds; ++kind) {
        SDL_FreeSurface(g->kind_icon[kind]);
        SDL_FreeSurface(g->kind_anim[kind]);
    }
    for (SDL_Surface* sprite : {g->status_plain, g->status_lit, g->title_sprite, g->background, g->disc[0], g->disc[1],
                                g->move_marker, g->move_highlight})
        SDL_FreeSurface(sprite);
    SDL_FreeSurface(default_font.image);
    default_font.image = nullptr;
    delete g;
}

game_ptr make_game()
{
    return game_ptr(new game(show_progress));
}

} // namespace fixture
