// Construction of the game record: the board, the player objects, the font
// and the sprites. Each sprite sheet is loaded once, cut, and freed; the font
// image is handed to the font, which keeps it.
#include "app/game.h"

#include "app/image_file.h"
#include "app/progdir.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "players/human_player.h"
#include "players/minmax_player.h"
#include "text/font.h"

namespace {

constexpr int32_t icon_width = 80;
constexpr int32_t icon_height = 40;
constexpr int32_t tile_size = 40;

SDL_Surface* load_image(const char* fixed_path)
{
    return load_png_file(program_path(fixed_path).c_str());
}

// The font keeps its image for the life of the process.
void load_font_image()
{
    font_init(load_image("/PROGDIR/data//img/font.png"));
}

void create_players(game& g)
{
    for (int32_t slot = 0; slot < 2; ++slot) {
        g.players[slot][0] = new human_player;
        for (int32_t kind = 1; kind < 4; ++kind)
            g.players[slot][kind] = new minmax_player(kind_depth[kind], show_progress, &g);
    }
}

// Icons in the top 40 rows, animation strips below them. An image that did
// not load, or that has no rows below the icons, leaves those sprites null.
void cut_player_sprites(game& g)
{
    SDL_Surface* image = load_image("/PROGDIR/data//img/players.png");
    for (int32_t kind = 0; kind < 4; ++kind) {
        g.kind_icon[kind] = nullptr;
        g.kind_anim[kind] = nullptr;
    }
    if (image == nullptr)
        return;
    const int32_t strip_height = image->h - icon_height;
    for (int32_t kind = 0; kind < 4; ++kind) {
        const int32_t x = icon_width * kind;
        g.kind_icon[kind] = cut_sprite(image, x, 0, icon_width, icon_height);
        if (strip_height > 0)
            g.kind_anim[kind] = cut_sprite(image, x, icon_height, icon_width, strip_height);
    }
    SDL_FreeSurface(image);
}

void cut_status_sprites(game& g)
{
    SDL_Surface* image = load_image("/PROGDIR/data//img/statusbar.png");
    g.status_plain = cut_sprite(image, 0, 0, 320, 40);
    g.status_lit = cut_sprite(image, 0, 40, 320, 40);
    if (image != nullptr)
        SDL_FreeSurface(image);
}

// The title is used whole, so its size comes from the image itself.
void cut_title_sprite(game& g)
{
    SDL_Surface* image = load_image("/PROGDIR/data//img/title.png");
    g.title_sprite = nullptr;
    if (image == nullptr)
        return;
    g.title_sprite = cut_sprite(image, 0, 0, image->w, image->h);
    SDL_FreeSurface(image);
}

void cut_background_sprite(game& g)
{
    SDL_Surface* image = load_image("/PROGDIR/data//img/background.png");
    g.background = cut_sprite(image, 0, 0, 320, 320);
    if (image != nullptr)
        SDL_FreeSurface(image);
}

void cut_tile_sprites(game& g)
{
    SDL_Surface* image = load_image("/PROGDIR/data//img/tiles.png");
    g.disc[0] = cut_sprite(image, 0, 0, tile_size, tile_size);
    g.disc[1] = cut_sprite(image, 40, 0, tile_size, tile_size);
    g.move_highlight = cut_sprite(image, 80, 0, tile_size, tile_size);
    g.move_marker = cut_sprite(image, 120, 0, tile_size, tile_size);
    if (image != nullptr)
        SDL_FreeSurface(image);
}

} // namespace

game::game()
    : active_player{nullptr, nullptr}, active_icon{nullptr, nullptr}
{
    reset_board(board);
    side = 0;
    create_players(*this);
    load_font_image();
    cut_player_sprites(*this);
    player_kind[0] = 0;
    player_kind[1] = 2;
    cut_status_sprites(*this);
    cut_title_sprite(*this);
    cut_background_sprite(*this);
    cut_tile_sprites(*this);
    last_y = -1;
    last_x = -1;
}
