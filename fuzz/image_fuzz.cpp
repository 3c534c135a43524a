// libFuzzer target: image loading. The input is an image file's bytes; the
// program's loader checks them against its limits and decodes them from
// memory, the same path as a file's; every sprite that the game cuts
// from a sheet is cut from the result with the sheet layouts the game uses,
// and it is scanned as a font image with which the program's texts are
// measured and drawn.
//
// Needs a video mode for the display-format conversion: the dummy video
// driver gives one without a display.
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/image_file.h"
#include "app/video.h"
#include "gfx/sprite.h"
#include "text/font.h"

namespace {

void cut_and_free(SDL_Surface* image, int x, int y, int w, int h)
{
    SDL_Surface* sprite = cut_sprite(image, x, y, w, h);
    if (sprite != nullptr)
        SDL_FreeSurface(sprite);
}

// The pieces of players.png, statusbar.png, title.png, background.png and
// tiles.png, each cut as if the image were that sheet.
void cut_every_layout(SDL_Surface* image)
{
    for (int kind = 0; kind < 4; ++kind) {
        cut_and_free(image, 80 * kind, 0, 80, 40);
        if (image->h > 40)
            cut_and_free(image, 80 * kind, 40, 80, image->h - 40);
    }
    cut_and_free(image, 0, 0, 320, 40);
    cut_and_free(image, 0, 40, 320, 40);
    cut_and_free(image, 0, 0, image->w, image->h);
    cut_and_free(image, 0, 0, 320, 320);
    for (int tile = 0; tile < 4; ++tile)
        cut_and_free(image, 40 * tile, 0, 40, 40);
}

void use_as_font(SDL_Surface* image)
{
    static const char* const texts[] = {"00", "64", "1st WINS", "2nd WINS", "DRAW", " ", ""};
    bitmap_font font;
    scan_font(font, image);
    for (const char* text : texts) {
        const int width = text_width(font, text);
        draw_text(font, screen, 160 - width / 2, 341 - font.height / 2, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::abort();
    screen = SDL_SetVideoMode(screen_width, screen_height, screen_depth, SDL_SWSURFACE);
    if (screen == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (source == nullptr)
        return 0;
    SDL_Surface* image = load_png(source);
    SDL_RWclose(source);
    if (image == nullptr)
        return 0;
    cut_every_layout(image);
    use_as_font(image);
    SDL_FreeSurface(image);
    return 0;
}
