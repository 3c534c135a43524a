// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the game record: the board, the player objects, the font
// and the sprites. Each sprite sheet is loaded once, cut, and freed; the font
// image is handed to the font, which keeps it. The board's sheets load
// apart from the status bar's, so that the board can show meanwhile.
#include "app/game.h"

#include "gfx/image_file.h"
#include "gfx/sprite.h"
#include "host/progdir.h"
#include "layout/layout.h"
#include "players/human_player.h"
#include "players/minmax_player.h"
#include "text/font.h"

namespace {

// One of the images in `folder`, a path that ends with a slash.
SDL_Surface* load_image(const std::string& folder, const char* name)
{
    return load_png_file((folder + name).c_str());
}

void create_players(game& g, progress_fn progress_callback)
{
    for (int32_t slot = 0; slot < 2; ++slot) {
        g.players[slot][0] = new human_player;
        for (int32_t kind = 1; kind < player_kinds; ++kind)
            g.players[slot][kind] = new minmax_player(kind_depth[kind], progress_callback, &g);
    }
}

// Icons in the top rows, animation strips below them. An image that did
// not load, or that has no rows below the icons, leaves those sprites null.
void cut_player_sprites(game& g, SDL_Surface* image)
{
    for (int32_t kind = 0; kind < player_kinds; ++kind) {
        g.kind_icon[kind] = nullptr;
        g.kind_anim[kind] = nullptr;
    }
    if (image == nullptr)
        return;
    const int32_t strip_height = image->h - strip_y;
    for (int32_t kind = 0; kind < player_kinds; ++kind) {
        const layout_rect icon = icon_sprite(kind);
        g.kind_icon[kind] = cut_sprite(image, icon);
        if (strip_height > 0)
            g.kind_anim[kind] = cut_sprite(image, icon.x, strip_y, icon.w, strip_height);
    }
}

void cut_status_sprites(game& g, SDL_Surface* image)
{
    g.status_plain = cut_sprite(image, plain_bar_sprite);
    g.status_lit = cut_sprite(image, lit_bar_sprite);
}

// The title is used whole, so its size comes from the image itself.
void cut_title_sprite(game& g, SDL_Surface* image)
{
    g.title_sprite = image != nullptr ? cut_sprite(image, 0, 0, image->w, image->h) : nullptr;
}

void cut_background_sprite(game& g, SDL_Surface* image)
{
    g.background = cut_opaque_sprite(image, background_sprite);
}

void cut_tile_sprites(game& g, SDL_Surface* image)
{
    g.disc[0] = cut_sprite(image, disc_sprite[0]);
    g.disc[1] = cut_sprite(image, disc_sprite[1]);
    g.move_highlight = cut_sprite(image, highlight_sprite);
    g.move_marker = cut_sprite(image, marker_sprite);
}

// Loads one sprite sheet, cuts it with `cut` and frees it.
void cut_sheet(game& g, const std::string& folder, const char* name, void (*cut)(game&, SDL_Surface*))
{
    SDL_Surface* image = load_image(folder, name);
    cut(g, image);
    if (image != nullptr)
        SDL_FreeSurface(image);
}

} // namespace

std::string shipped_image_folder()
{
    return program_path("/PROGDIR/data//img/");
}

void load_board_images(game& g, const std::string& folder)
{
    cut_sheet(g, folder, "background.png", cut_background_sprite);
    cut_sheet(g, folder, "tiles.png", cut_tile_sprites);
}

void load_bar_images(game& g, const std::string& folder)
{
    font_init(load_image(folder, "font.png"));
    cut_sheet(g, folder, "players.png", cut_player_sprites);
    cut_sheet(g, folder, "statusbar.png", cut_status_sprites);
    cut_sheet(g, folder, "title.png", cut_title_sprite);
}

void load_images(game& g, const std::string& folder)
{
    load_board_images(g, folder);
    load_bar_images(g, folder);
}

game::game(progress_fn progress_callback) : game(progress_callback, shipped_image_folder())
{
}

game::game(progress_fn progress_callback, const std::string& image_folder) : game(progress_callback, without_images)
{
    load_images(*this, image_folder);
}

game::game(progress_fn progress_callback, without_images_t) : active_player{nullptr, nullptr}
{
    reset_board(board);
    side = 0;
    last_y = -1;
    last_x = -1;
    create_players(*this, progress_callback);
    player_kind[0] = 0;
    player_kind[1] = 2;
}
