// SPDX-License-Identifier: GPL-3.0-or-later
// Surface and sprite helpers: display-format sprites cut from loaded
// images, colour-keyed or opaque, whole and partial blits that ignore a
// null source, and the one saved rectangle of the screen.
//
// cut_sprite returns a new surface that the caller owns. screen_backup is
// owned here: each save frees the previous backup, and the last one lives
// until the process ends. None of these functions updates the window.
#pragma once

#include <SDL.h>
#include <cstdint>

#include "layout/layout.h"

extern SDL_Surface* screen_backup;
extern int32_t screen_backup_x;
extern int32_t screen_backup_y;

// A copy of the w x h region at (x, y) of `image` in the display format,
// with magenta as its colour key; null when `image` is null or SDL fails.
SDL_Surface* cut_sprite(SDL_Surface* image, int x, int y, int w, int h);
// The same for a rectangle of a sprite sheet.
SDL_Surface* cut_sprite(SDL_Surface* image, const layout_rect& r);
// The same without a colour key, for a rectangle that holds no magenta and
// covers whatever lies beneath it (the board's background): keying it would
// only look for magenta that is not there, which in the browser means
// reading every one of its pixels back from the canvas.
SDL_Surface* cut_opaque_sprite(SDL_Surface* image, const layout_rect& r);

// Blits all of `src` with its top-left corner at (x, y) of `dst`.
void blit_at(SDL_Surface* src, SDL_Surface* dst, int x, int y);

// Blits the w x h rectangle at (sx, sy) of `src` to (dx, dy) of `dst`.
void blit_part(SDL_Surface* src, SDL_Surface* dst, int sx, int sy, int w, int h, int dx, int dy);

// Copies the w x h rectangle at (x, y) of the screen into screen_backup.
void save_screen_area(Sint16 x, Sint16 y, int w, int h);

// Puts screen_backup back where it was taken from; nothing before a save.
void restore_screen_area();
