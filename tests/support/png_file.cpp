// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG writer, on libpng with fast compression.
#include "support/png_file.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

void write_png(const SDL_Surface* s, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports its errors by longjmp to here, its only way.
    if (setjmp(png_jmpbuf(png)) == 0) { // NOLINT(cert-err52-cpp)
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_bgr(png);
        for (int y = 0; y < s->h; ++y)
            png_write_row(png, static_cast<png_const_bytep>(s->pixels) + y * s->pitch);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // A file cut short fails the test that reads it back.
    static_cast<void>(std::fclose(file));
}
