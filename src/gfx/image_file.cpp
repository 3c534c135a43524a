// SPDX-License-Identifier: GPL-3.0-or-later
// PNG-only image loading: the bytes are read into memory, at most one more
// than the size limit, checked, and decoded from the checked copy, so that
// no read of the decoder's can run past the end of what it was given.
#include "gfx/image_file.h"

#include <SDL_image.h>
#include <vector>

#include "gfx/png_structure.h"

namespace {

constexpr std::size_t read_block_size = 64 * 1024;

// The bytes from the source's position to its end; false when there are
// more than max_png_file_size of them.
bool read_within_limit(SDL_RWops* source, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    while (bytes.size() <= max_png_file_size) {
        const std::size_t at = bytes.size();
        bytes.resize(at + read_block_size);
        const int got = SDL_RWread(source, bytes.data() + at, 1, static_cast<int>(read_block_size));
        bytes.resize(at + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got <= 0)
            return true;
    }
    return false;
}

SDL_Surface* decode_checked(const std::vector<unsigned char>& file)
{
    const std::vector<unsigned char> png = decodable_png(file.data(), file.size());
    if (png.empty())
        return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (memory == nullptr)
        return nullptr;
    SDL_Surface* image = IMG_LoadPNG_RW(memory);
    SDL_RWclose(memory);
    return image;
}

} // namespace

SDL_Surface* load_png(SDL_RWops* source)
{
    std::vector<unsigned char> file;
    if (source == nullptr || !read_within_limit(source, file))
        return nullptr;
    return decode_checked(file);
}

SDL_Surface* load_png_file(const char* path)
{
    SDL_RWops* source = SDL_RWFromFile(path, "rb");
    if (source == nullptr)
        return nullptr;
    SDL_Surface* image = load_png(source);
    SDL_RWclose(source);
    return image;
}
