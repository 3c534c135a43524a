// flipora_preview: renders the game's screens from the images in a folder
// with the game's own sprite and font code, on a 16-bit screen of SDL's
// dummy driver, and writes them side by side to one PNG:
//   1. the title menu: the title over the opening position, the lit bar
//      with the discs, the start button and the icons of the chosen kinds;
//   2. a game in play: discs, the last-move marker under a disc, a legal
//      move ring, the scores and the computer thinking in its lit slot;
//   3. the end of a game with the result in the middle of the bar;
//   4. the title fading in over that final position.
// Usage: flipora_preview IMAGE_FOLDER OUTPUT_PNG
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <string>

#include "gfx/screen.h"
#include "layout/layout.h"
#include "gfx/sprite.h"
#include "png_writer.h"
#include "text/font.h"

namespace {

constexpr int gap = 12;

struct sprites {
    SDL_Surface* background;
    SDL_Surface* disc[2];
    SDL_Surface* highlight;
    SDL_Surface* marker;
    SDL_Surface* plain_bar;
    SDL_Surface* lit_bar;
    SDL_Surface* icon[4];
    SDL_Surface* strip[4];
    SDL_Surface* title;
};

SDL_Surface* load(const std::string& folder, const char* name)
{
    SDL_Surface* s = IMG_Load((folder + "/" + name).c_str());
    if (s == nullptr)
        std::fprintf(stderr, "cannot load %s/%s\n", folder.c_str(), name);
    return s;
}

sprites cut_sprites(const std::string& folder)
{
    sprites s{};
    SDL_Surface* tiles = load(folder, "tiles.png");
    s.disc[0] = cut_sprite(tiles, 0, 0, 40, 40);
    s.disc[1] = cut_sprite(tiles, 40, 0, 40, 40);
    s.highlight = cut_sprite(tiles, 80, 0, 40, 40);
    s.marker = cut_sprite(tiles, 120, 0, 40, 40);
    SDL_FreeSurface(tiles);
    SDL_Surface* bar = load(folder, "statusbar.png");
    s.plain_bar = cut_sprite(bar, 0, 0, 320, 40);
    s.lit_bar = cut_sprite(bar, 0, 40, 320, 40);
    SDL_FreeSurface(bar);
    SDL_Surface* players = load(folder, "players.png");
    for (int k = 0; k < 4 && players; ++k) {
        s.icon[k] = cut_sprite(players, 80 * k, 0, 80, 40);
        s.strip[k] = cut_sprite(players, 80 * k, 40, 80, players->h - 40);
    }
    SDL_FreeSurface(players);
    SDL_Surface* title = load(folder, "title.png");
    if (title)
        s.title = cut_sprite(title, 0, 0, title->w, title->h);
    SDL_FreeSurface(title);
    SDL_Surface* background = load(folder, "background.png");
    s.background = cut_sprite(background, 0, 0, 320, 320);
    SDL_FreeSurface(background);
    return s;
}

// rows[y][x]: 'X' a first-side disc, 'O' a second-side disc.
void draw_position(const sprites& s, const char* const rows[8], int last_x, int last_y)
{
    blit_at(s.background, screen, 0, 0);
    if (last_x >= 0)
        blit_at(s.marker, screen, 40 * last_x, 40 * last_y);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (rows[y][x] != '.')
                blit_at(s.disc[rows[y][x] == 'X' ? 0 : 1], screen, 40 * x, 40 * y);
}

void draw_centred(const char* text, int centre_x)
{
    font_draw_text(screen, centre_x - font_text_width(text) / 2, 341 - font_height() / 2, text);
}

// The in-game bar with the end of `lit_side` (0 or 1) lit.
void draw_game_bar(const sprites& s, int lit_side, int kind0, int kind1, int count0, int count1)
{
    blit_at(s.plain_bar, screen, 0, 320);
    blit_part(s.lit_bar, screen, 240 * lit_side, 0, 80, 40, 240 * lit_side, 320);
    blit_at(s.icon[kind0], screen, 0, 320);
    blit_at(s.icon[kind1], screen, 240, 320);
    char text[8];
    std::snprintf(text, sizeof text, "%02d", count0);
    draw_centred(text, 100);
    std::snprintf(text, sizeof text, "%02d", count1);
    draw_centred(text, 220);
}

void draw_menu(const sprites& s)
{
    static const char* const opening[8] = {"........", "........", "........", "...XO...",
                                           "...OX...", "........", "........", "........"};
    draw_position(s, opening, -1, -1);
    if (s.title)
        blit_at(s.title, screen, 160 - s.title->w / 2, 0);
    blit_at(s.lit_bar, screen, 0, 320);
    blit_at(s.disc[0], screen, 80, 320);
    blit_at(s.disc[1], screen, 200, 320);
    blit_at(s.icon[0], screen, 0, 320);
    blit_at(s.icon[2], screen, 240, 320);
}

void draw_game(const sprites& s)
{
    static const char* const middle[8] = {"........", "........", "..OOO...", "..XXOX..",
                                          "...XXO..", "..XXXO..", "....O...", "........"};
    draw_position(s, middle, 2, 3);
    blit_at(s.highlight, screen, 40 * 6, 40 * 4);
    blit_at(s.highlight, screen, 40 * 1, 40 * 1);
    draw_game_bar(s, 1, 0, 3, 9, 7);
    blit_part(s.strip[3], screen, 0, 40, 80, 40, 240, 320);
    blit_at(s.disc[1], screen, 140, 320);
}

const char* const final_position[8] = {"XXXXXXXX", "XOOXXXXO", "XOXOXXOO", "XXOXOXOO",
                                       "XXXOXXOO", "XOXXOXOO", "XXOOOOXO", "XXXXXOOO"};

void draw_result(const sprites& s)
{
    draw_position(s, final_position, 7, 7);
    draw_game_bar(s, 0, 0, 2, 38, 26);
    const char* result = "1st WINS";
    font_draw_text(screen, 160 - font_text_width(result) / 2, 341 - font_height() / 2, result);
}

// The title at the third of its five fade-in steps, over the final
// position, with the menu bar below.
void draw_title_fade(const sprites& s)
{
    draw_position(s, final_position, 7, 7);
    if (s.title) {
        SDL_SetAlpha(s.title, SDL_SRCALPHA, 153);
        blit_at(s.title, screen, 160 - s.title->w / 2, 0);
        SDL_SetAlpha(s.title, SDL_SRCALPHA, 255);
    }
    blit_at(s.lit_bar, screen, 0, 320);
    blit_at(s.disc[0], screen, 80, 320);
    blit_at(s.disc[1], screen, 200, 320);
    blit_at(s.icon[1], screen, 0, 320);
    blit_at(s.icon[0], screen, 240, 320);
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
    const std::string folder = argv[1];
    font_init(load(folder, "font.png"));
    const sprites s = cut_sprites(folder);

    void (*const screens[])(const sprites&) = {draw_menu, draw_game, draw_result, draw_title_fade};
    const int panels = sizeof screens / sizeof screens[0];
    picture out(panels * screen_width + (panels + 1) * gap, screen_height + 2 * gap, {40, 42, 46});
    for (int i = 0; i < panels; ++i) {
        screens[i](s);
        copy_screen(out, gap + i * (screen_width + gap));
    }
    // The panels were copied at the top; move them down into the frame.
    picture framed(out.width(), out.height(), {40, 42, 46});
    framed.paste(out.crop(0, 0, out.width(), screen_height), 0, gap);
    write_png(argv[2], framed);
    SDL_Quit();
    return 0;
}
