// SPDX-License-Identifier: GPL-3.0-or-later
// The screen surface and the one place that opens the video mode, for the
// program, its tests, the fuzz targets and the preview alike.
#include "gfx/screen.h"

#include "layout/layout.h"

SDL_Surface* screen = nullptr;

SDL_Surface* open_screen()
{
    screen = SDL_SetVideoMode(screen_width, screen_height, screen_depth, SDL_SWSURFACE);
    return screen;
}
