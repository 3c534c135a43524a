// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels read back from SDL surfaces of any depth, to check what was drawn:
// a pixel's value in the surface's own format, or its colour as 0xRRGGBB.
// The surface stays the caller's and must be readable without a lock, as
// software surfaces are.
#pragma once

#include <SDL.h>

// The value of pixel (x, y), which must lie in the surface.
Uint32 pixel_value(const SDL_Surface* s, int x, int y);

// The colour of pixel (x, y) as 0xRRGGBB.
Uint32 pixel_rgb(const SDL_Surface* s, int x, int y);

// `rgb` (0xRRGGBB) as a surface of `format` stores it and reads it back.
Uint32 stored_rgb(const SDL_PixelFormat* format, Uint32 rgb);
