// SPDX-License-Identifier: GPL-3.0-or-later
// The proportional bitmap font: scanning the marker row of its image into
// glyph_pos, measuring and drawing texts.
//
// A glyph exists only when both of its bounding marker runs were found, so
// codes whose glyph the image lacks, and the control bytes 1 to 31, are
// neither drawn nor measured. Every pixel read stays inside the image: a
// position outside it is answered with no_pixel without touching memory.
#include "text/font.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

bitmap_font default_font;

namespace {

constexpr int first_glyph_code = 33;
constexpr int space_code = 32;
constexpr int glyph_pos_size = sizeof default_font.glyph_pos / sizeof default_font.glyph_pos[0];

// What GetPixel answers for a position outside the image and for pixel
// sizes it cannot read: not a value that SDL_MapRGB gives for magenta in
// any format with fewer than 32 bits.
constexpr Uint32 no_pixel = 0xFFFFFFFF;

Uint32 read_pixel(const Uint8* p, SDL_PixelFormat* format)
{
    switch (format->BytesPerPixel) {
    case 1:
        return *p;
    case 2: {
        Uint16 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case 3:
        return SDL_MapRGB(format, p[format->Rshift / 8], p[format->Gshift / 8], p[format->Bshift / 8]);
    case 4: {
        Uint32 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default:
        return no_pixel;
    }
}

bool is_marker(SDL_Surface* image, int x, Uint32 marker)
{
    return GetPixel(image, x, 0) == marker;
}

// Fills glyph_pos from the marker row; runs after the 256th are left out.
void scan_marker_runs(bitmap_font& font, SDL_Surface* image)
{
    const int width = image->w;
    const Uint32 marker = SDL_MapRGB(image->format, 255, 0, 255);
    int i = 0;
    for (int x = 0; x < width; ++x) {
        if (!is_marker(image, x, marker))
            continue;
        if (i == glyph_pos_size)
            break;
        font.glyph_pos[i++] = x;
        while (x < width - 1 && is_marker(image, x, marker))
            ++x;
        font.glyph_pos[i++] = x;
    }
}

// Runs 1 and later always start past column 0, so a zero start marks a run
// that the scan did not find. Glyph k needs runs k and k + 1.
bool has_glyph(const bitmap_font& font, int k)
{
    return k >= 0 && 2 * k + 3 < glyph_pos_size && font.glyph_pos[2 * k + 2] > 0;
}

int space_advance(const bitmap_font& font)
{
    return font.height / 2;
}

int glyph_advance(const bitmap_font& font, int k)
{
    return font.glyph_pos[2 * k + 2] - font.glyph_pos[2 * k + 1];
}

// Blits glyph k with its half-run margins so that its body starts at `pen`.
void draw_glyph(const bitmap_font& font, SDL_Surface* dest, int pen, int y, int k)
{
    const int a = font.glyph_pos[2 * k];
    const int b = font.glyph_pos[2 * k + 1];
    const int c = font.glyph_pos[2 * k + 2];
    const int d = font.glyph_pos[2 * k + 3];
    SDL_Rect source;
    source.x = static_cast<Sint16>((a + b) / 2);
    source.y = 1;
    source.w = static_cast<Uint16>((c + d) / 2 - (a + b) / 2);
    source.h = static_cast<Uint16>(font.height - 1);
    SDL_Rect destination;
    destination.x = static_cast<Sint16>((2 * pen - (b - a)) / 2);
    destination.y = static_cast<Sint16>(y);
    destination.w = 0;
    destination.h = 0;
    SDL_BlitSurface(font.image, &source, dest, &destination);
}

} // namespace

Uint32 GetPixel(SDL_Surface* surface, int x, int y)
{
    if (x < 0)
        std::puts("FONT ERROR: x too small in GetPixel.");
    if (x >= surface->w)
        std::puts("FONT ERROR: x too big in GetPixel.");
    if (x < 0 || x >= surface->w || y < 0 || y >= surface->h)
        return no_pixel;
    const Uint8* p =
        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    return read_pixel(p, surface->format);
}

void scan_font(bitmap_font& font, SDL_Surface* image)
{
    font.image = image;
    std::memset(font.glyph_pos, 0, sizeof font.glyph_pos);
    font.height = 0;
    if (image == nullptr)
        return;
    const bool locked = SDL_MUSTLOCK(image);
    if (locked)
        SDL_LockSurface(image);
    if (image->h > 0)
        scan_marker_runs(font, image);
    font.height = image->h;
    const Uint32 key = GetPixel(image, 0, font.height - 1);
    if (locked)
        SDL_UnlockSurface(image);
    set_colour_key(image, SDL_SRCCOLORKEY, key);
}

void font_init(SDL_Surface* image)
{
    default_font.image = image;
    if (image == nullptr) {
        std::puts("The font has not been loaded!");
        std::exit(1);
    }
    scan_font(default_font, image);
}

void draw_text(const bitmap_font& font, SDL_Surface* dest, int x, int y, const char* text)
{
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p == space_code) {
            pen += space_advance(font);
            continue;
        }
        const int k = *p - first_glyph_code;
        if (!has_glyph(font, k))
            continue;
        draw_glyph(font, dest, pen, y, k);
        pen += glyph_advance(font, k);
    }
}

int text_width(const bitmap_font& font, const char* text)
{
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (*p == space_code)
            width += space_advance(font);
        else if (has_glyph(font, *p - first_glyph_code))
            width += glyph_advance(font, *p - first_glyph_code);
    }
    return width;
}

void font_draw_text(SDL_Surface* dest, int x, int y, const char* text)
{
    draw_text(default_font, dest, x, y, text);
}

int font_text_width(const char* text)
{
    return text_width(default_font, text);
}

int font_height()
{
    return default_font.height;
}
