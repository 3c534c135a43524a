// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the font scan, measuring and drawing, on font images of
// any size (0 included) and any pixel size from 1 to 4 bytes.
//
// Input layout, read front to back; missing bytes count as zero:
//   byte 0      bits 0-1: bytes per pixel - 1; bits 2-3: channel layout;
//               bit 4: a colour key with RLE acceleration set beforehand
//               (SDL 1.2 would then need the scan to lock the image; the
//               SDL 1.2 layer on SDL2 never does, but the blits change)
//   bytes 1-2   width, 0..2047 (little-endian, modulo 2048)
//   byte 3      height, 0..63
//   bytes 4-7   pen x and y, signed 16-bit each, little-endian
//   byte 8      text length n, then n text bytes (a zero byte ends the text)
//   the rest    pixel bytes, repeated to fill the image row after row
// The pixel buffer is allocated at exactly width * bytes-per-pixel * height
// bytes with no row padding, so a read past any row end of the last row,
// or past the image, is a heap overflow that AddressSanitizer reports.
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/font.h"

namespace {

class input_reader {
public:
    input_reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    uint16_t word()
    {
        const uint16_t low = byte();
        return static_cast<uint16_t>(low | byte() << 8);
    }

    std::string text(size_t n)
    {
        std::string s;
        for (size_t i = 0; i < n && pos_ < size_; ++i)
            s += static_cast<char>(data_[pos_++]);
        return s;
    }

    std::vector<uint8_t> rest() const { return std::vector<uint8_t>(data_ + pos_, data_ + size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

struct channel_masks {
    Uint32 r, g, b, a;
};

// Four layouts per pixel size: opaque and with alpha, both channel orders.
channel_masks masks_for(int bytes_per_pixel, int layout)
{
    static const channel_masks two[4] = {{0xF800, 0x07E0, 0x001F, 0},
                                         {0x7C00, 0x03E0, 0x001F, 0},
                                         {0xF000, 0x0F00, 0x00F0, 0x000F},
                                         {0x001F, 0x07E0, 0xF800, 0}};
    static const channel_masks three[4] = {{0xFF0000, 0x00FF00, 0x0000FF, 0},
                                           {0x0000FF, 0x00FF00, 0xFF0000, 0},
                                           {0x00FF00, 0xFF0000, 0x0000FF, 0},
                                           {0xFF0000, 0x0000FF, 0x00FF00, 0}};
    static const channel_masks four[4] = {{0x00FF0000, 0x0000FF00, 0x000000FF, 0},
                                          {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                                          {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
                                          {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}};
    switch (bytes_per_pixel) {
    case 2:
        return two[layout];
    case 3:
        return three[layout];
    case 4:
        return four[layout];
    default:
        return {0, 0, 0, 0};
    }
}

// An indexed image gets a palette made of its own pixel bytes, with
// magenta at the entry that the layout bits choose.
void set_palette(SDL_Surface* image, const std::vector<uint8_t>& bytes, int layout)
{
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        const size_t base = 3 * static_cast<size_t>(i);
        colours[i].r = bytes.empty() ? 0 : bytes[base % bytes.size()];
        colours[i].g = bytes.empty() ? 0 : bytes[(base + 1) % bytes.size()];
        colours[i].b = bytes.empty() ? 0 : bytes[(base + 2) % bytes.size()];
        colours[i].unused = 0;
    }
    colours[layout * 7] = SDL_Color{255, 0, 255, 0};
    SDL_SetColors(image, colours, 0, 256);
}

void fill_pixels(uint8_t* pixels, size_t size, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) {
        std::memset(pixels, 0, size);
        return;
    }
    for (size_t i = 0; i < size; ++i)
        pixels[i] = bytes[i % bytes.size()];
}

SDL_Surface* small_screen_like_target()
{
    static SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 24, 16, 0xF800, 0x07E0, 0x001F, 0);
    return target;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    input_reader in(data, size);
    const uint8_t mode = in.byte();
    const int bytes_per_pixel = 1 + (mode & 3);
    const int layout = (mode >> 2) & 3;
    const bool rle = (mode & 0x10) != 0;
    const int width = in.word() % 2048;
    const int height = in.byte() % 64;
    const int pen_x = static_cast<int16_t>(in.word());
    const int pen_y = static_cast<int16_t>(in.word());
    const std::string text = in.text(in.byte());
    const std::vector<uint8_t> bytes = in.rest();

    const int pitch = width * bytes_per_pixel;
    const size_t buffer_size = static_cast<size_t>(pitch) * static_cast<size_t>(height);
    uint8_t* pixels = new uint8_t[buffer_size];
    fill_pixels(pixels, buffer_size, bytes);
    const channel_masks m = masks_for(bytes_per_pixel, layout);
    SDL_Surface* image =
        SDL_CreateRGBSurfaceFrom(pixels, width, height, 8 * bytes_per_pixel, pitch, m.r, m.g, m.b, m.a);
    if (image == nullptr) {
        delete[] pixels;
        return 0;
    }
    if (bytes_per_pixel == 1)
        set_palette(image, bytes, layout);
    if (rle)
        SDL_SetColorKey(image, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);

    bitmap_font font;
    std::memset(&font, 0xA5, sizeof font);
    scan_font(font, image);
    const int width_of_text = text_width(font, text.c_str());
    SDL_Surface* target = small_screen_like_target();
    draw_text(font, target, pen_x, pen_y, text.c_str());
    draw_text(font, target, -width_of_text / 2, 0, text.c_str());

    SDL_FreeSurface(image);
    delete[] pixels;
    return 0;
}
