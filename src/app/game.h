// SPDX-License-Identifier: GPL-3.0-or-later
// The one game record: the position, the side to move, the last move, the
// player kind chosen for each side, the eight player objects and every
// sprite cut from the image files.
//
// Per-side arrays are indexed by the side slot, (1 - side) / 2: 0 for the
// first side (+1), 1 for the second (-1). A player kind is 0 for a person,
// 1, 2 and 3 for the computer searching 1, 4 and 6 plies. The record owns
// its player objects and sprites; they live until the process ends. Any
// sprite may be null when its image could not be loaded; everything that
// draws skips null sprites.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <string>

#include "layout/layout.h"
#include "players/minmax_player.h"
#include "players/player.h"
#include "rules/board.h"

constexpr int32_t side_slot(int32_t side)
{
    return (1 - side) / 2;
}

// Asks for a record whose images its creator loads.
struct without_images_t {};
constexpr without_images_t without_images{};

struct game {
    int32_t side;
    int32_t last_x;
    int32_t last_y;
    int32_t player_kind[2];
    player* active_player[2];
    SDL_Surface* active_icon[2]{};
    player* players[2][player_kinds];
    SDL_Surface* kind_icon[player_kinds]{};
    SDL_Surface* kind_anim[player_kinds]{};
    SDL_Surface* status_plain = nullptr;
    SDL_Surface* status_lit = nullptr;
    SDL_Surface* title_sprite = nullptr;
    ::board board;
    SDL_Surface* background = nullptr;
    SDL_Surface* disc[2]{};
    SDL_Surface* move_marker = nullptr;
    SDL_Surface* move_highlight = nullptr;

    // Resets the board, creates the player objects and loads the images
    // from the program's own folder (load_images). Every computer player
    // reports its progress to `progress_callback` with this record as its
    // data: the creator hands in the drawing of the thinking animation,
    // which lives above the record. Needs the video mode set.
    explicit game(progress_fn progress_callback);
    // The same with the images in `image_folder`, a path ending with a slash.
    game(progress_fn progress_callback, const std::string& image_folder);
    // The same without any images: every sprite is null until the creator
    // loads them, the board's first, so as to show the board while the
    // others load.
    game(progress_fn progress_callback, without_images_t);
};

// The search depth of each computer kind; kind 0 is the person.
constexpr int32_t kind_depth[player_kinds] = {0, 1, 4, 6};

// The folder of the program's own images, data/img beside it, as a path
// ending with a slash.
std::string shipped_image_folder();

// Cuts the record's board sprites (the background, the discs and the move
// markers) from background.png and tiles.png in `folder`, a path ending
// with a slash: all that draw_board needs.
void load_board_images(game& g, const std::string& folder);

// Loads the font from font.png in `folder` and cuts the status bar's
// sprites from players.png, statusbar.png and title.png there. A missing
// font ends the process.
void load_bar_images(game& g, const std::string& folder);

// Both, the board's first. A missing sheet leaves its sprites null.
void load_images(game& g, const std::string& folder);
