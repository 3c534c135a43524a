// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's image loading. The six images come packed with the page,
// from the same server and in the same build as the program itself. The
// browser's own decoder turns each into a canvas while the package loads,
// before the program starts (emscripten's preload plugins, cmake/web.cmake),
// and emscripten's SDL_image copies that canvas into a new 32-bit surface;
// a file outside the package would be decoded with stb_image instead. There
// is no zlib here for the desktop's structure check, and nothing outside the
// build to check.
#include "gfx/image_file.h"

#include <SDL_image.h>

SDL_Surface* load_png(SDL_RWops* source)
{
    return source != nullptr ? IMG_Load_RW(source, 0) : nullptr;
}

SDL_Surface* load_png_file(const char* path)
{
    return IMG_Load(path);
}
