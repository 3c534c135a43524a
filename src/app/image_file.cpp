// PNG-only image loading. The signature is checked first, so content of
// another kind is turned away without a word, as IMG_Load does with
// content it has no decoder for.
#include "app/image_file.h"

#include <SDL_image.h>

SDL_Surface* load_png(SDL_RWops* source)
{
    if (source == nullptr || !IMG_isPNG(source))
        return nullptr;
    return IMG_LoadPNG_RW(source);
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
