// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's SDL 1.2: colour keys, the display format and the event
// filter are SDL's own. SDL runs without an event thread, so the filter runs
// inside SDL_PollEvent, and one poll pumps every pending system event
// through it.
#include "platform/platform.h"

void copy_region(SDL_Surface* source, SDL_Rect* region, SDL_Surface* target)
{
    SDL_BlitSurface(source, region, target, nullptr);
}

void set_colour_key(SDL_Surface* surface, Uint32 flags, Uint32 key)
{
    SDL_SetColorKey(surface, flags, key);
}

SDL_Surface* display_format(SDL_Surface* surface)
{
    return SDL_DisplayFormat(surface);
}

void install_event_filter(event_filter_fn filter)
{
    SDL_SetEventFilter(filter);
}

void pump_system_events(SDL_Event* buffer)
{
    SDL_PollEvent(buffer);
}

void give_way()
{
}

void show_drawing()
{
}

void wait_for_system_input(Uint32)
{
}

void describe_screen(const screen_places&)
{
}

void describe_position(const position_view&)
{
}

void describe_move(Sint32, Sint32, Sint32, Sint32)
{
}

void describe_pass(Sint32)
{
}

void describe_result(Sint32, Sint32)
{
}
