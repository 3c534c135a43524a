// SPDX-License-Identifier: GPL-3.0-or-later
// SDL surfaces written as PNG files, for fixture images that the program
// loads as it loads its own. The surface stays the caller's.
#pragma once

#include <SDL.h>
#include <string>

// Writes a 24-bit surface (red in the high byte) as an 8-bit RGB PNG file
// at `path`; writes nothing when the file cannot be made.
void write_png(const SDL_Surface* s, const std::string& path);
