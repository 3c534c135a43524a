// SPDX-License-Identifier: GPL-3.0-or-later
// Surface and sprite helpers over SDL surfaces.
//
// Every surface made here has the screen's depth and channel masks. A
// sprite's colour key is set only after its pixels are in that format, so
// every colour the format stores as magenta is transparent too. When a
// backup cannot be made, screen_backup stays null and nothing is copied:
// SDL's blit does not accept a null destination.
#include "gfx/sprite.h"

#include "gfx/screen.h"
#include "layout/layout.h"
#include "platform/platform.h"

SDL_Surface* screen_backup = nullptr;
int32_t screen_backup_x = 0;
int32_t screen_backup_y = 0;

namespace {

SDL_Rect make_rect(int x, int y, int w, int h)
{
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = static_cast<Uint16>(w);
    r.h = static_cast<Uint16>(h);
    return r;
}

SDL_Surface* create_screen_like_surface(Uint32 flags, int w, int h)
{
    const SDL_PixelFormat* f = screen->format;
    return SDL_CreateRGBSurface(flags, w, h, screen_depth, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

// A copy of the w x h region at (x, y) of `image` in the display format,
// with magenta as its colour key when `keyed`.
SDL_Surface* cut_region(SDL_Surface* image, int x, int y, int w, int h, bool keyed)
{
    if (image == nullptr)
        return nullptr;
    SDL_Surface* temporary = create_screen_like_surface(SDL_HWSURFACE | (keyed ? SDL_SRCCOLORKEY : 0), w, h);
    if (temporary == nullptr)
        return nullptr;
    SDL_Rect region = make_rect(x, y, w, h);
    copy_region(image, &region, temporary);
    if (keyed)
        set_colour_key(temporary, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(temporary->format, 255, 0, 255));
    SDL_Surface* sprite = display_format(temporary);
    SDL_FreeSurface(temporary);
    give_way();
    return sprite;
}

} // namespace

SDL_Surface* cut_sprite(SDL_Surface* image, int x, int y, int w, int h)
{
    return cut_region(image, x, y, w, h, true);
}

SDL_Surface* cut_sprite(SDL_Surface* image, const layout_rect& r)
{
    return cut_region(image, r.x, r.y, r.w, r.h, true);
}

SDL_Surface* cut_opaque_sprite(SDL_Surface* image, const layout_rect& r)
{
    return cut_region(image, r.x, r.y, r.w, r.h, false);
}

void blit_at(SDL_Surface* src, SDL_Surface* dst, int x, int y)
{
    if (src == nullptr)
        return;
    SDL_Rect where = make_rect(x, y, src->w, src->h);
    SDL_BlitSurface(src, nullptr, dst, &where);
}

void blit_part(SDL_Surface* src, SDL_Surface* dst, int sx, int sy, int w, int h, int dx, int dy)
{
    if (src == nullptr)
        return;
    SDL_Rect from = make_rect(sx, sy, w, h);
    SDL_Rect to = make_rect(dx, dy, w, h);
    SDL_BlitSurface(src, &from, dst, &to);
}

void save_screen_area(Sint16 x, Sint16 y, int w, int h)
{
    screen_backup_x = x;
    screen_backup_y = y;
    if (screen_backup != nullptr)
        SDL_FreeSurface(screen_backup);
    screen_backup = create_screen_like_surface(SDL_HWSURFACE, w, h);
    if (screen_backup == nullptr)
        return;
    SDL_Rect area = make_rect(x, y, w, h);
    SDL_BlitSurface(screen, &area, screen_backup, nullptr);
}

void restore_screen_area()
{
    if (screen_backup == nullptr)
        return;
    SDL_Rect where = make_rect(screen_backup_x, screen_backup_y, screen_backup->w, screen_backup->h);
    SDL_BlitSurface(screen_backup, nullptr, screen, &where);
}
