// SPDX-License-Identifier: GPL-3.0-or-later
// Emscripten's SDL 1.2 in the browser. Every surface is a canvas of 32-bit
// RGBA pixels (red in the low byte), and a blit is the canvas drawing one
// canvas onto another, which honours alpha but knows no colour key. So a
// colour key is made once, when it is set: the pixels that hold the key get
// alpha 0. The display-format copy is a copy of the canvas, alpha included.
// This SDL has no event filter and queues every event, so the pump takes
// them all out of the queue and hands each to the game's filter: as on the
// desktop, the input state changes only inside a pump, and a press and its
// release that arrive together are seen in the same pump.
#include "platform/platform.h"

namespace {

event_filter_fn installed_filter = nullptr;

constexpr Uint32 colour_bits = 0x00FFFFFF;

} // namespace

void set_colour_key(SDL_Surface* surface, Uint32, Uint32 key)
{
    if (surface == nullptr || surface->format->BytesPerPixel != 4)
        return;
    SDL_LockSurface(surface);
    Uint8* row = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
        Uint32* pixel = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < surface->w; ++x) {
            if ((pixel[x] & colour_bits) == (key & colour_bits))
                pixel[x] = 0;
        }
    }
    SDL_UnlockSurface(surface);
}

SDL_Surface* display_format(SDL_Surface* surface)
{
    return SDL_DisplayFormatAlpha(surface);
}

void install_event_filter(event_filter_fn filter)
{
    installed_filter = filter;
}

void pump_system_events(SDL_Event* buffer)
{
    while (SDL_PollEvent(buffer)) {
        if (installed_filter != nullptr)
            installed_filter(buffer);
    }
}
