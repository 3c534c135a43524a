// SPDX-License-Identifier: GPL-3.0-or-later
// The proportional bitmap font read from one image.
//
// The image's top row marks the glyph boundaries with runs of magenta
// pixels; glyph k (character 33 + k) lies between run k and run k + 1.
// glyph_pos holds, for run j, its first column at [2j] and its end column
// at [2j+1]. Rows 1 to height - 1 hold the glyphs. The font owns its image
// for the life of the process; default_font is the program's one font.
#pragma once

#include <SDL.h>
#include <cstdint>

struct bitmap_font {
    SDL_Surface* image;
    int32_t glyph_pos[512];
    int32_t height;
};

extern bitmap_font default_font;

// Makes `image` the image of default_font and scans it. A null image prints
// "The font has not been loaded!" and ends the process with status 1.
void font_init(SDL_Surface* image);

// Draws `text` onto `dest` with the pen starting at column x; row 1 of the
// font image lands on row y. Updates nothing on screen.
void font_draw_text(SDL_Surface* dest, int x, int y, const char* text);

// The total pen advance of `text`.
int font_text_width(const char* text);

// The font image's height, marker row included.
int font_height();

// The raw pixel value at (x, y) of `surface`.
Uint32 GetPixel(SDL_Surface* surface, int x, int y);

// The scan, measure and draw steps on a given font record; the operations
// above run them on default_font. scan_font never ends the process.
void scan_font(bitmap_font& font, SDL_Surface* image);
void draw_text(const bitmap_font& font, SDL_Surface* dest, int x, int y, const char* text);
int text_width(const bitmap_font& font, const char* text);
