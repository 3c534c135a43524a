// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel values read at the surface's depth and byte order.
#include "support/pixels.h"

#include <cstring>

namespace {

Uint32 as_rgb(Uint32 value, const SDL_PixelFormat* format)
{
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(value, format, &r, &g, &b);
    return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

} // namespace

Uint32 pixel_value(const SDL_Surface* s, int x, int y)
{
    // The pitch is in bytes and can exceed the width times the pixel size, so rows are stepped in
    // bytes.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1:
        return *p;
    case 2: {
        Uint16 v = 0;
        // Copying avoids an unaligned or wrongly typed read and keeps the machine's byte order.
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case 3:
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN)
            return Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2];
        // Three bytes have no integer type to copy into: 11 22 33 (hex) in memory gives 0x332211
        // here.
        return Uint32(p[2]) << 16 | Uint32(p[1]) << 8 | p[0];
    default: {
        Uint32 v = 0;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    }
}

Uint32 pixel_rgb(const SDL_Surface* s, int x, int y)
{
    return as_rgb(pixel_value(s, x, y), s->format);
}

Uint32 stored_rgb(const SDL_PixelFormat* format, Uint32 rgb)
{
    // Formats with fewer bits per channel lose precision, so this gives the value to expect from
    // pixel_rgb.
    return as_rgb(SDL_MapRGB(format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), format);
}
