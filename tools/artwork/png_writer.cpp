// SPDX-License-Identifier: GPL-3.0-or-later
// PNG output through libpng.
#include "png_writer.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <stdexcept>
#include <vector>

namespace {

// Closes a file on the way out of a failed write, which is failing anyway;
// a finished write closes its file itself and checks the result.
struct file_closer {
    void operator()(std::FILE* f) const { static_cast<void>(std::fclose(f)); }
};

[[noreturn]] void fail(const std::string& path)
{
    throw std::runtime_error("cannot write " + path);
}

// Writes a `width` x `height` image of `colour_type` whose row y is
// row(y); `palette`, when given, becomes the PLTE chunk.
template <typename row_at>
void write_rows(const std::string& path, int width, int height, int colour_type, const std::vector<rgb>* palette,
                row_at row)
{
    // Made before setjmp: an error in libpng jumps back to it past the
    // destructors of anything made after it.
    std::vector<png_color> entries;
    if (palette != nullptr)
        for (const rgb& c : *palette)
            entries.push_back(png_color{c.r, c.g, c.b});
    std::unique_ptr<std::FILE, file_closer> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        fail(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        fail(path);
    }
    // libpng reports its errors by longjmp to here, its only way.
    if (setjmp(png_jmpbuf(png))) { // NOLINT(cert-err52-cpp)
        png_destroy_write_struct(&png, &info);
        fail(path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colour_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette != nullptr)
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last buffered bytes reach the file only here: a full disk shows
    // now, and the image would be cut short.
    if (std::fclose(file.release()) != 0)
        fail(path);
}

} // namespace

void write_png(const std::string& path, const picture& image)
{
    write_rows(path, image.width(), image.height(), PNG_COLOR_TYPE_RGB, nullptr,
               [&image](int y) { return reinterpret_cast<png_const_bytep>(&image.at(0, y)); });
}

void write_png(const std::string& path, const indexed_picture& image)
{
    if (image.palette.empty() || image.palette.size() > 256 ||
        image.indices.size() != static_cast<std::size_t>(image.width) * image.height)
        throw std::invalid_argument("not a palette image: " + path);
    for (uint8_t i : image.indices)
        if (i >= image.palette.size())
            throw std::invalid_argument("a pixel outside the palette: " + path);
    write_rows(path, image.width, image.height, PNG_COLOR_TYPE_PALETTE, &image.palette, [&image](int y) {
        return static_cast<png_const_bytep>(&image.indices[static_cast<std::size_t>(y) * image.width]);
    });
}
