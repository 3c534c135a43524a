// SPDX-License-Identifier: GPL-3.0-or-later
// The screen: the surface of the window's video mode, which every drawing
// operation targets. SDL owns it; it is null until open_screen succeeds.
#pragma once

#include <SDL.h>
#include <cstdint>

extern SDL_Surface* screen;

// Opens the window's video mode, screen_width x screen_height at
// screen_depth bits per pixel in system memory, and keeps its surface in
// `screen`; SDL's video must be started. Returns `screen`, null when SDL
// refuses the mode.
SDL_Surface* open_screen();

// Pushes the rectangle to the window, clipped to the screen; nothing while
// the screen is not open.
void update_screen_rect(int32_t x, int32_t y, int32_t w, int32_t h);
