// SPDX-License-Identifier: GPL-3.0-or-later
// Emscripten's SDL 1.2 in the browser. Every surface is a canvas of 32-bit
// RGBA pixels (red in the low byte), and a blit is the canvas drawing one
// canvas onto another, which honours alpha but knows no colour key. So a
// colour key is made once, when it is set: the pixels that hold the key get
// alpha 0. Every surface is already in the one format there is, so the
// display-format "copy" is the surface itself with one more reference: the
// caller's SDL_FreeSurface of the original drops that reference and leaves
// the canvas to the copy, which spares a canvas and a drawing per sprite.
// This SDL has no event filter and queues every event, so the pump takes
// them all out of the queue and hands each to the game's filter: as on the
// desktop, the input state changes only inside a pump, and a press and its
// release that arrive together are seen in the same pump.
//
// The game takes the pointer's position from motion events alone. A mouse
// moves before it presses, but a finger touches down where it likes: this
// SDL turns a touch into a press and a release at the finger with no motion
// before them. So a button event away from the last position the filter saw
// is preceded by a motion event to its place.
#include "platform/platform.h"

namespace {

event_filter_fn installed_filter = nullptr;

constexpr Uint32 colour_bits = 0x00FFFFFF;

// The pointer's position in the last motion event the filter saw.
bool pointer_seen = false;
Sint32 pointer_x = 0;
Sint32 pointer_y = 0;

void hand_to_filter(SDL_Event* event)
{
    if (event->type == SDL_MOUSEMOTION) {
        pointer_seen = true;
        pointer_x = event->motion.x;
        pointer_y = event->motion.y;
    }
    if (installed_filter != nullptr)
        installed_filter(event);
}

void move_pointer_to(Sint32 x, Sint32 y)
{
    if (pointer_seen && x == pointer_x && y == pointer_y)
        return;
    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    motion.motion.xrel = pointer_seen ? x - pointer_x : 0;
    motion.motion.yrel = pointer_seen ? y - pointer_y : 0;
    hand_to_filter(&motion);
}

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
    ++surface->refcount;
    return surface;
}

void install_event_filter(event_filter_fn filter)
{
    installed_filter = filter;
}

void pump_system_events(SDL_Event* buffer)
{
    while (SDL_PollEvent(buffer)) {
        if (buffer->type == SDL_MOUSEBUTTONDOWN || buffer->type == SDL_MOUSEBUTTONUP)
            move_pointer_to(buffer->button.x, buffer->button.y);
        hand_to_filter(buffer);
    }
}
