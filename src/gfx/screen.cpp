// SPDX-License-Identifier: GPL-3.0-or-later
// The screen surface, the one place that opens the video mode (for the
// program, its tests, the fuzz targets and the preview alike), and the
// clipped push of a rectangle to the window.
#include "gfx/screen.h"

#include "layout/layout.h"

SDL_Surface* screen = nullptr;

SDL_Surface* open_screen()
{
    screen = SDL_SetVideoMode(screen_width, screen_height, screen_depth, SDL_SWSURFACE);
    return screen;
}

void update_screen_rect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (screen == nullptr)
        return;
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (x + w > screen->w)
        w = screen->w - x;
    if (y + h > screen->h)
        h = screen->h - y;
    if (w <= 0 || h <= 0)
        return;
    SDL_UpdateRect(screen, x, y, static_cast<Uint32>(w), static_cast<Uint32>(h));
}
