// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <initializer_list>

#include "gfx/image_file.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "layout/layout.h"
#include "text/font.h"

namespace {

void cut_and_free(SDL_Surface* image, const layout_rect& r)
{
    SDL_Surface* sprite = cut_sprite(image, r);
    if (sprite != nullptr)
        SDL_FreeSurface(sprite);
}

// The pieces of players.png (icons, and strips as tall as the image),
// statusbar.png, title.png (the whole image), background.png and tiles.png,
// each cut as if the image were that sheet.
void cut_every_layout(SDL_Surface* image)
{
    for (int32_t kind = 0; kind < player_kinds; ++kind) {
        const layout_rect icon = icon_sprite(kind);
        cut_and_free(image, icon);
        if (image->h > strip_y)
            cut_and_free(image, {icon.x, strip_y, icon.w, image->h - strip_y});
    }
    for (const layout_rect& r : {plain_bar_sprite, lit_bar_sprite, background_sprite, disc_sprite[0], disc_sprite[1],
                                 highlight_sprite, marker_sprite})
        cut_and_free(image, r);
    cut_and_free(image, {0, 0, image->w, image->h});
}

void use_as_font(SDL_Surface* image)
{
    static const char* const texts[] = {"00", "64", "1st WINS", "2nd WINS", "DRAW", " ", ""};
    bitmap_font font;
    scan_font(font, image);
    for (const char* text : texts) {
        const int width = text_width(font, text);
        draw_text(font, screen, screen_centre_x - width / 2, text_centre_y - font.height / 2, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::abort();
    if (open_screen() == nullptr)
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
