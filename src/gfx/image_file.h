// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the program's image files, which are PNG images.
//
// Only the PNG decoder sees their bytes. SDL_image's IMG_Load picks a
// decoder by the content, and some of the others fail badly on small
// malformed files: its GIF decoder reads through a null pointer on a
// 73-byte file and decodes for hours a 200-byte one that declares 44461 x
// 44461 pixels. The PNG decoder has faults of its own on files that lie
// about their chunks, so a file is read whole into memory (up to a size
// limit), its structure is checked (gfx/png_structure.h), and the checked
// copy is decoded from memory. Content that is not PNG, or fails the check,
// loads as nothing, like a missing file. The returned surface is new, in the
// file's own pixel format, and belongs to the caller.
#pragma once

#include <SDL.h>

#ifndef __EMSCRIPTEN__
// Decodes the PNG image that `source` holds from its current position to
// its end; the source stays open. Null for anything else. The desktop's
// only: the browser's images come in a package (image_file_browser.cpp).
SDL_Surface* load_png(SDL_RWops* source);
#endif

// The PNG image in the file at `path`; null when the file is missing or is
// not a readable PNG image. In the browser, the image of the package that
// has the path's file name (image_file_browser.cpp).
SDL_Surface* load_png_file(const char* path);
