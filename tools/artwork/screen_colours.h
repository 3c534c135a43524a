// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting colours to the game's 16-bit (5-6-5) screen.
//
// SDL keeps the top 5, 6 and 5 bits of red, green and blue. A "grid" value
// is one that SDL stores without loss and widens back to the same value:
// the kept bits repeated into the low bits. Flat areas use grid colours;
// shading is dithered between neighbouring grid values so that it shows
// on the screen as it does in the file.
#pragma once

#include "picture.h"

// The nearest grid colour.
rgb snap_565(rgb c);

// True for the colours the screen stores as magenta and so shows as
// transparent: red and blue 248 to 255, green 0 to 3.
bool in_key_bucket(rgb c);

// Dithers every non-key pixel to grid values with a 4 x 4 ordered pattern
// taken at the pixel's own position, then moves any pixel that fell into
// the key bucket out of it. A sprite pasted into a sheet at a multiple of
// 4 and drawn on the screen at a multiple of 4 keeps its pattern.
void fit_to_screen(picture& image);
